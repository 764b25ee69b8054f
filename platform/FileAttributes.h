#pragma once
// File attributes as the program knows them. Directory comes from the entry's
// type and read-only from the owner's write permission; hidden is also given
// by a leading "." in the name. Hidden, system, archive and temporary are kept
// in the extended attribute "user.tallow.attributes"; where the file system
// refuses extended attributes, those flags are dropped without an error.
#include <cstdint>
#include <string>
#include <string_view>

namespace platform {

inline constexpr uint32_t kAttributeReadOnly = 0x0001;
inline constexpr uint32_t kAttributeHidden = 0x0002;
inline constexpr uint32_t kAttributeSystem = 0x0004;
inline constexpr uint32_t kAttributeDirectory = 0x0010;
inline constexpr uint32_t kAttributeArchive = 0x0020;
inline constexpr uint32_t kAttributeNormal = 0x0080;  // alone: none of the others
inline constexpr uint32_t kAttributeTemporary = 0x0100;
// Device-ROM flags that callers test for; Linux files never carry them.
inline constexpr uint32_t kAttributeInRom = 0x0040;
inline constexpr uint32_t kAttributeRomStaticRef = 0x1000;
inline constexpr uint32_t kAttributeRomModule = 0x2000;

// The result of GetFileAttributes for an entry that does not exist.
inline constexpr uint32_t kInvalidAttributes = 0xFFFFFFFF;

// The attributes of the entry at a device path (a symbolic link's own, never
// its target's). A file with none of them gives kAttributeNormal.
uint32_t GetFileAttributes(std::string_view devicePath);

// Makes the entry's attributes `attributes` (kAttributeNormal clears them all;
// the directory flag is ignored). False when the entry does not exist or its
// permissions cannot be changed; refused extended attributes are not an error.
bool SetFileAttributes(std::string_view devicePath, uint32_t attributes);

// The attributes of an entry already read (used by the enumeration):
// `nativePath` names it, `mode` is its st_mode.
uint32_t NativeAttributes(const std::string& nativePath, uint32_t mode);

}  // namespace platform
