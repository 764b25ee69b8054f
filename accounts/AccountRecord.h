#pragma once
// One record of the account store "list.jad", exactly 612 bytes:
//
//   offset  size  field
//        0     4  deleted flag, 32-bit little-endian: 0 live, 1 deleted
//        4   256  account key, zero-padded
//      260    64  user name, zero-padded
//      324    32  password or ask marker, zero-padded
//      356   256  reserved, written as zeros, never read
//
// Text goes in as its UTF-8 bytes and is cut (never inside a character) so
// that every field keeps at least one terminating zero. The whole record,
// flag included, is scrambled on its own with the same key stream every
// time, so any record can be read without the others.
#include <array>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

namespace tallow {

inline constexpr size_t kAccountRecordSize = 612;
inline constexpr size_t kKeyFieldOffset = 4;
inline constexpr size_t kKeyFieldSize = 256;
inline constexpr size_t kUserFieldOffset = 260;
inline constexpr size_t kUserFieldSize = 64;
inline constexpr size_t kPasswordFieldOffset = 324;
inline constexpr size_t kPasswordFieldSize = 32;

// The key stream: it starts at the seed, rises by one a byte, and goes back
// to the seed when it reaches the bound.
inline constexpr uint8_t kRecordStreamSeed = 0x5C;
inline constexpr uint8_t kRecordStreamBound = 0xE7;

using RecordBytes = std::array<uint8_t, kAccountRecordSize>;

struct AccountRecord {
  std::string key;
  std::string userName;
  std::string password;

  bool operator==(const AccountRecord&) const = default;
};

// XORs the record with the key stream; doing it twice gives it back.
void ScrambleRecord(RecordBytes& bytes);

// The scrambled bytes of a record.
RecordBytes EncodeRecord(const AccountRecord& record, bool deleted);

// Reads scrambled bytes. `live` is false for a record whose flag is not 0.
AccountRecord DecodeRecord(const RecordBytes& scrambled, bool& live);

// The first bytes of `text` that fit in a field of `fieldSize` bytes with a
// terminating zero, never ending inside a UTF-8 character.
std::string_view FitToField(std::string_view text, size_t fieldSize);

}  // namespace tallow
