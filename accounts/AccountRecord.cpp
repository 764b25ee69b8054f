/*
 * Converts AccountRecord to and from the scrambled 612-byte layout. EncodeRecord fills a zeroed
 * buffer, fits each text into its field and then scrambles it. DecodeRecord unscrambles a copy,
 * reads the flag, and takes each field up to its first zero or its full size.
 */
#include "accounts/AccountRecord.h"

#include <algorithm>
#include <cstring>

namespace tallow {
namespace {

// UTF-8 continuation bytes have the form 10xxxxxx.
bool IsContinuationByte(char c) { return (static_cast<unsigned char>(c) & 0xC0) == 0x80; }

void PutField(RecordBytes& bytes, size_t offset, size_t size, std::string_view text) {
  const std::string_view fitted = FitToField(text, size);
  std::memcpy(bytes.data() + offset, fitted.data(), fitted.size());
}

std::string GetField(const RecordBytes& bytes, size_t offset, size_t size) {
  const auto* start = reinterpret_cast<const char*>(bytes.data() + offset);
  return std::string(start, std::find(start, start + size, '\0'));
}

}  // namespace

std::string_view FitToField(std::string_view text, size_t fieldSize) {
  // Text shorter than the field leaves room for a zero, so it goes in whole.
  if (text.size() < fieldSize) return text;
  // The cut starts at fieldSize - 1 and backs over continuation bytes until it reaches a character
  // start. With size 4 and "ab" followed by a 3-byte character, end moves from 3 to 2, so only
  // "ab" is kept.
  size_t end = fieldSize - 1;
  while (end > 0 && IsContinuationByte(text[end])) --end;
  return text.substr(0, end);
}

void ScrambleRecord(RecordBytes& bytes) {
  uint8_t key = kRecordStreamSeed;
  for (uint8_t& b : bytes) {
    b ^= key;
    // The key goes back to the seed on reaching the bound, so the bound itself is never XORed in.
    if (++key == kRecordStreamBound) key = kRecordStreamSeed;
  }
}

RecordBytes EncodeRecord(const AccountRecord& record, bool deleted) {
  RecordBytes bytes{};
  bytes[0] = deleted ? 1 : 0;  // little-endian 32-bit flag; the other three bytes stay 0
  PutField(bytes, kKeyFieldOffset, kKeyFieldSize, record.key);
  PutField(bytes, kUserFieldOffset, kUserFieldSize, record.userName);
  PutField(bytes, kPasswordFieldOffset, kPasswordFieldSize, record.password);
  ScrambleRecord(bytes);
  return bytes;
}

AccountRecord DecodeRecord(const RecordBytes& scrambled, bool& live) {
  RecordBytes bytes = scrambled;
  // Scrambling twice restores the bytes, so applying it to the copy gives the plain record.
  ScrambleRecord(bytes);
  // Any non-zero byte in the flag makes the record deleted, not just the value 1.
  live = bytes[0] == 0 && bytes[1] == 0 && bytes[2] == 0 && bytes[3] == 0;
  return {GetField(bytes, kKeyFieldOffset, kKeyFieldSize),
          GetField(bytes, kUserFieldOffset, kUserFieldSize),
          GetField(bytes, kPasswordFieldOffset, kPasswordFieldSize)};
}

}  // namespace tallow
