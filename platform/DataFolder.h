#pragma once
// Where the program keeps its own files under the XDG base folders.
#include <string>

namespace platform {

// $XDG_CONFIG_HOME/tallow (default ~/.config/tallow); not created here.
std::string ConfigFolder();

// $XDG_DATA_HOME/tallow (default ~/.local/share/tallow), created on first use:
// the account store, the virtual shortcuts file and the job file live here.
// The returned path has no trailing "/".
std::string DataFolder();

// Creates (or truncates) a file readable and writable by its owner only, for
// files that hold passwords. Returns false when it cannot be created.
bool CreatePrivateFile(const std::string& nativePath);

}  // namespace platform
