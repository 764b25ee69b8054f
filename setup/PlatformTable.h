#pragma once
// The handheld platforms setup knows, and which of them the distribution
// folder holds an installer for.
#include <string>
#include <string_view>
#include <vector>

namespace setup {

struct Platform {
  std::string displayName;  // shown in the platform list, "Pocket PC"
  std::string subFolder;    // its folder below the setup folder, "PocketPC"

  bool operator==(const Platform&) const = default;
};

// Two ";"-separated lists read in step, pair by pair, in their order. Each
// list ends at its "END" token or at the end of its text, and the pairs end
// with the shorter list; a pair with an empty name is left out.
std::vector<Platform> ParsePlatformLists(std::string_view displayNames,
                                         std::string_view subFolders);

// The table from the string table: every platform setup knows.
std::vector<Platform> KnownPlatforms();

// The known platforms whose sub-folder exists in `setupFolder`, in table order.
std::vector<Platform> OfferedPlatforms(const std::string& setupFolder);

// The installer of a platform: the file "setup.exe" in its sub-folder.
std::string InstallerPath(const std::string& setupFolder, const std::string& subFolder);

}  // namespace setup
