// The folder tree's marks and the hints that work on them: mirroring the
// list's marks, gathering marked items for the clipboard, the paste
// destination and re-reading the folders a job changed.
#include "app/StringTable.h"
#include "fw/Backend.h"
#include "ui/CBrindleView.h"
#include "ui/RemoteFolder.h"

namespace tallow {
namespace {

// State image indexes of the tree: 1 the empty check box, 2 the checked one.
constexpr int kStateUnmarked = 1;
constexpr int kStateMarked = 2;

// The same rule as the list's helper, so paths from either view compare equal.
std::string Rooted(const std::string& path) {
  return !path.empty() && path.front() == '\\' ? path : "\\" + path;
}

}  // namespace

// Gives each direct child of parent whose kind, without the root bit, and rooted path match one
// entry of the mark lists the state markOn asks for; other children keep theirs.
void CBrindleView::MarkMatchingChildren(fw::TreeItem parent) {
  for (fw::TreeItem child = tree_.GetFirstChild(parent); child;
       child = tree_.GetNextSibling(child)) {
    const std::string path = Rooted(ItemPath(child));
    for (std::size_t m = 0; m < doc_.markedPaths.size() && m < doc_.markedKinds.size(); ++m) {
      if (doc_.markedKinds[m] != WithoutRoot(KindOf(child)) ||
          Rooted(doc_.markedPaths[m]) != path)
        continue;
      tree_.SetState(child, doc_.markOn ? kStateMarked : kStateUnmarked);
      break;
    }
  }
}

void CBrindleView::OnMarkOne() {
  // Cleared before the early return, so a mark change always resets it.
  doc_.rootMarked = false;
  // Roots are never marked; the list does not send them.
  const fw::TreeItem selected = tree_.GetSelection();
  // Nothing to do without a selection or a target name.
  if (!selected || doc_.targetName.empty()) return;
  // The list shows the folder the tree has selected: a mark there belongs
  // to one of its children.
  for (fw::TreeItem child = tree_.GetFirstChild(selected); child;
       child = tree_.GetNextSibling(child)) {
    if (tree_.GetText(child) != doc_.targetName ||
        WithoutRoot(KindOf(child)) != doc_.targetKind)
      continue;
    // GatherMarked searches inside an expanded folder instead of taking it, so a marked folder is
    // collapsed to be taken whole.
    if (tree_.IsExpanded(child)) tree_.Collapse(child);
    tree_.SetState(child, doc_.markOn ? kStateMarked : kStateUnmarked);
    // Only the first child with that name and kind changes.
    return;
  }
}

// Same matching as MarkMatchingChildren, limited to the selection's children, and each matched
// child is collapsed for the same reason as in OnMarkOne.
void CBrindleView::OnMarkMany() {
  const fw::TreeItem selected = tree_.GetSelection();
  if (!selected) return;
  for (fw::TreeItem child = tree_.GetFirstChild(selected); child;
       child = tree_.GetNextSibling(child)) {
    const std::string path = Rooted(ItemPath(child));
    for (std::size_t m = 0; m < doc_.markedPaths.size() && m < doc_.markedKinds.size(); ++m) {
      if (doc_.markedKinds[m] != WithoutRoot(KindOf(child)) ||
          Rooted(doc_.markedPaths[m]) != path)
        continue;
      if (tree_.IsExpanded(child)) tree_.Collapse(child);
      tree_.SetState(child, doc_.markOn ? kStateMarked : kStateUnmarked);
      break;
    }
  }
}

// Appends each marked direct child's path and kind; the mark lists are not cleared here.
void CBrindleView::CollectMarkedChildren(fw::TreeItem folder) {
  for (fw::TreeItem child = tree_.GetFirstChild(folder); child;
       child = tree_.GetNextSibling(child)) {
    if (tree_.GetState(child) != kStateMarked) continue;
    doc_.markedPaths.push_back(ItemPath(child));
    doc_.markedKinds.push_back(WithoutRoot(KindOf(child)));
  }
  doc_.markOn = true;
}

// Walks the expanded part of the tree depth first, putting marked non-root items on the clipboard;
// an expanded marked folder is not added itself, its children are searched instead.
void CBrindleView::GatherMarked(fw::TreeItem parent) {
  for (fw::TreeItem child = tree_.GetFirstChild(parent); child;
       child = tree_.GetNextSibling(child)) {
    // Only a root has no parent; roots never go to the clipboard here.
    const bool root = !tree_.GetParent(child);
    const bool expanded = tree_.IsExpanded(child);
    if (!root && tree_.GetState(child) == kStateMarked && !(expanded && IsFolder(child))) {
      doc_.clipboard.add(tree_.GetText(child), ItemPath(child), KindOf(child));
    }
    if (expanded) GatherMarked(child);
  }
}

void CBrindleView::OnTakeSelected() {
  const fw::TreeItem selected = tree_.GetSelection();
  // Roots and items of kind 0 are not taken.
  if (!selected || !tree_.GetParent(selected) || KindOf(selected) == 0) return;
  doc_.clipboard.add(tree_.GetText(selected), ItemPath(selected), KindOf(selected));
}

void CBrindleView::OnPasteBegin() {
  fw::TreeItem item = tree_.GetSelection();
  if (!item) return;
  // A selected file pastes into its parent folder.
  if (!IsFolder(item)) item = tree_.GetParent(item);
  if (!item) return;
  std::string path = ItemPath(item);
  // The paste job takes a folder without a trailing backslash: "C:\data\" becomes "C:\data".
  if (!path.empty() && path.back() == '\\') path.pop_back();
  doc_.destFolder = path;
  // Every kind other than an FTP folder counts as local.
  doc_.destKind = WithoutRoot(KindOf(item)) == kFtpFolder ? kFtpFolder : kLocalFolder;
}

void CBrindleView::OnPaste() {
  // With a selection left after the refresh nothing happens here; without one the user is warned
  // and pasteRunning is cleared.
  tree_.Refresh();
  if (tree_.GetSelection()) return;
  fw::ShowMessage(LoadResString(IDS_DESTINATION_FOLDER_NOT_SELECTED), LoadResString(IDS_TALLOW),
                  fw::Icon::Exclamation);
  doc_.pasteRunning = false;  // the paste does not run
}

// Re-reads each expanded folder that the job changed and recurses into the other expanded folders;
// a refilled folder's subtree is not visited further.
void CBrindleView::OnJobDone(fw::TreeItem parent) {
  for (fw::TreeItem child = tree_.GetFirstChild(parent); child;
       child = tree_.GetNextSibling(child)) {
    if (!IsFolder(child)) continue;
    const bool ftp = WithoutRoot(KindOf(child)) == kFtpFolder;
    std::string path = ItemPath(child);
    if (tree_.IsExpanded(child) &&
        doc_.jobChanges.contains(RemoteFolderPath(path), ftp ? Side::Ftp : Side::Local)) {
      RefillFolder(child);
      continue;
    }
    if (tree_.IsExpanded(child)) OnJobDone(child);
  }
}

// Scrolls to and selects the child of the selected folder named targetName, when FindChild finds
// one.
void CBrindleView::OnGoToFile() {
  const fw::TreeItem selected = tree_.GetSelection();
  if (!selected) return;
  const fw::TreeItem found = FindChild(selected, doc_.targetName);
  if (!found) return;
  tree_.EnsureVisible(found);
  tree_.Select(found);
}

}  // namespace tallow
