/*
 * Fills a framework tree control with the device's local folders on demand. InitTree adds the root
 * item and the top-level folders under it. Each folder item gets a placeholder child so it shows
 * an expand button, and each expansion of a folder (not the root) deletes the folder's children
 * and reads them again from the path rebuilt by walking parent links. The constructor registers
 * the object for the control's notifications and the destructor unregisters it, so the control
 * must outlive the object.
 */
#include "model/CDirectoryTree.h"

#include "app/StringTable.h"
#include "platform/FileAttributes.h"
#include "platform/FileFind.h"

namespace tallow {
namespace {

// The placeholder child shows no image, whether closed or open.
constexpr int kNoImage = -1;
constexpr int kNoStateImage = 0;

}  // namespace

CDirectoryTree::CDirectoryTree(fw::TreeCtrl& control) : control_(control) {
  // From here on the control calls OnItemExpanded and OnSelectionChanged on this object.
  control_.SetEvents(this);
}

CDirectoryTree::~CDirectoryTree() { control_.SetEvents(nullptr); }

void CDirectoryTree::SetImageList(const fw::ImageList* images) {
  control_.SetImageList(fw::ImageListKind::Normal, images);
}

void CDirectoryTree::InitTree() {
  // The root alone carries kRootData, which is how IsRoot tells it from folders, which carry
  // kFolderData.
  const fw::TreeItem root =
      control_.InsertItem({}, fw::TreeItemInfo(LoadResString(IDS_MYCOMPUTER), closedImage,
                                               openImage, kNoStateImage, kRootData));
  // The empty path makes the pattern "\*.*", the device root.
  FillChildren(root, "");
}

int CDirectoryTree::FillChildren(fw::TreeItem item, std::string_view path) {
  // Exactly one "\" goes before the wild cards: "Windows" and "Windows\" both give "Windows\*.*".
  std::string pattern(path);
  if (!pattern.ends_with('\\')) pattern.push_back('\\');
  pattern += "*.*";

  int inserted = 0;
  platform::FileFinder finder(pattern);
  platform::FindRecord entry;
  while (finder.Next(entry)) {
    if (entry.name.empty() || (entry.attributes & platform::kAttributeDirectory) == 0) continue;
    const fw::TreeItem folder = control_.InsertItem(
        item, fw::TreeItemInfo(entry.name, closedImage, openImage, kNoStateImage, kFolderData));
    control_.InsertItem(folder,
                        fw::TreeItemInfo(kPlaceholderText, kNoImage, kNoImage, kNoStateImage),
                        fw::TreeInsertAt::InOrder());
    ++inserted;
  }
  return inserted;
}

void CDirectoryTree::DeleteChildren(fw::TreeItem item) {
  if (control_.ItemHasChildren(item)) control_.DeleteChildren(item);
}

std::string CDirectoryTree::GetItemPath(fw::TreeItem item) const {
  std::string path;
  // The top-level item is the root; it names the device root, which adds nothing.
  for (fw::TreeItem at = item; at && control_.GetParent(at); at = control_.GetParent(at)) {
    std::string name = control_.GetText(at);
    if (!path.empty() && !name.ends_with('\\')) name.push_back('\\');
    path.insert(0, name);
  }
  return path;
}

bool CDirectoryTree::IsRoot(fw::TreeItem item) const { return control_.GetData(item) == kRootData; }

void CDirectoryTree::OnItemExpanded(fw::TreeItem item, bool expanded) {
  // The root is never read again, so its children come only from InitTree.
  if (!expanded || IsRoot(item)) return;
  // Deleting first drops the placeholder and any stale children before the folder is listed again.
  DeleteChildren(item);
  FillChildren(item, GetItemPath(item));
}

void CDirectoryTree::OnSelectionChanged(fw::TreeItem now, fw::TreeItem /*before*/) {
  selectedPath = (!now || IsRoot(now)) ? std::string() : GetItemPath(now);
}

}  // namespace tallow
