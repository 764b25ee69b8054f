/*
 * Reads and writes length-prefixed text fields in little-endian bytes. The writer always emits the
 * wide form: byte 0xFF, marker 0xFFFE, a length, then one 16-bit UTF-16 unit per character. A
 * length is one byte below 0xFF; otherwise 0xFF and a 16-bit value, and 0xFFFF there escapes to a
 * 32-bit value. The reader accepts both the wide form and a narrow one, whose units are single
 * bytes. A failed read sets failed_, and every later read then returns nullopt.
 */
#include "model/ArchiveText.h"

#include "platform/Utf16.h"

namespace tallow {

void ArchiveWriter::U16(uint16_t value) {
  bytes_.push_back(static_cast<char>(value & 0xFF));
  bytes_.push_back(static_cast<char>(value >> 8));
}

void ArchiveWriter::U32(uint32_t value) {
  U16(static_cast<uint16_t>(value & 0xFFFF));
  U16(static_cast<uint16_t>(value >> 16));
}

void ArchiveWriter::Text(std::string_view utf8) { Units(platform::Utf8ToUtf16(utf8)); }

void ArchiveWriter::Units(std::u16string_view units) {
  bytes_.push_back(static_cast<char>(0xFF));
  U16(0xFFFE);
  const size_t length = units.size();
  // For example, 300 units are written as 0xFF, then 0x2C 0x01.
  if (length < 0xFF) {
    bytes_.push_back(static_cast<char>(length));
  } else if (length < 0xFFFE) {
    bytes_.push_back(static_cast<char>(0xFF));
    U16(static_cast<uint16_t>(length));
  } else {
    bytes_.push_back(static_cast<char>(0xFF));
    U16(0xFFFF);
    U32(static_cast<uint32_t>(length));
  }
  for (char16_t unit : units) U16(unit);
}

bool ArchiveReader::Take(size_t count, std::string_view& out) {
  // Comparing against the bytes left avoids overflowing position_ + count; once failed_ is set,
  // every later Take fails too.
  if (failed_ || bytes_.size() - position_ < count) {
    failed_ = true;
    return false;
  }
  out = bytes_.substr(position_, count);
  position_ += count;
  return true;
}

std::optional<uint8_t> ArchiveReader::Byte() {
  std::string_view taken;
  if (!Take(1, taken)) return std::nullopt;
  return static_cast<uint8_t>(taken[0]);
}

std::optional<uint16_t> ArchiveReader::U16() {
  std::string_view taken;
  if (!Take(2, taken)) return std::nullopt;
  return static_cast<uint16_t>(static_cast<uint8_t>(taken[0]) | static_cast<uint8_t>(taken[1]) << 8);
}

std::optional<uint32_t> ArchiveReader::U32() {
  const auto low = U16();
  const auto high = U16();
  if (!low || !high) return std::nullopt;
  return static_cast<uint32_t>(*low) | static_cast<uint32_t>(*high) << 16;
}

std::optional<uint32_t> ArchiveReader::Length() {
  const auto first = Byte();
  if (!first) return std::nullopt;
  // For example, bytes FF 2C 01 decode as length 300.
  if (*first < 0xFF) return *first;
  const auto second = U16();
  if (!second) return std::nullopt;
  if (*second < 0xFFFF) return *second;
  return U32();
}

std::optional<std::u16string> ArchiveReader::Units() {
  // A wide field starts 0xFF 0xFFFE; anything else is a narrow field's length.
  const size_t start = position_;
  bool wide = false;
  // If the first byte is not 0xFF, or the marker differs, the reader rewinds to start and reads a
  // narrow field, where a leading 0xFF is a length escape.
  if (const auto first = Byte(); first && *first == 0xFF) {
    if (const auto marker = U16(); marker && *marker == 0xFFFE) wide = true;
  }
  // Running out of bytes while probing ends the read here.
  if (failed_) return std::nullopt;
  if (!wide) position_ = start;
  const auto length = Length();
  if (!length) return std::nullopt;
  std::string_view taken;
  // The length is checked against the bytes left before anything is allocated.
  if (!Take(static_cast<size_t>(*length) * (wide ? 2 : 1), taken)) return std::nullopt;
  std::u16string units(*length, u'\0');
  for (size_t i = 0; i < units.size(); ++i) {
    units[i] = wide ? static_cast<char16_t>(static_cast<uint8_t>(taken[2 * i]) |
                                            static_cast<uint8_t>(taken[2 * i + 1]) << 8)
                    : static_cast<char16_t>(static_cast<uint8_t>(taken[i]));
  }
  return units;
}

std::optional<std::string> ArchiveReader::Text() {
  auto units = Units();
  if (!units) return std::nullopt;
  return platform::Utf16ToUtf8(*units);
}

}  // namespace tallow
