#pragma once
// The 16-bit code that every item of the views, the clipboard and the
// shortcuts carries.
#include <cstdint>

namespace tallow {

using ItemKind = uint16_t;

inline constexpr ItemKind kLocalFolder = 0x0100;
inline constexpr ItemKind kLocalFile = 0x1000;
inline constexpr ItemKind kFtpFolder = 0x0400;
inline constexpr ItemKind kFtpFile = 0x0800;
inline constexpr ItemKind kLocalShortcut = 0x4000;  // virtual shortcut to a local folder
inline constexpr ItemKind kFtpShortcut = 0x2000;    // virtual shortcut to an FTP folder
inline constexpr ItemKind kRootBit = 0x0001;        // on "My Computer" and "FTP"

// The kind without the root bit.
constexpr ItemKind WithoutRoot(ItemKind kind) { return static_cast<ItemKind>(kind & 0xFFFE); }
constexpr bool IsRoot(ItemKind kind) { return (kind & kRootBit) != 0; }
constexpr bool IsFolderKind(ItemKind kind) {
  return WithoutRoot(kind) == kLocalFolder || WithoutRoot(kind) == kFtpFolder;
}
constexpr bool IsLocalKind(ItemKind kind) {
  return WithoutRoot(kind) == kLocalFolder || kind == kLocalFile;
}

}  // namespace tallow
