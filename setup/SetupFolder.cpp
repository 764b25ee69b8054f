/*
 * Cuts the program path after its last "/", so "/setup" gives "/" and "setup" gives "". Only "/"
 * counts as a separator.
 */
#include "setup/SetupFolder.h"

#include "platform/Process.h"

namespace setup {

std::string SetupFolderOf(std::string_view programPath) {
  const std::size_t slash = programPath.rfind('/');
  if (slash == std::string_view::npos) return {};
  return std::string(programPath.substr(0, slash + 1));
}

std::string RunningSetupFolder() { return SetupFolderOf(platform::RunningProgramPath()); }

}  // namespace setup
