#pragma once
// What the file layer reads about one directory entry, without following a
// symbolic link: the shared ground of enumeration, attributes and file times.
#include <cstdint>
#include <optional>
#include <string>

#include "platform/FileTimes.h"

namespace platform {

struct NativeEntry {
  uint32_t mode = 0;  // st_mode: type and permission bits
  uint64_t size = 0;
  FileTimes times;

  bool IsDirectory() const;
  bool IsSymlink() const;
  bool IsRegular() const;
};

// The entry `path` relative to the open folder `dirFd` (AT_FDCWD for a full
// path). Leaves errno set and returns nothing when it cannot be read.
std::optional<NativeEntry> ReadNativeEntry(int dirFd, const char* path);

}  // namespace platform
