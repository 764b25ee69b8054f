/*
 * Turns the system-style filter string into pairs of a description and its patterns, and adds a
 * default extension to a file name that has none.
 */
#include "fw/FileDialog.h"

namespace fw {
namespace {

// Keeps empty pieces: "a||" splits into "a", "", "". ParseFilter relies on this to find the empty
// description of the end marker.
std::vector<std::string> Split(const std::string& text, char separator) {
  std::vector<std::string> parts;
  std::string current;
  for (char c : text) {
    if (c == separator) {
      parts.push_back(current);
      current.clear();
    } else {
      current += c;
    }
  }
  parts.push_back(current);
  return parts;
}

}  // namespace

std::vector<FileFilter> ParseFilter(const std::string& filter) {
  std::vector<FileFilter> filters;
  const std::vector<std::string> parts = Split(filter, '|');
  // Pairs until the first empty description (the "||" end marker).
  for (std::size_t i = 0; i + 1 < parts.size(); i += 2) {
    if (parts[i].empty()) break;
    FileFilter f{parts[i], {}};
    for (const std::string& pattern : Split(parts[i + 1], ';'))
      if (!pattern.empty()) f.patterns.push_back(pattern);
    filters.push_back(std::move(f));
  }
  return filters;
}

std::string WithDefaultExtension(const std::string& name, const std::string& extension) {
  if (extension.empty() || name.empty()) return name;
  const std::size_t slash = name.find_last_of("\\/");
  const std::size_t dot = name.rfind('.');
  // A dot counts as an extension only when it comes after the last slash or backslash: "a.b" stays
  // as it is, while "dir.d/file" gets the extension.
  if (dot != std::string::npos && (slash == std::string::npos || dot > slash)) return name;
  return name + "." + extension;
}

}  // namespace fw
