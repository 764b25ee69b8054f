#include "platform/DataFolder.h"

#include <fcntl.h>
#include <glib.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>

namespace platform {
namespace {

// Read the environment on every call (GLib caches its own answers, which tests
// that point XDG_* at temporary folders must not see).
std::string XdgFolder(const char* variable, const char* fallbackBelowHome) {
  const char* value = std::getenv(variable);
  if (value != nullptr && value[0] == '/') return value;
  const char* home = std::getenv("HOME");
  std::string base = (home != nullptr && *home != '\0') ? home : g_get_home_dir();
  return base + "/" + fallbackBelowHome;
}

}  // namespace

std::string ConfigFolder() { return XdgFolder("XDG_CONFIG_HOME", ".config") + "/tallow"; }

std::string DataFolder() {
  std::string folder = XdgFolder("XDG_DATA_HOME", ".local/share") + "/tallow";
  g_mkdir_with_parents(folder.c_str(), 0700);
  return folder;
}

bool CreatePrivateFile(const std::string& nativePath) {
  int fd = ::open(nativePath.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600);
  if (fd < 0) return false;
  ::fchmod(fd, 0600);
  ::close(fd);
  return true;
}

}  // namespace platform
