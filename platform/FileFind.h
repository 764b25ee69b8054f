#pragma once
// File enumeration over device paths: the program's "find first / find next /
// find close". A pattern is a folder and a last component: with "*" or "?" in
// the last component every matching entry of the folder is returned ("*.*"
// gives all), without them the one entry of that exact path. Entries come in
// the order the file system gives them; "." and ".." are never returned.
// Symbolic links are reported as themselves (never as folders), so a walk
// never leaves the tree it was started on.
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "platform/FileTimes.h"

namespace platform {

struct FindRecord {
  std::string name;  // device form (NameFromNative)
  uint32_t attributes = 0;
  uint64_t size = 0;
  FileTimes times;
  // The entry is a symbolic link (its attributes and size are the link's own).
  bool symbolicLink = false;
};

class FileFinder {
 public:
  // Starts the search; a folder that cannot be read simply yields nothing.
  explicit FileFinder(std::string_view devicePattern);
  ~FileFinder();
  FileFinder(const FileFinder&) = delete;
  FileFinder& operator=(const FileFinder&) = delete;

  // The next entry, or false when there are no more.
  bool Next(FindRecord& record);

 private:
  struct State;
  std::unique_ptr<State> state_;
};

// The entry of an exact device path (no wild cards), if there is one.
std::optional<FindRecord> FindEntry(std::string_view devicePath);

}  // namespace platform
