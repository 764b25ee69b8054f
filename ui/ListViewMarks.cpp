// The file list's marks: the check boxes that pick items for the clipboard
// verbs, mirrored with the folder tree through HINT_MARK_ONE and
// HINT_MARK_MANY.
#include "ui/CBrindleListView.h"

namespace tallow {
namespace {

// A path with one "\" in front, as marks are compared.
std::string Rooted(const std::string& path) {
  // The backslash is added only when missing, so "a\b" and "\a\b" compare equal; an empty path
  // becomes "\".
  return !path.empty() && path.front() == '\\' ? path : "\\" + path;
}

}  // namespace

// Joins FolderPath() and the item's text as they stand; no separator is inserted here.
std::string CBrindleListView::ItemPathOf(int index) const {
  return FolderPath() + list_.GetText(index);
}

// Out-of-range indexes, roots and both shortcut kinds cannot carry a mark; ToggleMark and
// TakeSelected check this before touching an item.
bool CBrindleListView::IsMarkable(int index) const {
  if (index < 0 || index >= list_.GetItemCount()) return false;
  const ItemKind kind = KindOf(list_.GetData(index));
  return !IsRoot(kind) && kind != kLocalShortcut && kind != kFtpShortcut;
}

void CBrindleListView::ToggleMark(int index) {
  if (!IsMarkable(index)) return;
  // Any state other than marked, the blank one included, turns into marked; a marked item turns
  // unmarked.
  const bool on = list_.GetState(index) != kStateMarked;
  list_.SetState(index, on ? kStateMarked : kStateUnmarked);
  // These fields describe the single change for HINT_MARK_ONE: the tree matches targetName and
  // targetKind among its selection's children. rootMarked is cleared because a root never gets
  // here.
  doc_.targetName = list_.GetText(index);
  doc_.targetKind = WithoutRoot(KindOf(list_.GetData(index)));
  doc_.targetPath = FolderPath();
  doc_.markOn = on;
  doc_.rootMarked = false;
  doc_.UpdateAllViews(this, HINT_MARK_ONE);
}

// Rebuilds the document's mark lists from the selection, marking each selected item that is
// neither a shortcut nor a root; the hint goes out only when at least one item was marked.
void CBrindleListView::MarkAllSelected() {
  doc_.targetPath = FolderPath();
  doc_.markedKinds.clear();
  doc_.markedPaths.clear();
  doc_.targetKind = showsLocal ? kLocalFolder : kFtpFolder;
  const std::vector<int> selected = list_.GetSelectedItems();
  bool lastWasRoot = false;
  for (int index : selected) {
    const ItemKind kind = KindOf(list_.GetData(index));
    if (kind == kLocalShortcut || kind == kFtpShortcut) continue;
    // The roots stand for whole devices: they are never marked.
    lastWasRoot = IsRoot(kind);
    if (lastWasRoot) continue;
    list_.SetState(index, kStateMarked);
    doc_.markedKinds.push_back(WithoutRoot(kind));
    doc_.markedPaths.push_back(ItemPathOf(index));
  }
  doc_.markOn = true;
  // Only the last selected non-shortcut item decides this: true when it was a root.
  doc_.rootMarked = lastWasRoot;
  if (!doc_.markedPaths.empty()) doc_.UpdateAllViews(this, HINT_MARK_MANY);
}

// Gives each item whose kind, without the root bit, and rooted path match one entry of the mark
// lists the new state; unmatched items keep theirs. The two lists are compared only up to the
// shorter one.
void CBrindleListView::ApplyMarks(bool marking) {
  if (doc_.markedPaths.empty()) return;
  for (int i = 0; i < list_.GetItemCount(); ++i) {
    const ItemKind kind = KindOf(list_.GetData(i));
    // Stops at the first root item, so no item after it is examined.
    if (IsRoot(kind)) break;
    const std::string path = Rooted(ItemPathOf(i));
    for (std::size_t m = 0; m < doc_.markedPaths.size() && m < doc_.markedKinds.size(); ++m) {
      if (doc_.markedKinds[m] != WithoutRoot(kind) || Rooted(doc_.markedPaths[m]) != path)
        continue;
      list_.SetState(i, marking ? kStateMarked : kStateUnmarked);
      break;
    }
  }
}

// Replaces the document's mark lists with every item marked right now; targetKind is the folder
// kind of the side the list shows.
void CBrindleListView::CollectMarks() {
  doc_.targetPath = FolderPath();
  doc_.markedKinds.clear();
  doc_.markedPaths.clear();
  doc_.targetKind = showsLocal ? kLocalFolder : kFtpFolder;
  for (int i = 0; i < list_.GetItemCount(); ++i) {
    if (list_.GetState(i) != kStateMarked) continue;
    doc_.markedKinds.push_back(WithoutRoot(KindOf(list_.GetData(i))));
    doc_.markedPaths.push_back(ItemPathOf(i));
  }
  doc_.markOn = true;
}

// Adds every marked item to the clipboard; a marked root goes in with an empty name and path, and
// only when withRoots is set.
void CBrindleListView::AddMarkedToClipboard(bool withRoots) {
  for (int i = 0; i < list_.GetItemCount(); ++i) {
    if (list_.GetState(i) != kStateMarked) continue;
    const ItemKind kind = KindOf(list_.GetData(i));
    if (IsRoot(kind) && !withRoots) continue;
    if (IsRoot(kind))
      doc_.clipboard.add("", "", WithoutRoot(kind));
    else
      doc_.clipboard.add(list_.GetText(i), ItemPathOf(i), kind);
  }
}

// Takes only the first selected item, and only when it is markable.
void CBrindleListView::TakeSelected() {
  const std::vector<int> selected = list_.GetSelectedItems();
  if (selected.empty() || !IsMarkable(selected.front())) return;
  const int index = selected.front();
  doc_.clipboard.add(list_.GetText(index), ItemPathOf(index), KindOf(list_.GetData(index)));
}

}  // namespace tallow
