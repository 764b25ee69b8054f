#pragma once
// The byte layout of transaction and job files. Integers are little-endian;
// texts are stored as a u32 byte count followed by UTF-16LE units. Files
// written by any earlier Tallow must keep reading back, so nothing here may
// change its layout.
//
//   header (813 bytes)  "BRNDL TX" (plain), server (fixed), user name (fixed,
//                       scrambled), password (fixed, scrambled), flags u8,
//                       3 x u32 reserved
//   record              first path, second path, flags u8, reserved u32,
//                       kind u32, size u32, status u32
#include <cstdint>
#include <string>
#include <string_view>

#include "model/TransactionRecord.h"

namespace tallow::txformat {

inline constexpr std::string_view kSignature = "BRNDL TX";
inline constexpr size_t kFixedUnits = 128;  // a fixed text field always holds this many units
inline constexpr uint32_t kFixedBytes = 2 * kFixedUnits;
inline constexpr uint32_t kSignatureBytes = 2 * kSignature.size();
inline constexpr uint64_t kHeaderSize = 813;
// A record ends with flags u8, reserved u32, kind u32, size u32, status u32.
inline constexpr size_t kRecordTailSize = 17;
inline constexpr uint64_t kSizeFromRecordEnd = 8;
inline constexpr uint64_t kStatusFromRecordEnd = 4;

enum class TextField { Plain, Fixed, FixedScrambled };

// The fixed part that ends every record, as stored.
struct RecordTail {
  RecordFlags flags = 0;
  uint32_t reserved = 0;
  uint32_t kind = 0;
  uint32_t size = 0;
  uint32_t status = 0;
};
RecordTail DecodeRecordTail(const char* bytes);  // kRecordTailSize bytes

// What a record read from a file is:
//  - EndMarker: wholly the end marker a transaction run appends: both paths
//    empty (byte count 0), flags 0x50, kind 0xFF, reserved, size and status 0.
//    Only such a record may make opening cut the file.
//  - Entry: any other record whose fields hold what this format can hold:
//    each path a whole number of units, a kind and a status we know, only our
//    flags, and neither the end flag 0x10 nor kind 0xFF.
//  - Damaged: anything else. Tallow writes nothing else, so this is damage
//    (typically bytes read out of step after a damaged byte count), and
//    reading ends there.
enum class RecordShape { Damaged, Entry, EndMarker };
RecordShape ShapeOf(uint32_t firstCount, uint32_t secondCount, const RecordTail& tail);

void AppendU32(std::string& out, uint32_t value);
uint32_t ReadU32(const char* bytes);
// Sizes are 64-bit in memory; the 32-bit field holds them saturated.
uint32_t SaturatedSize(uint64_t size);

// Appends a text field: byte count, then the units. A fixed field is cut to its
// first 128 units (never between the two halves of a surrogate pair) and padded
// with zero units; scrambling masks the text's units, not the padding.
void AppendText(std::string& out, std::string_view text, TextField field);
// The text of a field's unit bytes (an odd last byte is ignored). Zero units
// are padding wherever they stand and are dropped.
std::string DecodeText(std::string_view unitBytes, TextField field);

std::string EncodeHeader(const TransactionHeader& header);
// A new record always has reserved 0 and status 0.
std::string EncodeRecord(RecordKind kind, std::string_view firstPath, std::string_view secondPath,
                         uint64_t size, RecordFlags flags);

}  // namespace tallow::txformat
