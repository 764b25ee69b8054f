/*
 * Keeps the tree as a map from numeric ids to nodes, each holding its parent id and its ordered
 * child ids, with the top-level ids in a separate list; id 0 stands for "no parent". Structural
 * edits go through siblings() and the recursive Erase, which also clears the selection and the
 * edit marker when their item goes. Hit tests and test points both rebuild the visible rows by
 * walking expanded nodes in order, so they share one layout. The User* methods raise the view's
 * notifications and let its handler refuse mouse-downs, expansions and label edits.
 */
#include "fw/headless/HeadlessTree.h"

#include <algorithm>
#include <stdexcept>

#include "fw/Keys.h"
#include "fw/TextOrder.h"

namespace fw::headless {

TreeCtrl::TreeCtrl(const TreeStyle& style, Size client) : style_(style), client_(client) {}

void TreeCtrl::SetImageList(ImageListKind kind, const ImageList* list) { imageLists_[kind] = list; }

const ImageList* TreeCtrl::imageList(ImageListKind kind) const {
  auto found = imageLists_.find(kind);
  return found == imageLists_.end() ? nullptr : found->second;
}

// Throws std::out_of_range for an unknown or deleted id, so the accessors that go through this
// reject stale items.
TreeCtrl::Node& TreeCtrl::node(TreeItem item) {
  auto found = nodes_.find(item.value);
  if (found == nodes_.end()) throw std::out_of_range("no such tree item");
  return found->second;
}

const TreeCtrl::Node& TreeCtrl::node(TreeItem item) const {
  // Shares the lookup with the non-const overload and only reads through it.
  return const_cast<TreeCtrl*>(this)->node(item);
}

std::vector<std::uint64_t>& TreeCtrl::siblings(std::uint64_t parent) {
  // Id 0 means the top level; any other unknown id throws from map::at.
  return parent == 0 ? top_ : nodes_.at(parent).children;
}

const std::vector<std::uint64_t>& TreeCtrl::siblings(std::uint64_t parent) const {
  return parent == 0 ? top_ : nodes_.at(parent).children;
}

TreeItem TreeCtrl::InsertItem(TreeItem parent, const TreeItemInfo& info, TreeInsertAt where) {
  if (parent) node(parent);  // validates the parent
  Node n;
  n.text = info.text;
  n.image = info.image;
  n.selectedImage = info.selectedImage;
  // A negative state asks for the default: 1 when the style has check boxes, else 0.
  n.state = info.state >= 0 ? info.state : (style_.checkBoxes ? 1 : 0);
  n.data = info.data;
  n.parent = parent.value;
  // Ids only grow, and DeleteAllItems doesn't reset nextId_, so an id is not handed out twice and
  // old TreeItem values stay invalid.
  const std::uint64_t id = nextId_++;
  auto& list = siblings(parent.value);
  auto at = list.end();
  switch (where.kind) {
    case TreeInsertAt::First:
      at = list.begin();
      break;
    case TreeInsertAt::Last:
      break;
    case TreeInsertAt::Sorted:
      // Inserts before the first sibling that CompareTextNoCase places after the new text, so a
      // text equal to existing ones goes after them.
      at = std::find_if(list.begin(), list.end(), [&](std::uint64_t sibling) {
        return CompareTextNoCase(nodes_.at(sibling).text, info.text) > 0;
      });
      break;
    case TreeInsertAt::After: {
      auto found = std::find(list.begin(), list.end(), where.after.value);
      // An After target that is not among these siblings appends at the end.
      at = found == list.end() ? list.end() : found + 1;
      break;
    }
  }
  list.insert(at, id);
  nodes_.emplace(id, std::move(n));
  return TreeItem{id};
}

void TreeCtrl::Erase(std::uint64_t id) {
  // Children are erased before the node, since their ids are read from it. The id stays in its
  // parent's list; callers remove it or clear that list themselves.
  for (std::uint64_t child : nodes_.at(id).children) Erase(child);
  // Clearing these directly raises no OnSelectionChanged.
  if (selection_.value == id) selection_ = {};
  if (editing_.value == id) editing_ = {};
  nodes_.erase(id);
}

void TreeCtrl::DeleteItem(TreeItem item) {
  const std::uint64_t parent = node(item).parent;
  // Unlinks from the parent's list first, because Erase only removes map entries.
  std::erase(siblings(parent), item.value);
  Erase(item.value);
}

void TreeCtrl::DeleteChildren(TreeItem item) {
  // Erases each child subtree, then empties the list that still names them.
  for (std::uint64_t child : node(item).children) Erase(child);
  node(item).children.clear();
}

void TreeCtrl::DeleteAllItems() {
  nodes_.clear();
  top_.clear();
  selection_ = editing_ = {};
}

// The first top-level item, or an empty item when the tree is empty.
TreeItem TreeCtrl::GetRootItem() const { return top_.empty() ? TreeItem{} : TreeItem{top_[0]}; }

TreeItem TreeCtrl::GetParent(TreeItem item) const { return TreeItem{node(item).parent}; }

TreeItem TreeCtrl::GetFirstChild(TreeItem item) const {
  // An empty item lists the top level, which lets Find and Children start there.
  const auto& list = item ? node(item).children : top_;
  return list.empty() ? TreeItem{} : TreeItem{list.front()};
}

TreeItem TreeCtrl::GetNextSibling(TreeItem item) const {
  const auto& list = siblings(node(item).parent);
  auto at = std::find(list.begin(), list.end(), item.value);
  // Linear search in the parent's list; the last sibling yields an empty item.
  if (at == list.end() || at + 1 == list.end()) return {};
  return TreeItem{*(at + 1)};
}

bool TreeCtrl::ItemHasChildren(TreeItem item) const { return !node(item).children.empty(); }

void TreeCtrl::SetImages(TreeItem item, int image, int selectedImage) {
  node(item).image = image;
  node(item).selectedImage = selectedImage;
}

void TreeCtrl::Select(TreeItem item) {
  // A non-empty item is validated first; an empty one clears the selection. Reselecting the
  // current item raises no event.
  if (item) node(item);
  if (item == selection_) return;
  const TreeItem before = selection_;
  selection_ = item;
  if (events_ != nullptr) events_->OnSelectionChanged(item, before);
}

void TreeCtrl::EnsureVisible(TreeItem item) {
  // Expands every ancestor but not the item itself; nothing scrolls in memory.
  for (TreeItem p = GetParent(item); p; p = GetParent(p)) node(p).expanded = true;
}

void TreeCtrl::EditLabel(TreeItem item) {
  node(item);
  // The handler can veto; with no handler, editing always starts.
  if (events_ != nullptr && !events_->OnBeginLabelEdit(item)) return;
  editing_ = item;
}

void TreeCtrl::UserEndLabelEdit(const std::optional<std::string>& text) {
  const TreeItem item = editing_;
  if (!item) throw std::logic_error("no label is being edited");
  // Cleared before the callback, so a handler that starts a new edit keeps it.
  editing_ = {};
  // Without a handler the new text is dropped; the count check skips an item deleted during the
  // callback.
  const bool keep = events_ != nullptr && events_->OnEndLabelEdit(item, text);
  if (keep && text && nodes_.count(item.value) != 0) node(item).text = *text;
}

Rect TreeCtrl::GetWaitBoxButtonRect() const {
  // No wait box gives an empty rectangle.
  return waitBox_ ? LayOutWaitBox(client_).button : Rect{};
}

void TreeCtrl::VisibleRows(std::uint64_t parent, int depth,
                           std::vector<std::pair<std::uint64_t, int>>& rows) const {
  // Pre-order: each row is followed by the rows of its expanded subtree, and depth counts
  // indentation levels.
  for (std::uint64_t id : siblings(parent)) {
    rows.emplace_back(id, depth);
    if (nodes_.at(id).expanded) VisibleRows(id, depth + 1, rows);
  }
}

TreeHitTest TreeCtrl::HitTest(Point point) const {
  std::vector<std::pair<std::uint64_t, int>> rows;
  VisibleRows(0, 0, rows);
  // Negative y is rejected before dividing, since integer division truncates toward zero and would
  // map y = -5 to row 0.
  if (point.y < 0) return {};
  const std::size_t row = static_cast<std::size_t>(point.y / kRowHeight);
  if (row >= rows.size()) return {};
  const auto [id, depth] = rows[row];
  const Node& n = nodes_.at(id);
  const int x0 = depth * kIndent;
  // Example at depth 1 (x0 = 16), state 0, text "pub": x 10 is Indent, 20 is Button only if it has
  // children, 40 is Icon, 50 and 80 are Label (label ends at 16 + 48 + 24 = 88), 90 is Right.
  TreeHit where = TreeHit::Right;
  if (point.x < x0) {
    where = TreeHit::Indent;
  } else if (point.x < x0 + 16) {
    where = n.children.empty() ? TreeHit::Indent : TreeHit::Button;
  } else if (point.x < x0 + 32) {
    where = n.state > 0 ? TreeHit::StateIcon : TreeHit::Icon;
  } else if (point.x < x0 + 48) {
    where = n.state > 0 ? TreeHit::Icon : TreeHit::Label;
  } else if (point.x < x0 + 48 + 8 * static_cast<int>(n.text.size())) {
    where = TreeHit::Label;
  }
  return {TreeItem{id}, where};
}

Point TreeCtrl::PointOf(TreeItem item, TreeHit part) const {
  std::vector<std::pair<std::uint64_t, int>> rows;
  VisibleRows(0, 0, rows);
  for (std::size_t row = 0; row < rows.size(); ++row) {
    if (rows[row].first != item.value) continue;
    const int x0 = rows[row].second * kIndent;
    const bool hasState = node(item).state > 0;
    // The default is 4 px into the label after the state column; without a state image the label
    // point moves to x0 + 36 and the icon to x0 + 24, which HitTest maps back to the same parts.
    // Parts with no case here get the label point.
    int x = x0 + 48 + 4;
    if (part == TreeHit::Button) x = x0 + 8;
    if (part == TreeHit::StateIcon) x = x0 + 24;
    if (part == TreeHit::Icon) x = hasState ? x0 + 40 : x0 + 24;
    if (part == TreeHit::Label && !hasState) x = x0 + 36;
    // y is the middle of the row, e.g. row 2 gives 40.
    return {x, static_cast<int>(row) * kRowHeight + kRowHeight / 2};
  }
  // Items under a collapsed ancestor are not among the rows, so they must be expanded first, e.g.
  // with EnsureVisible.
  throw std::logic_error("the item is not visible");
}

std::string TreeCtrl::PathOf(TreeItem item, char separator) const {
  std::string path = node(item).text;
  // Texts are joined as they are, without escaping the separator.
  for (TreeItem p = GetParent(item); p; p = GetParent(p)) path = node(p).text + separator + path;
  return path;
}

TreeItem TreeCtrl::Find(const std::string& path, char separator) const {
  TreeItem at;
  std::size_t start = 0;
  // Each part matches the first child whose text is exactly equal. Because of <=, an empty path
  // looks for a top-level item with empty text, and a trailing separator looks for a child with
  // empty text.
  while (start <= path.size()) {
    std::size_t end = path.find(separator, start);
    if (end == std::string::npos) end = path.size();
    const std::string part = path.substr(start, end - start);
    TreeItem found;
    for (TreeItem c = GetFirstChild(at); c; c = GetNextSibling(c))
      if (node(c).text == part) {
        found = c;
        break;
      }
    if (!found) return {};
    at = found;
    start = end + 1;
  }
  return at;
}

std::vector<TreeItem> TreeCtrl::Children(TreeItem item) const {
  std::vector<TreeItem> out;
  for (TreeItem c = GetFirstChild(item); c; c = GetNextSibling(c)) out.push_back(c);
  return out;
}

void TreeCtrl::ToggleCheck(TreeItem item) {
  Node& n = node(item);
  // Only states 1 and 2 toggle, and only with check boxes; any other state is left alone and
  // raises no event.
  if (!style_.checkBoxes || (n.state != 1 && n.state != 2)) return;
  n.state = n.state == 1 ? 2 : 1;
  if (events_ != nullptr) events_->OnStateImageToggled(item);
}

void TreeCtrl::UserClick(TreeItem item, TreeHit part, unsigned modifiers) {
  const Point point = PointOf(item, part);
  // A true return from OnMouseDown means the view handled the press: no hit test, no action and no
  // OnClick.
  if (events_ != nullptr && events_->OnMouseDown(point, modifiers)) return;
  // Hit-testing the computed point, not using part directly, means a Button press on a childless
  // item lands as Indent and selects it.
  const TreeHitTest hit = HitTest(point);
  if (!hit.item) return;
  if (hit.where == TreeHit::Button) {
    UserExpand(hit.item, !IsExpanded(hit.item));
  } else if (hit.where == TreeHit::StateIcon) {
    ToggleCheck(hit.item);
  } else {
    Select(hit.item);
  }
  if (events_ != nullptr) events_->OnClick(hit.item);
}

void TreeCtrl::UserDoubleClick(TreeItem item) {
  // Runs the full click first, so a double click also selects and raises OnClick before
  // OnDoubleClick.
  UserClick(item);
  if (events_ != nullptr) events_->OnDoubleClick(item);
}

bool TreeCtrl::UserExpand(TreeItem item, bool expand) {
  // A refused expansion changes nothing and raises no OnItemExpanded.
  if (events_ != nullptr && !events_->OnItemExpanding(item, expand)) return false;
  node(item).expanded = expand;
  if (events_ != nullptr) events_->OnItemExpanded(item, expand);
  return true;
}

void TreeCtrl::UserSelect(TreeItem item) { Select(item); }

void TreeCtrl::UserKeyDown(int key, unsigned modifiers) {
  if (events_ != nullptr) events_->OnKeyDown(key, modifiers);
  // The key reaches the handler first; Space then toggles whatever the handler did.
  if (key == kKeySpace && selection_) ToggleCheck(selection_);
}

void TreeCtrl::SetFocus() {
  // Raises OnFocus only on a change; LoseFocus resets the flag without an event.
  if (focused_) return;
  focused_ = true;
  if (events_ != nullptr) events_->OnFocus();
}

void TreeCtrl::UserFocus() { SetFocus(); }

}  // namespace fw::headless
