/*
 * Pairs the string table's platform names with their folders and keeps only the pairs whose folder
 * exists in the setup folder. KnownPlatforms parses the two lists with ParsePlatformLists, and
 * OfferedPlatforms filters what it returns. InstallerPath builds the path of the entry that was
 * chosen. Every path is plain concatenation, so the setup folder must end with "/".
 */
#include "setup/PlatformTable.h"

#include <filesystem>

#include "setup/SetupStrings.h"

namespace setup {
namespace {

constexpr std::string_view kEndToken = "END";

// The next token of a ";"-list, or false at the list's end.
bool NextToken(std::string_view& list, std::string_view& token) {
  if (list.empty()) return false;
  const std::size_t separator = list.find(';');
  token = list.substr(0, separator);
  // Without a ";" the whole rest of the list is the token and the list empties, so "a;" and "a"
  // both give one token, and the next call returns false.
  list.remove_prefix(separator == std::string_view::npos ? list.size() : separator + 1);
  return token != kEndToken;
}

bool IsFolder(const std::string& path) {
  std::error_code error;
  return std::filesystem::is_directory(path, error);
}

}  // namespace

std::vector<Platform> ParsePlatformLists(std::string_view displayNames,
                                         std::string_view subFolders) {
  std::vector<Platform> platforms;
  std::string_view name, folder;
  // The && stops at whichever list runs out first. A pair that is skipped has still used one token
  // of each list, so the two lists stay in step.
  while (NextToken(displayNames, name) && NextToken(subFolders, folder)) {
    if (name.empty() || folder.empty()) continue;
    platforms.push_back({std::string(name), std::string(folder)});
  }
  return platforms;
}

std::vector<Platform> KnownPlatforms() {
  return ParsePlatformLists(LoadSetupString(IDS_PLATFORM_NAMES),
                            LoadSetupString(IDS_PLATFORM_FOLDERS));
}

std::vector<Platform> OfferedPlatforms(const std::string& setupFolder) {
  std::vector<Platform> offered;
  for (Platform& platform : KnownPlatforms()) {
    if (IsFolder(setupFolder + platform.subFolder)) offered.push_back(std::move(platform));
  }
  return offered;
}

std::string InstallerPath(const std::string& setupFolder, const std::string& subFolder) {
  return setupFolder + subFolder + "/setup.exe";
}

}  // namespace setup
