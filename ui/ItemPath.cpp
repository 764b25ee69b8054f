/*
 * String helpers for backslash-separated paths used by the tree and the list: build a path from
 * tree item texts, join and split components, and compare two folder paths while ignoring one
 * leading and one trailing separator.
 */
#include "ui/ItemPath.h"

namespace tallow {

std::string TreeItemPath(const std::vector<std::string>& textsTopDown) {
  if (textsTopDown.size() < 2) return {};
  std::string path;
  for (const std::string& text : textsTopDown) {
    // Example: {"My Computer", "C:\", "Windows"} builds "My Computer\C:\Windows", with no second
    // "\" after "C:\". The next step then drops "My Computer\".
    if (!path.empty() && path.back() != '\\') path += '\\';
    path += text;
  }
  const auto first = path.find('\\');
  // The first text is dropped only when the first "\" is past index 1, so a path that starts with
  // "\" or with a one-character text keeps it.
  if (first != std::string::npos && first > 1) path.erase(0, first + 1);
  return path;
}

std::string JoinPathParts(const std::vector<std::string>& parts) {
  std::string path;
  for (const std::string& part : parts) path += part + '\\';
  return path;
}

std::vector<std::string> SplitPathParts(std::string_view path) {
  std::vector<std::string> parts;
  std::size_t start = 0;
  for (;;) {
    const auto end = path.find('\\', start);
    if (end == std::string_view::npos) {
      // An empty path gives {""}, "\" gives {""} and "a\" gives {"a"}.
      if (start < path.size() || parts.empty()) parts.emplace_back(path.substr(start));
      return parts;
    }
    parts.emplace_back(path.substr(start, end - start));
    start = end + 1;
  }
}

bool SameFolderPath(std::string_view a, std::string_view b) {
  // Only one separator is trimmed at each end, so "\\Windows" still differs from "Windows".
  const auto trim = [](std::string_view p) {
    if (!p.empty() && p.front() == '\\') p.remove_prefix(1);
    if (!p.empty() && p.back() == '\\') p.remove_suffix(1);
    return p;
  };
  return trim(a) == trim(b);
}

}  // namespace tallow
