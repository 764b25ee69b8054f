#pragma once
// The three times of a file, in 64-bit seconds since 1970-01-01 UTC.
#include <cstdint>
#include <optional>
#include <string_view>

namespace platform {

struct FileTimes {
  int64_t creation = 0;    // birth time; the last write time where the file system keeps none
  int64_t lastAccess = 0;  // atime
  int64_t lastWrite = 0;   // mtime
};

// The times of the entry at a device path (a symbolic link's own times);
// nothing when it does not exist.
std::optional<FileTimes> GetFileTimes(std::string_view devicePath);

// Sets the last-access and/or last-write time; a time left out stays as it
// is. Linux keeps no settable creation time, so there is none to set.
bool SetFileTimes(std::string_view devicePath, std::optional<int64_t> lastAccess,
                  std::optional<int64_t> lastWrite);

}  // namespace platform
