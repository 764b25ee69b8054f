/*
 * Walks local folder trees through the platform's find enumeration. CollectFolders fills the
 * shared `folders` list depth first with one folder enumeration open at a time; TreeSize and
 * ExpandLocalCopy clear that list, run CollectFolders and then visit each collected folder.
 * SetCopyRoots must run before ExpandLocalCopy, which turns the tree below sourceRoot into folders
 * under destRoot and one job record per file.
 */
#include "model/LocalTreeWalker.h"

#include <algorithm>

#include "app/StringTable.h"
#include "fw/Backend.h"
#include "model/TransactionFile.h"
#include "platform/FileAttributes.h"
#include "platform/FileFind.h"
#include "platform/FileOps.h"

namespace tallow {
namespace {

constexpr uint32_t kRomAttributes =
    platform::kAttributeInRom | platform::kAttributeRomStaticRef | platform::kAttributeRomModule;

std::string WithSeparator(std::string_view path) {
  std::string result(path);
  if (!result.ends_with('\\')) result.push_back('\\');
  return result;
}

std::string_view WithoutTrailingSeparators(std::string_view path) {
  while (path.ends_with('\\')) path.remove_suffix(1);
  return path;
}

bool IsFolder(const platform::FindRecord& entry) {
  return (entry.attributes & platform::kAttributeDirectory) != 0;
}

// Calls `visit` for every entry of the folder; the enumeration is closed when
// this returns.
template <typename Visit>
void ForEachEntry(std::string_view folder, Visit visit) {
  platform::FileFinder finder(WithSeparator(folder) + "*.*");
  platform::FindRecord entry;
  while (finder.Next(entry)) {
    // Entries with an empty name are passed over.
    if (entry.name.empty()) continue;
    visit(entry);
  }
}

}  // namespace

void LocalTreeWalker::CollectFolders(std::string_view path) {
  // Depth first with a stack of folders still to visit; each folder's
  // enumeration is closed before its subfolders are read, so a deep tree
  // never holds one open folder per level.
  std::vector<std::string> pending{WithSeparator(path)};
  while (!pending.empty()) {
    std::string folder = std::move(pending.back());
    pending.pop_back();
    std::vector<std::string> subfolders;
    ForEachEntry(folder, [&](const platform::FindRecord& entry) {
      // Each subfolder path keeps a trailing "\", so names can be appended directly.
      if (IsFolder(entry)) subfolders.push_back(folder + entry.name + "\\");
    });
    // Pushed in reverse so the first listed subfolder is popped first: subfolders A, B go on the
    // stack as B, A, and A with all of its tree is visited before B.
    std::move(subfolders.rbegin(), subfolders.rend(), std::back_inserter(pending));
    folders.push_back(std::move(folder));
  }
}

std::vector<LocalFileEntry> LocalTreeWalker::ListFiles(std::string_view path) {
  std::vector<LocalFileEntry> files;
  ForEachEntry(path, [&](const platform::FindRecord& entry) {
    if (!IsFolder(entry)) files.push_back({entry.name, entry.size});
  });
  return files;
}

uint64_t LocalTreeWalker::FolderFilesSize(std::string_view path) {
  uint64_t total = 0;
  ForEachEntry(path, [&](const platform::FindRecord& entry) {
    if ((entry.attributes & (platform::kAttributeDirectory | kRomAttributes)) == 0) {
      total += entry.size;
    }
  });
  return total;
}

uint64_t LocalTreeWalker::TreeSize(std::string_view path) {
  // Cleared before and after, so the walk starts empty and leaves nothing behind in `folders`.
  folders.clear();
  CollectFolders(path);
  uint64_t total = 0;
  for (const std::string& folder : folders) total += FolderFilesSize(folder);
  folders.clear();
  return total;
}

void LocalTreeWalker::SetCopyRoots(std::string_view source, std::string_view destinationFolder) {
  sourceRoot = source;
  // "a\b\" names the same folder as "a\b": its copy is "b" below the destination.
  const std::string_view trimmed = WithoutTrailingSeparators(source);
  std::string component;
  if (const size_t sep = trimmed.rfind('\\'); sep != std::string_view::npos) {
    // Keeps the separator: "a\b\" is trimmed to "a\b" and gives "\b", so destination "c\" becomes
    // "c\b".
    component = trimmed.substr(sep);
  } else if (destinationFolder.empty()) {
    // A bare name copied into no destination folder is the name itself: "b" gives "b".
    component = trimmed;
  } else {
    component = "\\" + std::string(trimmed);
  }
  destRoot = WithoutTrailingSeparators(destinationFolder);
  destRoot += component;
  // A source like "\b" with an empty destination gives "\b"; the leading "\" is removed to give
  // "b".
  if (destRoot.starts_with('\\')) destRoot.erase(0, 1);
}

bool LocalTreeWalker::ExpandLocalCopy(TransactionFile& jobFile, bool cut, bool onlyIfNewer) {
  RecordFlags flags = 0;
  if (cut) flags |= kRemoveSource;
  if (onlyIfNewer) flags |= kOnlyIfNewer;

  folders.clear();
  CollectFolders(sourceRoot);
  // Every collected folder begins with this text; the rest is its place in the tree.
  const std::string rootPrefix = WithSeparator(WithoutTrailingSeparators(sourceRoot));
  bool written = true;
  for (const std::string& folder : folders) {
    const std::string_view relative = WithoutTrailingSeparators(
        std::string_view(folder).substr(std::min(rootPrefix.size(), folder.size())));
    std::string destination = destRoot;
    if (!relative.empty()) (destination += '\\') += relative;

    // The folder is created only when nothing exists at its path; on failure its files are
    // skipped, but its subfolders are still tried.
    if (!LocalFileExists(destination) && !platform::CreateFolder(destination)) {
      fw::ShowMessage(LoadResString(IDS_CAN_NOT_CREATE_DIRECTORY) + destination,
                      LoadResString(IDS_ERROR), fw::Icon::None);
      continue;
    }
    for (const LocalFileEntry& file : ListFiles(folder)) {
      if (!jobFile.writeRecord(RecordKind::LocalCopy, folder + file.name,
                               destination + "\\" + file.name, 0, flags)) {
        written = false;
        // A failed write stops this folder, and the check below stops the whole walk.
        break;
      }
    }
    if (!written) break;
  }
  folders.clear();
  return written;
}

bool LocalTreeWalker::LocalFileExists(std::string_view path) {
  return platform::FindEntry(path).has_value();
}

}  // namespace tallow
