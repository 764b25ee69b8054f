/*
 * Converts between device paths, which use "\" or "/" separators under a root of "\", and native
 * paths below DeviceRoot. ToNativePath applies "." and ".." first and then joins the names under
 * the root, turning kBackslashStandIn back into "\". ToDevicePath removes the root and joins the
 * names with "\", writing a native "\" as kBackslashStandIn so that it is not read as a separator.
 */
#include "platform/DevicePath.h"

#include <cstdlib>
#include <vector>

namespace platform {
namespace {

// U+F05C in UTF-8: the stand-in for a "\" that belongs to a Linux name.
constexpr std::string_view kBackslashStandIn = "\xEF\x81\x9C";

// Scanning goes on after each match, so replaced text is never searched again: "a\b\c" with "\"
// replaced by X gives "aXbXc".
std::string ReplaceAll(std::string_view text, std::string_view from, std::string_view to) {
  std::string out;
  out.reserve(text.size());
  size_t pos = 0;
  while (true) {
    size_t hit = text.find(from, pos);
    if (hit == std::string_view::npos) break;
    out.append(text.substr(pos, hit - pos));
    out.append(to);
    pos = hit + from.size();
  }
  out.append(text.substr(pos));
  return out;
}

// The components of a device path after "." and ".." are applied; ".." at the
// top stays at the top.
std::vector<std::string_view> ResolvedComponents(std::string_view devicePath) {
  std::vector<std::string_view> parts;
  size_t pos = 0;
  // The "<=" lets the last name after the final separator be read. Tracing "\a\..\b": "" is
  // skipped, "a" is pushed, ".." pops it and "b" is pushed, giving ["b"]. The views point into
  // devicePath.
  while (pos <= devicePath.size()) {
    size_t sep = devicePath.find_first_of("\\/", pos);
    if (sep == std::string_view::npos) sep = devicePath.size();
    std::string_view part = devicePath.substr(pos, sep - pos);
    if (part == "..") {
      if (!parts.empty()) parts.pop_back();
    } else if (!part.empty() && part != ".") {
      parts.push_back(part);
    }
    pos = sep + 1;
  }
  return parts;
}

}  // namespace

std::string DeviceRoot() {
  const char* env = std::getenv("TALLOW_DEVICE_ROOT");
  // An unset or empty variable means "/". Trailing slashes are trimmed but a lone "/" stays, so
  // "/srv/dev//" becomes "/srv/dev".
  if (env == nullptr || *env == '\0') return "/";
  std::string root = env;
  while (root.size() > 1 && root.back() == '/') root.pop_back();
  return root;
}

std::string NameFromNative(std::string_view nativeName) {
  return ReplaceAll(nativeName, "\\", kBackslashStandIn);
}

std::string NameToNative(std::string_view deviceName) {
  return ReplaceAll(deviceName, kBackslashStandIn, "\\");
}

std::string ToNativePath(std::string_view devicePath) {
  std::string out = DeviceRoot();
  for (std::string_view part : ResolvedComponents(devicePath)) {
    // Only a root of "/" already ends in a slash. With root "/srv", "\a\b" becomes "/srv/a/b".
    if (out.back() != '/') out.push_back('/');
    out.append(NameToNative(part));
  }
  return out;
}

bool IsDeviceRootPath(std::string_view devicePath) {
  // "", "\", "." and "\.." all resolve to no names and count as the root.
  return ResolvedComponents(devicePath).empty();
}

std::string ToDevicePath(std::string_view nativePath) {
  const std::string root = DeviceRoot();
  std::string_view rest = nativePath;
  // With root "/srv/dev", "/srv/devx" matches the prefix but has 'x' after it, so it is returned
  // unchanged, as is any path outside the root.
  if (root != "/") {
    if (rest.substr(0, root.size()) != root ||
        (rest.size() > root.size() && rest[root.size()] != '/')) {
      return std::string(nativePath);
    }
    rest.remove_prefix(root.size());
  }
  std::string out;
  size_t pos = 0;
  while (pos <= rest.size()) {
    size_t sep = rest.find('/', pos);
    if (sep == std::string_view::npos) sep = rest.size();
    std::string_view part = rest.substr(pos, sep - pos);
    if (!part.empty()) {
      out.push_back('\\');
      out.append(NameFromNative(part));
    }
    pos = sep + 1;
  }
  // A native path equal to the root leaves no names and becomes "\".
  return out.empty() ? std::string("\\") : out;
}

}  // namespace platform
