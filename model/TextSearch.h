#pragma once
// "Find Text:" of Find Files: does a file contain a text? The file is read in
// large blocks; the last bytes of each block are kept in front of the next
// one, so a text that straddles two reads is found, and memory stays bounded
// whatever the file size. Zero bytes are ordinary bytes (a text after binary
// data is found).
//
// 8-bit text: the text's UTF-8 bytes are looked for; without case
// sensitivity the letters a-z match A-Z. 16-bit text ("Multibyte Charset"):
// the file is read as UTF-16 units in little-endian order, matched at even
// offsets of the file; without case sensitivity every unit is compared in its
// upper-case form (platform/CharCase.h).
#include <cstddef>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace tallow {

struct TextQuery {
  std::string text;  // UTF-8, as typed
  bool caseSensitive = false;
  bool sixteenBit = false;
};

enum class TextScan { Found, NotFound, Stopped };

// One finder scans one file at a time: it keeps its read buffer for the
// next file of the search.
class TextFinder {
 public:
  static constexpr std::size_t kBlockSize = 256 * 1024;

  // `blockSize` is the most read at once (tests use small blocks to put
  // matches across many read boundaries).
  explicit TextFinder(const TextQuery& query, std::size_t blockSize = kBlockSize);

  // An empty text is found in no file.
  bool empty() const { return pattern_.empty(); }

  // Reads the file at a device path. A file that cannot be opened or read
  // (a folder, a FIFO, no permission) does not contain the text.
  // `keepGoing` is asked after every block; false ends the scan as Stopped.
  TextScan SearchFile(std::string_view devicePath, const std::function<bool()>& keepGoing) const;

  // The same over a sequence of blocks (a test's or a caller's own reads):
  // `read` fills its buffer and returns the count, 0 at the end, -1 on an
  // error.
  TextScan Search(const std::function<long long(char* buffer, std::size_t size)>& read,
                  const std::function<bool()>& keepGoing) const;

  // The bytes looked for (upper-cased unless case-sensitive).
  const std::string& pattern() const { return pattern_; }

 private:
  void Fold(char* bytes, std::size_t begin, std::size_t end) const;

  std::string pattern_;
  bool caseSensitive_;
  bool sixteenBit_;
  std::size_t blockSize_;
  mutable std::unique_ptr<char[]> buffer_;  // pattern length + block size
};

}  // namespace tallow
