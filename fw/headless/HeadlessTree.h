#pragma once
// The in-memory tree control. Besides the fw::TreeCtrl interface it offers
// the user's actions for tests (User*), which raise the same notifications in
// the same order as the real control, and the state of its label editor.
//
// Geometry, for hit tests and points: one 16-pixel row per visible item (an
// item is visible when every ancestor is expanded); from x = 16 * depth: the
// expand button, the state image, the image (16 pixels each), then the label
// at 8 pixels per character.
#include <map>
#include <optional>
#include <vector>

#include "fw/TreeCtrl.h"

namespace fw::headless {

class TreeCtrl : public fw::TreeCtrl {
 public:
  static constexpr int kRowHeight = 16;
  static constexpr int kIndent = 16;

  explicit TreeCtrl(const TreeStyle& style, Size client = {240, 320});

  using fw::TreeCtrl::InsertItem;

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
  TreeItem GetSelection() const override { return selection_; }
  bool ItemHasChildren(TreeItem item) const override;
  std::string GetText(TreeItem item) const override { return node(item).text; }
  void SetText(TreeItem item, const std::string& text) override { node(item).text = text; }
  int GetImage(TreeItem item) const override { return node(item).image; }
  int GetSelectedImage(TreeItem item) const override { return node(item).selectedImage; }
  void SetImages(TreeItem item, int image, int selectedImage) override;
  int GetState(TreeItem item) const override { return node(item).state; }
  void SetState(TreeItem item, int state) override { node(item).state = state; }
  std::uint32_t GetData(TreeItem item) const override { return node(item).data; }
  void SetData(TreeItem item, std::uint32_t data) override { node(item).data = data; }
  bool IsExpanded(TreeItem item) const override { return node(item).expanded; }
  void Expand(TreeItem item) override { node(item).expanded = true; }
  void Collapse(TreeItem item) override { node(item).expanded = false; }
  void Select(TreeItem item) override;
  void EnsureVisible(TreeItem item) override;
  void EditLabel(TreeItem item) override;
  void SetWaitBox(const std::optional<WaitBox>& box) override { waitBox_ = box; }
  Rect GetWaitBoxButtonRect() const override;
  TreeHitTest HitTest(Point point) const override;
  void SetFocus() override;
  bool HasFocus() const override { return focused_; }
  void Refresh() override {}

  void LoseFocus() { focused_ = false; }

  // --- For tests: what the user sees and does.
  const std::optional<WaitBox>& waitBox() const { return waitBox_; }
  const ImageList* imageList(ImageListKind kind) const;
  // The item being edited in place, if any.
  TreeItem editing() const { return editing_; }
  // Top-down texts from the first top-level item to `item` ("FTP/pub").
  std::string PathOf(TreeItem item, char separator = '/') const;
  // The item at that path of texts, or an empty item.
  TreeItem Find(const std::string& path, char separator = '/') const;
  std::vector<TreeItem> Children(TreeItem item) const;  // empty item: top level
  // A point on `part` of a visible item.
  Point PointOf(TreeItem item, TreeHit part) const;

  // A press of the pointer on `part` of `item`: OnMouseDown, then (unless the
  // view took it) what the control does there - the button toggles expansion,
  // the state image toggles the check box, elsewhere the item is selected -
  // then OnClick.
  void UserClick(TreeItem item, TreeHit part = TreeHit::Label, unsigned modifiers = 0);
  void UserDoubleClick(TreeItem item);
  // Expands or collapses as the user would; returns false when refused.
  bool UserExpand(TreeItem item, bool expand = true);
  void UserSelect(TreeItem item);
  // OnKeyDown; then Space toggles the selected item's check box.
  void UserKeyDown(int key, unsigned modifiers = 0);
  void UserFocus();
  // Starts editing in place as a slow second click would.
  void UserBeginLabelEdit(TreeItem item) { EditLabel(item); }
  // Ends the open edit with new text, or cancels it (nullopt).
  void UserEndLabelEdit(const std::optional<std::string>& text);

 private:
  struct Node {
    std::string text;
    int image = 0;
    int selectedImage = 0;
    int state = 0;
    std::uint32_t data = 0;
    std::uint64_t parent = 0;
    std::vector<std::uint64_t> children;
    bool expanded = false;
  };

  Node& node(TreeItem item);
  const Node& node(TreeItem item) const;
  std::vector<std::uint64_t>& siblings(std::uint64_t parent);
  const std::vector<std::uint64_t>& siblings(std::uint64_t parent) const;
  void Erase(std::uint64_t id);
  void ToggleCheck(TreeItem item);
  void VisibleRows(std::uint64_t parent, int depth,
                   std::vector<std::pair<std::uint64_t, int>>& rows) const;

  TreeStyle style_;
  Size client_;
  TreeEvents* events_ = nullptr;
  std::map<ImageListKind, const ImageList*> imageLists_;
  std::map<std::uint64_t, Node> nodes_;
  std::vector<std::uint64_t> top_;
  std::uint64_t nextId_ = 1;
  TreeItem selection_;
  TreeItem editing_;
  bool focused_ = false;
  std::optional<WaitBox> waitBox_;
};

}  // namespace fw::headless
