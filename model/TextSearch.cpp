#include "model/TextSearch.h"

#include <algorithm>
#include <cstring>
#include <functional>
#include <span>

#include "model/PathUtils.h"
#include "platform/CharCase.h"
#include "platform/FileHandle.h"
#include "platform/Utf16.h"

namespace tallow {
namespace {

using Searcher = std::boyer_moore_horspool_searcher<std::string::const_iterator>;

std::string SixteenBitPattern(std::string_view text, bool caseSensitive) {
  std::string bytes;
  for (char16_t unit : platform::Utf8ToUtf16(text)) {
    if (!caseSensitive) unit = platform::UpperUnit(unit);
    bytes.push_back(static_cast<char>(unit & 0xFF));  // little-endian, as the files hold them
    bytes.push_back(static_cast<char>(unit >> 8));
  }
  return bytes;
}

}  // namespace

TextFinder::TextFinder(const TextQuery& query, std::size_t blockSize)
    : caseSensitive_(query.caseSensitive),
      sixteenBit_(query.sixteenBit),
      blockSize_(std::max<std::size_t>(blockSize, 1)) {
  if (sixteenBit_) {
    pattern_ = SixteenBitPattern(query.text, caseSensitive_);
  } else {
    pattern_ = query.text;
    if (!caseSensitive_) UpperAscii(std::span<char>(pattern_.data(), pattern_.size()));
  }
}

// Upper-cases bytes [begin, end) in place; for 16-bit text `begin` and `end`
// are even and whole units are folded.
void TextFinder::Fold(char* bytes, std::size_t begin, std::size_t end) const {
  if (caseSensitive_ || begin >= end) return;
  if (!sixteenBit_) {
    UpperAscii(std::span<char>(bytes + begin, end - begin));
    return;
  }
  const auto& upper = platform::UpperUnitTable();
  auto* b = reinterpret_cast<unsigned char*>(bytes);
  for (std::size_t i = begin; i + 1 < end; i += 2) {
    const char16_t unit = upper[b[i] | (b[i + 1] << 8)];
    b[i] = static_cast<unsigned char>(unit & 0xFF);
    b[i + 1] = static_cast<unsigned char>(unit >> 8);
  }
}

TextScan TextFinder::SearchFile(std::string_view devicePath,
                                const std::function<bool()>& keepGoing) const {
  if (empty()) return TextScan::NotFound;
  platform::FileHandle file;
  if (!file.Open(devicePath, platform::FileHandle::Mode::Read)) return TextScan::NotFound;
  return Search([&file](char* buffer, std::size_t size) { return file.Read(buffer, size); },
                keepGoing);
}

TextScan TextFinder::Search(const std::function<long long(char*, std::size_t)>& read,
                            const std::function<bool()>& keepGoing) const {
  if (empty()) return TextScan::NotFound;
  const std::size_t length = pattern_.size();
  const Searcher searcher(pattern_.begin(), pattern_.end());
  // A match in 16-bit text starts at an even offset of the file. Every block
  // starts at an even file offset (see the carry below), so that is an even
  // offset of the buffer.
  const auto contains = [&](const char* bytes, std::size_t size) {
    const std::string_view all(bytes, size);
    for (auto from = all.begin();;) {
      const auto hit = std::search(from, all.end(), searcher);
      if (hit == all.end()) return false;
      if (!sixteenBit_ || (hit - all.begin()) % 2 == 0) return true;
      from = hit + 1;
    }
  };

  // The bytes kept from the previous block come first, then the new ones.
  // One buffer serves every file of a search (left uninitialised: clearing
  // it for each small file would cost more than reading the file).
  if (!buffer_) buffer_ = std::make_unique_for_overwrite<char[]>(length + blockSize_);
  char* const buffer = buffer_.get();
  std::size_t have = 0;    // bytes in the buffer
  std::size_t folded = 0;  // bytes at the front already upper-cased
  while (true) {
    const long long count = read(buffer + have, blockSize_);
    if (count <= 0) return TextScan::NotFound;  // the end, or a read error
    const std::size_t end = have + static_cast<std::size_t>(count);
    // In 16-bit text an odd last byte is half a unit: it waits for the next block.
    const std::size_t whole = sixteenBit_ ? end & ~std::size_t{1} : end;
    Fold(buffer, folded, whole);
    if (contains(buffer, whole)) return TextScan::Found;

    // Keep the last length - 1 bytes: a match that begins among them ends in
    // the next block. In 16-bit text keep one more when needed so that the
    // kept bytes start at an even offset.
    std::size_t keep = std::min(end, length - 1);
    if (sixteenBit_ && (end - keep) % 2 != 0) ++keep;
    const std::size_t dropped = end - keep;
    std::memmove(buffer, buffer + dropped, keep);
    have = keep;
    folded = whole > dropped ? whole - dropped : 0;
    if (!keepGoing()) return TextScan::Stopped;
  }
}

}  // namespace tallow
