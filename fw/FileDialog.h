#pragma once
// The open and save file dialogs. Filters use the system's own strings:
// "Transaction Files (*.ftx)|*.ftx|All Files (*.*)|*.*||" - pairs of a
// description and ";"-separated patterns, each followed by "|", the whole list
// ended by an extra "|".
#include <string>
#include <vector>

namespace fw {

struct FileDialogRequest {
  bool save = false;
  std::string caption;
  std::string filter;
  std::string folder;    // initial folder, device form ("\My Documents"); empty: the current one
  std::string fileName;  // proposed name
  std::string defaultExtension;  // added to a typed name without one (save dialogs), e.g. "ftx"
};

struct FileFilter {
  std::string description;
  std::vector<std::string> patterns;
  friend bool operator==(const FileFilter&, const FileFilter&) = default;
};

std::vector<FileFilter> ParseFilter(const std::string& filter);

// `name` with ".ext" added when it has no extension of its own.
std::string WithDefaultExtension(const std::string& name, const std::string& extension);

}  // namespace fw
