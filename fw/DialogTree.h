#pragma once
// The tree control of a dialog (a Tree in its control list), as
// Dialog::Tree(id) hands it out. It is the same object for the dialog's whole
// life, so handlers can keep it from the dialog's constructor on; the items
// live in the backend's control of the open window. While the dialog is open
// every call goes to that control; while it is closed the tree is empty and
// changes to its items are dropped. The events and image lists set on it are
// kept and handed to the control of every window that opens.
#include "fw/TreeCtrl.h"

namespace fw {

class DialogTree : public TreeCtrl {
 public:
  using TreeCtrl::InsertItem;

  // --- For backends: the control of the open window, or nullptr once it closes.
  void Attach(TreeCtrl* control);
  TreeCtrl* control() const { return control_; }

  void SetEvents(TreeEvents* events) override;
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

 private:
  TreeCtrl* control_ = nullptr;
  TreeEvents* events_ = nullptr;
  const ImageList* normalImages_ = nullptr;
  const ImageList* stateImages_ = nullptr;
};

}  // namespace fw
