#pragma once
// File and folder operations on device paths. Each returns false (or -1) on
// failure and leaves the reason in LastError().
#include <cstdint>
#include <string_view>

namespace platform {

// Deletes a file (or a symbolic link). Fails for a folder, and for a file
// whose read-only attribute is set: a read-only file is protected.
bool DeleteFile(std::string_view devicePath);

// Moves or renames a file or folder. Never replaces an existing destination.
bool MoveFile(std::string_view fromDevicePath, std::string_view toDevicePath);

// Creates one folder; its parent must exist. Fails when the name exists.
bool CreateFolder(std::string_view devicePath);

// Removes an empty folder. Fails when its read-only attribute is set.
bool RemoveFolder(std::string_view devicePath);

// Whether an entry of any kind (a dangling symbolic link too) has this name.
bool PathExists(std::string_view devicePath);
// Whether this is a folder (a symbolic link to one is not).
bool FolderExists(std::string_view devicePath);

// Size in bytes of a file that can be opened for reading; -1 otherwise
// (also for a folder).
int64_t FileSize(std::string_view devicePath);

// Whether both paths name the same existing file (the same inode).
bool SameFile(std::string_view firstDevicePath, std::string_view secondDevicePath);

}  // namespace platform
