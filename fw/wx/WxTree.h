#pragma once
// fw::TreeCtrl on a wxTreeCtrl (the generic tree on GTK). The hidden wx root
// holds the top-level items; state images come from the state image list.
#include <wx/treectrl.h>

#include "fw/TreeCtrl.h"
#include "fw/wx/WxImageList.h"

namespace fw::wx {

class WaitBoxPanel;

class WxTree : public fw::TreeCtrl {
 public:
  // `framed`: a themed border, as a tree inside a dialog has (a pane has none).
  WxTree(wxWindow* parent, const TreeStyle& style, bool framed = false);
  ~WxTree() override;

  using fw::TreeCtrl::InsertItem;

  wxTreeCtrl* window() const { return tree_; }

  void SetEvents(TreeEvents* events) override { events_ = events; }
  void SetImageList(ImageListKind kind, const ImageList* list) override;
  TreeItem InsertItem(TreeItem parent, const TreeItemInfo& info, TreeInsertAt where) override;
  void DeleteItem(TreeItem item) override;
  void DeleteChildren(TreeItem item) override;
  void DeleteAllItems() override;
  TreeItem GetRootItem() const override;
  TreeItem GetParent(TreeItem item) const override;
  TreeItem GetFirstChild(TreeItem item) const override;
  TreeItem GetNextSibling(TreeItem item) const override;
  TreeItem GetSelection() const override;
  bool ItemHasChildren(TreeItem item) const override;
  std::string GetText(TreeItem item) const override;
  void SetText(TreeItem item, const std::string& text) override;
  int GetImage(TreeItem item) const override;
  int GetSelectedImage(TreeItem item) const override;
  void SetImages(TreeItem item, int image, int selectedImage) override;
  int GetState(TreeItem item) const override;
  void SetState(TreeItem item, int state) override;
  std::uint32_t GetData(TreeItem item) const override;
  void SetData(TreeItem item, std::uint32_t data) override;
  bool IsExpanded(TreeItem item) const override;
  void Expand(TreeItem item) override;
  void Collapse(TreeItem item) override;
  void Select(TreeItem item) override;
  void EnsureVisible(TreeItem item) override;
  void EditLabel(TreeItem item) override;
  void SetWaitBox(const std::optional<WaitBox>& box) override;
  Rect GetWaitBoxButtonRect() const override;
  TreeHitTest HitTest(Point point) const override;
  void SetFocus() override;
  bool HasFocus() const override;
  void Refresh() override;

  // The wait box's pointer presses, in the tree's client co-ordinates.
  bool ForwardMouseDown(Point point, unsigned modifiers);

 private:
  wxTreeItemId Id(TreeItem item) const;
  wxTreeItemId Parent(TreeItem item) const;
  void SyncImages();
  void ToggleCheck(const wxTreeItemId& id);
  void Bind();

  wxTreeCtrl* tree_;
  TreeStyle style_;
  TreeEvents* events_ = nullptr;
  SyncedImageList normal_, state_;
  WaitBoxPanel* waitBox_ = nullptr;
  int quiet_ = 0;  // > 0 while code expands or collapses: no notifications
};

}  // namespace fw::wx
