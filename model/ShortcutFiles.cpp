#include "model/ShortcutFiles.h"

#include <sys/stat.h>
#include <unistd.h>

#include "platform/DevicePath.h"

namespace tallow {

namespace {

// Whether any entry, a dangling symbolic link included, has this path.
bool EntryExists(std::string_view devicePath) {
  struct stat info {};
  return lstat(platform::ToNativePath(devicePath).c_str(), &info) == 0;
}

// The shell's display name of a device path: its last component.
std::string DisplayName(std::string_view devicePath) {
  while (!devicePath.empty() && devicePath.back() == '\\') devicePath.remove_suffix(1);
  const size_t slash = devicePath.find_last_of('\\');
  return std::string(slash == std::string_view::npos ? devicePath : devicePath.substr(slash + 1));
}

}  // namespace

std::string ShortcutFileName(std::string_view displayName) {
  const size_t dot = displayName.find_last_of('.');
  if (dot != std::string_view::npos) displayName = displayName.substr(0, dot);
  return std::string(displayName) + ".lnk";
}

std::string FreeShortcutPath(std::string_view folder, std::string_view fileName) {
  const std::string prefix = std::string(folder) + "\\Shortcut ";
  std::string candidate = prefix + "to " + std::string(fileName);
  for (int n = 1; EntryExists(candidate); ++n) {
    candidate = prefix + std::to_string(n) + " to " + std::string(fileName);
  }
  return candidate;
}

int createShortcuts(const Clipboard& clipboard, std::string_view folder) {
  int made = 0;
  for (std::size_t i = 0; i < clipboard.count(); ++i) {
    const ItemKind kind = WithoutRoot(clipboard.kind(i));
    if (kind != kLocalFile && kind != kLocalFolder) continue;
    const std::string& target = clipboard.path(i);
    const std::string link = FreeShortcutPath(folder, ShortcutFileName(DisplayName(target)));
    // The link holds the target's own path, so the desktop follows it too.
    if (symlink(platform::ToNativePath(target).c_str(), platform::ToNativePath(link).c_str()) == 0) {
      ++made;
    }
  }
  return made;
}

}  // namespace tallow
