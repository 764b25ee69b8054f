#pragma once
// The in-memory list control, with the user's actions for tests (User*).
//
// Geometry, in every view style: one 16-pixel row per item; the state image
// at x 0..15, the image at 16..31, the label from 32 at 8 pixels per character.
#include <map>
#include <optional>
#include <vector>

#include "fw/ListCtrl.h"

namespace fw::headless {

class ListCtrl : public fw::ListCtrl {
 public:
  static constexpr int kRowHeight = 16;

  explicit ListCtrl(const ListStyle& style);

  using fw::ListCtrl::GetText;

  void SetEvents(ListEvents* events) override { events_ = events; }
  void SetImageList(ImageListKind kind, const ImageList* list) override;
  void SetView(ListView view) override { view_ = view; }
  ListView GetView() const override { return view_; }
  void InsertColumn(int index, const ListColumn& column) override;
  int GetColumnCount() const override { return static_cast<int>(columns_.size()); }
  int InsertItem(int index, const ListItemInfo& info) override;
  void DeleteItem(int index) override;
  void DeleteAllItems() override;
  int GetItemCount() const override { return static_cast<int>(items_.size()); }
  std::string GetText(int index, int column) const override;
  void SetText(int index, int column, const std::string& text) override;
  int GetImage(int index) const override { return item(index).image; }
  void SetImage(int index, int image) override { item(index).image = image; }
  int GetState(int index) const override { return item(index).state; }
  void SetState(int index, int state) override { item(index).state = state; }
  std::uint32_t GetData(int index) const override { return item(index).data; }
  void SetData(int index, std::uint32_t data) override { item(index).data = data; }
  bool IsSelected(int index) const override { return item(index).selected; }
  void Select(int index, bool on) override;
  std::vector<int> GetSelectedItems() const override;
  int GetFocusedItem() const override { return focusedItem_; }
  void SetFocusedItem(int index) override { focusedItem_ = index; }
  void EnsureVisible(int index) override { item(index); }
  void SortItems(const std::function<int(std::uint32_t, std::uint32_t)>& compare) override;
  void EditLabel(int index) override;
  ListHitTest HitTest(Point point) const override;
  void SetFocus() override;
  bool HasFocus() const override { return focused_; }
  void Refresh() override {}

  void LoseFocus() { focused_ = false; }

  // --- For tests.
  const std::vector<ListColumn>& columns() const { return columns_; }
  const ImageList* imageList(ImageListKind kind) const;
  int editing() const { return editing_; }  // -1: no label is being edited
  int Find(const std::string& text) const;  // first item with that text, or -1
  std::vector<std::string> Texts() const;   // column 0 of every item, in order
  Point PointOf(int index, ListHit part) const;

  // A press on `part` of item `index` (-1: below the last item): OnMouseDown,
  // then (unless the view took it) the selection changes as the list's own
  // handling does - plain: only this item; Ctrl: toggles it; Shift: the range
  // from the focused item - then OnMouseUp and OnClick.
  void UserClick(int index, ListHit part = ListHit::Label, unsigned modifiers = 0);
  void UserDoubleClick(int index);
  void UserKeyDown(int key, unsigned modifiers = 0);
  void UserKeyUp(int key, unsigned modifiers = 0);
  void UserFocus();
  // A rubber band drawn over `indexes`: OnBeginRubberBand, then they are the selection.
  void UserRubberBand(const std::vector<int>& indexes);
  void UserEndLabelEdit(const std::optional<std::string>& text);

 private:
  struct Item {
    std::vector<std::string> cells;
    int image = 0;
    int state = 0;
    std::uint32_t data = 0;
    bool selected = false;
  };

  Item& item(int index);
  const Item& item(int index) const;

  ListStyle style_;
  ListView view_;
  ListEvents* events_ = nullptr;
  std::map<ImageListKind, const ImageList*> imageLists_;
  std::vector<ListColumn> columns_;
  std::vector<Item> items_;
  int focusedItem_ = -1;
  int editing_ = -1;
  bool focused_ = false;
};

}  // namespace fw::headless
