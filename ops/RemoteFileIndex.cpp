/*
 * Keeps one set of plain file names per folder in files_, filled from that folder's listing the
 * first time any of its files is asked about.
 */
#include "ops/RemoteFileIndex.h"

#include "model/ListingLines.h"
#include "model/ListingNames.h"
#include "model/PathUtils.h"
#include "model/RemoteDirectory.h"

namespace tallow {

bool RemoteFileIndex::FileExists(std::string_view path) {
  const RemotePathParts parts = SplitRemotePath(path);
  // A name that is not a usable listing name is absent without listing or caching its folder.
  if (!IsUsableListingName(parts.name)) return false;
  auto folder = files_.find(parts.folder);
  if (folder == files_.end()) {
    std::set<std::string> names;
    std::string listing;
    if (directory_.GetListing(parts.folder, listing) > 0) {
      for (std::string_view line : ListingLines(listing)) {
        if (IsEntryLine(line) && !IsFolderLine(line)) names.insert(GetLineName(line));
      }
    }
    // A failed or empty listing caches an empty set, so that folder is not listed again.
    folder = files_.emplace(parts.folder, std::move(names)).first;
  }
  return folder->second.count(parts.name) != 0;
}

}  // namespace tallow
