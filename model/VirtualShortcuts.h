#pragma once
// The virtual shortcuts: folders on the device or on an FTP server that the
// views show at the top level and open like folders, kept in "VShort.cfg" in
// the program's folder. The file is an archive (see ArchiveText.h): a u32
// count, then per shortcut its name, path, u16 kind, server, user and
// password, the password scrambled unit by unit with the text mask.
#include <string>
#include <string_view>
#include <vector>

#include "app/ItemKind.h"

namespace tallow {

struct VirtualShortcut {
  std::string name;      // shown text; the folder's full path until renamed
  std::string path;      // the folder's full path
  ItemKind kind = kLocalFolder;  // kLocalFolder or kFtpFolder
  std::string server;    // FTP only
  std::string user;      // FTP only
  std::string password;  // FTP only; may be the ask marker
};

inline constexpr const char* kVirtualShortcutsFileName = "VShort.cfg";

std::string EncodeVirtualShortcuts(const std::vector<VirtualShortcut>& shortcuts);
// The shortcuts of a file's bytes. A damaged or cut-off file gives the
// shortcuts that were whole before the damage.
std::vector<VirtualShortcut> DecodeVirtualShortcuts(std::string_view bytes);

// "VShort.cfg" in `folder` (a native path). A missing or unreadable file is
// an empty list, without a message.
std::vector<VirtualShortcut> LoadVirtualShortcuts(const std::string& folder);
// Writes the file anew (mode 0600: it holds passwords). The new content
// replaces the old one only once it is wholly written, so a failed save
// leaves the previous list in place. False when it could not be saved.
bool SaveVirtualShortcuts(const std::string& folder, const std::vector<VirtualShortcut>& shortcuts);

}  // namespace tallow
