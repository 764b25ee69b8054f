/*
 * Reads a symbolic link's target once and resolves it textually against the link's folder. It
 * accepts the target only when it stays inside the device root, then maps it back to a device
 * path.
 */
#include "platform/ShortcutTarget.h"

#include <unistd.h>

#include <filesystem>
#include <vector>

#include "platform/DevicePath.h"

namespace platform {
namespace {

std::optional<std::string> ReadLink(const std::string& nativePath) {
  std::vector<char> buffer(256);
  for (;;) {
    const ssize_t length = ::readlink(nativePath.c_str(), buffer.data(), buffer.size());
    if (length < 0) return std::nullopt;
    // readlink neither terminates the text nor reports truncation; a result that fills the buffer
    // may be cut, so the buffer doubles and the read is repeated.
    if (static_cast<size_t>(length) < buffer.size()) return std::string(buffer.data(), length);
    buffer.resize(buffer.size() * 2);
  }
}

bool IsBelow(const std::string& path, const std::string& root) {
  if (root == "/") return true;
  // A plain prefix test is not enough: with root "/dev", "/device" matches the prefix but has 'i'
  // after it, not '/', so it is rejected.
  return path == root || (path.compare(0, root.size(), root) == 0 && path[root.size()] == '/');
}

}  // namespace

std::optional<std::string> ShortcutTarget(std::string_view devicePath) {
  const std::string link = ToNativePath(devicePath);
  const auto target = ReadLink(link);
  if (!target || target->empty()) return std::nullopt;
  std::filesystem::path resolved(*target);
  if (resolved.is_relative()) resolved = std::filesystem::path(link).parent_path() / resolved;
  // lexically_normal folds "." and ".." as text only, without following any further link.
  const std::string normal = resolved.lexically_normal().string();
  if (!IsBelow(normal, DeviceRoot())) return std::nullopt;
  return ToDevicePath(normal);
}

}  // namespace platform
