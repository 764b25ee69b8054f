#pragma once
// Which server files exist, answered from their folders' listings, each
// folder listed (cached or fetched) and read once. The existing-destination
// check asks this for every upload record; asking the remote model file by
// file would read a folder's whole listing again for each of its files.
#include <map>
#include <set>
#include <string>
#include <string_view>

namespace tallow {

class RemoteDirectory;

class RemoteFileIndex {
 public:
  explicit RemoteFileIndex(RemoteDirectory& directory) : directory_(directory) {}

  // Whether the listing of the file's folder shows a file (not a folder) of
  // exactly this name ("/" separators; letter case matters).
  bool FileExists(std::string_view path);

 private:
  RemoteDirectory& directory_;
  std::map<std::string, std::set<std::string>, std::less<>> files_;  // by folder
};

}  // namespace tallow
