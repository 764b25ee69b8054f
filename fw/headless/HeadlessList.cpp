/*
 * Implements the in-memory list control: items hold their cells, image, state, data word and
 * selection, and rows are kRowHeight pixels high, with the state image, icon and label at fixed
 * offsets. Code calls change the items without notifying, while the User* methods first turn the
 * user's action into a point, offer it to OnMouseDown, then apply the selection rules and report
 * the remaining notifications. The focused and edited indexes follow their items through inserts,
 * deletes and sorting.
 */
#include "fw/headless/HeadlessList.h"

#include <algorithm>
#include <stdexcept>

#include "fw/Keys.h"

namespace fw::headless {

ListCtrl::ListCtrl(const ListStyle& style) : style_(style), view_(style.view) {}

void ListCtrl::SetImageList(ImageListKind kind, const ImageList* list) { imageLists_[kind] = list; }

const ImageList* ListCtrl::imageList(ImageListKind kind) const {
  auto found = imageLists_.find(kind);
  return found == imageLists_.end() ? nullptr : found->second;
}

ListCtrl::Item& ListCtrl::item(int index) {
  // Every access by index goes through this check, so a bad index throws std::out_of_range instead
  // of reading outside the vector.
  if (index < 0 || index >= GetItemCount()) throw std::out_of_range("no such list item");
  return items_[index];
}

const ListCtrl::Item& ListCtrl::item(int index) const {
  return const_cast<ListCtrl*>(this)->item(index);
}

void ListCtrl::InsertColumn(int index, const ListColumn& column) {
  // An out-of-range index is clamped: index 10 with 3 columns appends, and -1 inserts first.
  index = std::clamp(index, 0, GetColumnCount());
  columns_.insert(columns_.begin() + index, column);
}

int ListCtrl::InsertItem(int index, const ListItemInfo& info) {
  index = std::clamp(index, 0, GetItemCount());
  items_.insert(items_.begin() + index, Item{{info.text}, info.image, info.state, info.data});
  // The focused and edited items shift with their rows; -1 stays -1 because the clamped index is
  // never negative.
  if (focusedItem_ >= index) ++focusedItem_;
  if (editing_ >= index) ++editing_;
  return index;
}

void ListCtrl::DeleteItem(int index) {
  // Called only to validate the index; it throws before anything is erased.
  item(index);
  items_.erase(items_.begin() + index);
  if (focusedItem_ == index) focusedItem_ = -1;
  if (focusedItem_ > index) --focusedItem_;
  if (editing_ == index) editing_ = -1;
  if (editing_ > index) --editing_;
}

void ListCtrl::DeleteAllItems() {
  items_.clear();
  focusedItem_ = editing_ = -1;
}

std::string ListCtrl::GetText(int index, int column) const {
  const Item& i = item(index);
  // A column that the item has no cell for reads as an empty string.
  return column >= 0 && column < static_cast<int>(i.cells.size()) ? i.cells[column] : "";
}

void ListCtrl::SetText(int index, int column, const std::string& text) {
  Item& i = item(index);
  if (column < 0) return;
  // Writing beyond the last cell grows the row, and the cells in between are empty strings.
  if (column >= static_cast<int>(i.cells.size())) i.cells.resize(column + 1);
  i.cells[column] = text;
}

void ListCtrl::Select(int index, bool on) {
  // In single-selection mode, selecting clears every other item; deselecting leaves the others
  // unchanged.
  if (on && style_.singleSelection)
    for (Item& i : items_) i.selected = false;
  item(index).selected = on;
}

std::vector<int> ListCtrl::GetSelectedItems() const {
  std::vector<int> out;
  for (int i = 0; i < GetItemCount(); ++i)
    if (items_[i].selected) out.push_back(i);
  return out;
}

void ListCtrl::SortItems(const std::function<int(std::uint32_t, std::uint32_t)>& compare) {
  // The focus follows the focused item's data word; with duplicate data words it lands on the
  // first item that has that word after the sort.
  const std::uint32_t focusedData = focusedItem_ >= 0 ? items_[focusedItem_].data : 0;
  const bool hadFocus = focusedItem_ >= 0;
  // A stable sort keeps items that compare equal in their current order.
  std::stable_sort(items_.begin(), items_.end(),
                   [&](const Item& a, const Item& b) { return compare(a.data, b.data) < 0; });
  if (hadFocus) {
    auto at = std::find_if(items_.begin(), items_.end(),
                           [&](const Item& i) { return i.data == focusedData; });
    focusedItem_ = static_cast<int>(at - items_.begin());
  }
}

void ListCtrl::EditLabel(int index) {
  item(index);
  // Without an events object, editing always starts.
  if (events_ != nullptr && !events_->OnBeginLabelEdit(index)) return;
  editing_ = index;
}

void ListCtrl::UserEndLabelEdit(const std::optional<std::string>& text) {
  const int index = editing_;
  if (index < 0) throw std::logic_error("no label is being edited");
  // Editing ends before the handler runs, and the text is written back only if the handler keeps
  // it and the row still exists, since the handler may delete items.
  editing_ = -1;
  const bool keep = events_ != nullptr && events_->OnEndLabelEdit(index, text);
  if (keep && text && index < GetItemCount()) SetText(index, 0, *text);
}

ListHitTest ListCtrl::HitTest(Point point) const {
  if (point.y < 0 || point.x < 0) return {};
  const int index = point.y / kRowHeight;
  if (index >= GetItemCount()) return {};
  const Item& i = items_[index];
  // The state image is hit only on items whose state is above 0; elsewhere the first 16 pixels hit
  // nothing.
  if (point.x < 16) return {index, i.state > 0 ? ListHit::StateIcon : ListHit::Nowhere};
  if (point.x < 32) return {index, ListHit::Icon};
  // The label is 8 pixels per character of the first cell: "abc" reaches up to x = 55.
  if (point.x < 32 + 8 * static_cast<int>(i.cells[0].size())) return {index, ListHit::Label};
  return {};
}

Point ListCtrl::PointOf(int index, ListHit part) const {
  const int y = index * kRowHeight + kRowHeight / 2;
  switch (part) {
    case ListHit::StateIcon:
      return {8, y};
    case ListHit::Icon:
      return {24, y};
    case ListHit::Label:
      return {36, y};
    case ListHit::Nowhere:
      break;
  }
  // Nowhere maps to x 1000, which lies beyond the label of any item whose text is shorter than 121
  // characters.
  return {1000, y};
}

int ListCtrl::Find(const std::string& text) const {
  for (int i = 0; i < GetItemCount(); ++i)
    if (items_[i].cells[0] == text) return i;
  return -1;
}

std::vector<std::string> ListCtrl::Texts() const {
  std::vector<std::string> out;
  for (const Item& i : items_) out.push_back(i.cells[0]);
  return out;
}

void ListCtrl::UserClick(int index, ListHit part, unsigned modifiers) {
  // A negative index clicks 4 pixels below the last row, where HitTest finds no item.
  const Point point = index >= 0 ? PointOf(index, part) : Point{1, GetItemCount() * kRowHeight + 4};
  // A handler that returns true skips only the selection change; OnMouseUp and OnClick are still
  // reported.
  if (events_ == nullptr || !events_->OnMouseDown(point, modifiers)) {
    const ListHitTest hit = HitTest(point);
    if (hit.index < 0) {
      for (Item& i : items_) i.selected = false;
    } else if ((modifiers & kCtrl) != 0 && !style_.singleSelection) {
      items_[hit.index].selected = !items_[hit.index].selected;
      focusedItem_ = hit.index;
    } else if ((modifiers & kShift) != 0 && focusedItem_ >= 0 && !style_.singleSelection) {
      const int low = std::min(focusedItem_, hit.index), high = std::max(focusedItem_, hit.index);
      for (int i = 0; i < GetItemCount(); ++i) items_[i].selected = i >= low && i <= high;
    } else {
      for (Item& i : items_) i.selected = false;
      items_[hit.index].selected = true;
      focusedItem_ = hit.index;
    }
  }
  if (events_ != nullptr) {
    events_->OnMouseUp(point, modifiers);
    // OnClick gets the item under the point, which is negative when the click missed every item.
    events_->OnClick(HitTest(point).index);
  }
}

void ListCtrl::UserDoubleClick(int index) {
  // A double click runs a full click first, so the selection changes before OnDoubleClick.
  UserClick(index);
  if (events_ != nullptr) events_->OnDoubleClick(index);
}

void ListCtrl::UserKeyDown(int key, unsigned modifiers) {
  if (events_ != nullptr) events_->OnKeyDown(key, modifiers);
}

void ListCtrl::UserKeyUp(int key, unsigned modifiers) {
  if (events_ != nullptr) events_->OnKeyUp(key, modifiers);
}

void ListCtrl::SetFocus() {
  // OnFocus is reported only when the control gains the focus, not on repeated calls.
  if (focused_) return;
  focused_ = true;
  if (events_ != nullptr) events_->OnFocus();
}

void ListCtrl::UserFocus() { SetFocus(); }

void ListCtrl::UserRubberBand(const std::vector<int>& indexes) {
  if (events_ != nullptr) events_->OnBeginRubberBand();
  // The band replaces the whole selection and leaves the focused item unchanged.
  for (Item& i : items_) i.selected = false;
  for (int index : indexes) item(index).selected = true;
}

}  // namespace fw::headless
