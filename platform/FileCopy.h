#pragma once
// The platform's file copy.
#include <string_view>

namespace platform {

// Copies a file's contents, its attributes (read-only and the stored flags)
// and its last write time. An existing destination is replaced only when
// `overwrite` is set, and never when it is read-only or the source itself.
// A copy that fails part-way leaves no destination behind. On failure the
// reason is in LastError().
bool CopyFile(std::string_view fromDevicePath, std::string_view toDevicePath, bool overwrite);

}  // namespace platform
