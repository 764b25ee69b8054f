#pragma once
// Walking a folder listing as the file list does: every entry line's name,
// folder flag, size and time, with the SIZE queries the parser sent counted.
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "model/ListingParser.h"

namespace tallow::test {

// Passes SIZE queries on to the server and counts them.
class CountedSizes : public RemoteSizeSource {
 public:
  explicit CountedSizes(RemoteSizeSource& server) : server_(server) {}
  int64_t QueryRemoteSize(const std::string& remotePath) override {
    ++queries;
    return server_.QueryRemoteSize(remotePath);
  }
  int queries = 0;

 private:
  RemoteSizeSource& server_;
};

struct ListedEntry {
  std::string line;
  std::string name;
  bool folder = false;
  int64_t size = -1;  // files only
  int64_t time = 0;
};

// The entries of the listing of `folder` ("/pub"), as a new listing.
inline std::vector<ListedEntry> WalkListing(std::string_view listing, const std::string& folder,
                                            ListingParser& parser, RemoteSizeSource& sizes) {
  parser.BeginListing();
  std::vector<ListedEntry> entries;
  for (std::string_view line : ListingLines(listing)) {
    if (!IsEntryLine(line)) continue;
    ListedEntry entry{std::string(line), GetLineName(line), IsFolderLine(line)};
    if (!IsUsableListingName(entry.name)) continue;
    if (entry.folder) {
      entry.time = parser.GetLineTime(line);
    } else {
      const SizeAndTime st = parser.GetLineSize(folder + "/" + entry.name, line, sizes);
      entry.size = st.size;
      entry.time = st.time;
    }
    entries.push_back(std::move(entry));
  }
  return entries;
}

}  // namespace tallow::test
