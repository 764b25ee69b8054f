/*
 * Turns transaction headers and job records into their stored bytes and judges records read back.
 * Integers go out least significant byte first. Texts are converted from UTF-8 to UTF-16 and
 * written as a byte count followed by little-endian units; fixed fields are cut or zero-padded to
 * 128 units and may be masked. EncodeHeader and EncodeRecord build whole blocks from AppendText
 * and AppendU32, while reading goes the other way through ReadU32, DecodeRecordTail, DecodeText
 * and ShapeOf, which sorts a tail into end marker, entry or damage.
 */
#include "model/TransactionFileCodec.h"

#include <algorithm>

#include "app/TextMask.h"
#include "platform/Utf16.h"

namespace tallow::txformat {
namespace {

bool IsHighSurrogate(char16_t unit) { return unit >= 0xD800 && unit <= 0xDBFF; }

// Low byte first: unit 0x00E9 becomes the bytes E9 00.
void AppendU16(std::string& out, char16_t unit) {
  out.push_back(static_cast<char>(unit & 0xFF));
  out.push_back(static_cast<char>(unit >> 8));
}

}  // namespace

// Four bytes, least significant first: 0x12345678 appends 78 56 34 12.
void AppendU32(std::string& out, uint32_t value) {
  for (int shift = 0; shift < 32; shift += 8) out.push_back(static_cast<char>(value >> shift));
}

uint32_t ReadU32(const char* bytes) {
  uint32_t value = 0;
  // Walks from the last byte down so the first byte ends up lowest, undoing AppendU32; the caller
  // must supply four readable bytes.
  for (int i = 3; i >= 0; --i) value = (value << 8) | static_cast<uint8_t>(bytes[i]);
  return value;
}

uint32_t SaturatedSize(uint64_t size) {
  // Sizes up to 0xFFFFFFFF are kept exact; a size of 5 GiB is stored as 0xFFFFFFFF.
  return static_cast<uint32_t>(std::min<uint64_t>(size, UINT32_MAX));
}

void AppendText(std::string& out, std::string_view text, TextField field) {
  std::u16string units = platform::Utf8ToUtf16(text);
  const bool fixed = field != TextField::Plain;
  // Example: 130 units are cut to 128, but if the unit at index 127 is a high surrogate only 127
  // are kept so its pair is not split.
  if (fixed && units.size() > kFixedUnits) {
    size_t keep = kFixedUnits;
    // Half a surrogate pair would read back as a replacement character.
    if (IsHighSurrogate(units[keep - 1])) --keep;
    units.resize(keep);
  }
  // Masking happens before padding is added, so the padding is written as zero units.
  if (field == TextField::FixedScrambled) units = MaskUnits(units);
  // A fixed field's count is 256 bytes whatever the text's length; a plain field's is twice its
  // units, so the 8-unit signature gives 16.
  const size_t written = fixed ? kFixedUnits : units.size();
  AppendU32(out, static_cast<uint32_t>(written * 2));
  for (char16_t unit : units) AppendU16(out, unit);
  for (size_t i = units.size(); i < written; ++i) AppendU16(out, 0);
}

std::string DecodeText(std::string_view unitBytes, TextField field) {
  std::u16string units;
  units.reserve(unitBytes.size() / 2);
  // Pairs bytes low first; the condition i + 1 < size leaves an odd final byte unread.
  for (size_t i = 0; i + 1 < unitBytes.size(); i += 2) {
    const auto unit = static_cast<char16_t>(static_cast<uint8_t>(unitBytes[i]) |
                                            static_cast<uint8_t>(unitBytes[i + 1]) << 8);
    // Zero units are dropped before unmasking, so padding does not reach MaskUnits.
    if (unit != 0) units.push_back(unit);
  }
  if (field == TextField::FixedScrambled) units = MaskUnits(units);
  return platform::Utf16ToUtf8(units);
}

// The parts add up to kHeaderSize: 4 + 16 for the signature, 3 × (4 + 256) for the fixed fields, 1
// flag byte and 12 reserved bytes, 813 in all.
std::string EncodeHeader(const TransactionHeader& header) {
  std::string out;
  out.reserve(kHeaderSize);
  AppendText(out, kSignature, TextField::Plain);
  AppendText(out, header.server, TextField::Fixed);
  AppendText(out, header.user, TextField::FixedScrambled);
  AppendText(out, header.password, TextField::FixedScrambled);
  out.push_back(static_cast<char>(header.flags));
  for (int i = 0; i < 3; ++i) AppendU32(out, 0);
  return out;
}

// Reads the 17-byte tail in stored order: flags at offset 0, then reserved, kind, size and status
// at offsets 1, 5, 9 and 13.
RecordTail DecodeRecordTail(const char* bytes) {
  return {static_cast<RecordFlags>(bytes[0]), ReadU32(bytes + 1), ReadU32(bytes + 5),
          ReadU32(bytes + 9), ReadU32(bytes + 13)};
}

RecordShape ShapeOf(uint32_t firstCount, uint32_t secondCount, const RecordTail& tail) {
  constexpr auto kEndMarkerKind = static_cast<uint32_t>(RecordKind::EndMarker);
  // Every field must match exactly; a tail with flags 0x50 but a nonzero size is no marker, and
  // since 0x10 lies outside the entry flags it falls to Damaged below.
  if (firstCount == 0 && secondCount == 0 && tail.flags == kEndMarkerFlags && tail.reserved == 0 &&
      tail.kind == kEndMarkerKind && tail.size == 0 &&
      tail.status == static_cast<uint32_t>(RecordStatus::NotProcessed)) {
    return RecordShape::EndMarker;
  }
  constexpr RecordFlags kEntryFlags = kRemoveSource | kOnlyIfNewer | kSchemeName | kScheme;
  const bool wholeUnits = firstCount % 2 == 0 && secondCount % 2 == 0;
  const bool knownKind = tail.kind == static_cast<uint32_t>(RecordKind::LocalCopy) ||
                         tail.kind == static_cast<uint32_t>(RecordKind::Upload) ||
                         tail.kind == static_cast<uint32_t>(RecordKind::Download) ||
                         tail.kind == static_cast<uint32_t>(RecordKind::FtpToFtp);
  // Relies on the statuses being numbered 0 to 6 with Skipped last.
  const bool knownStatus = tail.status <= static_cast<uint32_t>(RecordStatus::Skipped);
  return wholeUnits && knownKind && knownStatus && (tail.flags & ~kEntryFlags) == 0
             ? RecordShape::Entry
             : RecordShape::Damaged;
}

// The paths are plain fields, so a record's length varies with them; its size ends up 8 bytes and
// its status 4 bytes before the record's end, where setSize and setStatus rewrite them.
std::string EncodeRecord(RecordKind kind, std::string_view firstPath, std::string_view secondPath,
                         uint64_t size, RecordFlags flags) {
  std::string out;
  AppendText(out, firstPath, TextField::Plain);
  AppendText(out, secondPath, TextField::Plain);
  out.push_back(static_cast<char>(flags));
  AppendU32(out, 0);
  AppendU32(out, static_cast<uint32_t>(kind));
  AppendU32(out, SaturatedSize(size));
  AppendU32(out, static_cast<uint32_t>(RecordStatus::NotProcessed));
  return out;
}

}  // namespace tallow::txformat
