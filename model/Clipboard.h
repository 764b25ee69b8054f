#pragma once
// The program's own clipboard: the local and FTP items picked for the next
// file operation (references by path and kind, never file contents), and the
// two options of the job they will become. One lives for the whole program;
// the paste, the deletion, the shortcuts and the transactions all read it.
#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

#include "app/ItemKind.h"

namespace tallow {

class Clipboard {
 public:
  // Appends an item. A leading "\" of a non-empty path is dropped first (local
  // paths are kept without it). Returns false and changes nothing when an
  // entry with the same name, path and kind is already held. The empty path
  // stands for the root of its side.
  bool add(std::string_view name, std::string_view path, ItemKind kind);
  void clear();
  bool isEmpty() const { return paths_.empty(); }
  std::size_t count() const { return paths_.size(); }

  // Entry `index` (0 <= index < count()).
  const std::string& path(std::size_t index) const { return paths_.at(index); }
  const std::string& name(std::size_t index) const { return names_.at(index); }
  ItemKind kind(std::size_t index) const { return kinds_.at(index); }

  // Set by Cut, cleared by Copy and Delete: a paste removes each source file
  // after its copy.
  bool cutMode = false;
  // "Only If Newer", taken again at paste time: existing destinations are
  // replaced only by newer sources.
  bool onlyIfNewer = false;

 private:
  // Parallel lists, one index per entry; always of equal length.
  std::vector<std::string> paths_;
  std::vector<std::string> names_;
  std::vector<ItemKind> kinds_;
};

}  // namespace tallow
