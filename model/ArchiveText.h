#pragma once
// Reading and writing the framework archive's text fields: the byte 0xFF and
// the u16 0xFFFE (wide text), the length in characters (one byte below 255;
// else 0xFF and a u16 below 0xFFFE; else 0xFF, 0xFFFF and a u32), then the
// characters as UTF-16LE. All integers are little-endian.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace tallow {

// Appends to an archive being written.
class ArchiveWriter {
 public:
  void U16(uint16_t value);
  void U32(uint32_t value);
  // UTF-8 text, stored as UTF-16 units.
  void Text(std::string_view utf8);
  // Units stored as they are (scrambled text, say).
  void Units(std::u16string_view units);
  const std::string& bytes() const { return bytes_; }

 private:
  std::string bytes_;
};

// Reads an archive from the front. Every read returns nothing once the bytes
// run out or a field is malformed; the reader then stays failed.
class ArchiveReader {
 public:
  explicit ArchiveReader(std::string_view bytes) : bytes_(bytes) {}
  std::optional<uint16_t> U16();
  std::optional<uint32_t> U32();
  // A text field as UTF-16 units. Narrow (8-bit) fields, which older
  // archives may hold, are read as Latin-1.
  std::optional<std::u16string> Units();
  std::optional<std::string> Text();

 private:
  std::optional<uint8_t> Byte();
  // The length that follows a text field's marker.
  std::optional<uint32_t> Length();
  bool Take(size_t count, std::string_view& out);

  std::string_view bytes_;
  size_t position_ = 0;
  bool failed_ = false;
};

}  // namespace tallow
