#pragma once
// The target of a shell shortcut. On this system a shortcut is a symbolic
// link; its target is read with readlink, never followed further.
#include <optional>
#include <string>
#include <string_view>

namespace platform {

// The device path ("\Documents\notes.txt") that the shortcut at `devicePath`
// points to. A relative target counts from the link's own folder. Nothing
// when the entry is no symbolic link, cannot be read, or points outside the
// device root (the explorer could not show it).
std::optional<std::string> ShortcutTarget(std::string_view devicePath);

}  // namespace platform
