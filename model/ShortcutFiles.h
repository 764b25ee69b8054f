#pragma once
// "Paste Shortcuts": one shell shortcut per local file or folder on the
// clipboard, made in a local folder. A shell shortcut is a symbolic link
// named "Shortcut to <name>.lnk" ("Shortcut 1 to …", "Shortcut 2 to …" when
// that is taken), where <name> is the item's display name without its
// extension.
#include <string>
#include <string_view>

#include "model/Clipboard.h"

namespace tallow {

// "<display name without the text from its last dot>.lnk".
std::string ShortcutFileName(std::string_view displayName);

// The first free device path in `folder` for a shortcut file named
// `fileName`: "<folder>\Shortcut to <fileName>", then "<folder>\Shortcut 1
// to <fileName>", 2, 3, … An entry of any kind, a dangling link included,
// takes a name.
std::string FreeShortcutPath(std::string_view folder, std::string_view fileName);

// Makes the shortcuts of the clipboard's local entries in `folder`, in
// clipboard order; FTP entries are passed over. A shortcut that cannot be
// made is passed over too. Returns how many were made.
int createShortcuts(const Clipboard& clipboard, std::string_view folder);

}  // namespace tallow
