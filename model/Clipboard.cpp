/*
 * Keeps clipboard entries in three parallel vectors, which are always grown and cleared together
 * so one index names one entry.
 */
#include "model/Clipboard.h"

namespace tallow {

bool Clipboard::add(std::string_view name, std::string_view path, ItemKind kind) {
  if (path.starts_with('\\')) path.remove_prefix(1);
  for (std::size_t i = 0; i < paths_.size(); ++i) {
    // Duplicates are found by a linear scan over every held entry.
    if (kinds_[i] == kind && paths_[i] == path && names_[i] == name) return false;
  }
  paths_.emplace_back(path);
  names_.emplace_back(name);
  kinds_.push_back(kind);
  return true;
}

void Clipboard::clear() {
  paths_.clear();
  names_.clear();
  kinds_.clear();
}

}  // namespace tallow
