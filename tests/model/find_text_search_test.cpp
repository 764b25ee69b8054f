// "Find Text:": 8-bit and 16-bit text, with and without case, anywhere in a
// file: after zero bytes, across read boundaries, in large blocks.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <string>
#include <vector>

#include "model/TextSearch.h"
#include "platform/Utf16.h"
#include "tests/support/TempFolder.h"

namespace tallow {
namespace {

using namespace std::string_literals;
using test::Sandbox;
using test::WriteFile;

// The UTF-16 units of UTF-8 text as little-endian bytes.
std::string Le16(std::string_view utf8) {
  std::string bytes;
  for (char16_t unit : platform::Utf8ToUtf16(utf8)) {
    bytes.push_back(static_cast<char>(unit & 0xFF));
    bytes.push_back(static_cast<char>(unit >> 8));
  }
  return bytes;
}

const std::string kZeros(5, '\0');

// Searches `bytes` as a stream of reads of at most `block` bytes.
TextScan SearchBytes(const TextFinder& finder, const std::string& bytes) {
  std::size_t at = 0;
  return finder.Search(
      [&](char* buffer, std::size_t size) {
        const std::size_t n = std::min(size, bytes.size() - at);
        std::copy_n(bytes.data() + at, n, buffer);
        at += n;
        return static_cast<long long>(n);
      },
      [] { return true; });
}

struct TextCase {
  const char* what;
  std::string file;
  TextQuery query;
  bool found;
};

std::vector<TextCase> TextCases() {
  return {
      {"8-bit, any case, after zero bytes", "ab" + kZeros + "xHeLLoy", {"hello"}, true},
      {"8-bit, case-sensitive, other case", "ab" + kZeros + "xHeLLoy", {"hello", true}, false},
      {"8-bit, case-sensitive, same case", kZeros + "hello", {"hello", true}, true},
      {"8-bit, at the very start", "HELLO world", {"hello"}, true},
      {"8-bit, cut short at the end", "xxhell", {"hello"}, false},
      {"8-bit, a blank counts", "hello", {"hello "}, false},
      {"8-bit, UTF-8 bytes", "na\xc3\xafve caf\xc3\xa9", {"CAF\xc3\xa9", false}, true},
      {"8-bit, a 16-bit file is not 8-bit text", Le16("hello"), {"hello"}, false},
      {"8-bit, empty text finds nothing", "anything", {""}, false},
      {"16-bit, any case, after zero units",
       Le16("ab") + kZeros + "\0"s + Le16("xHeLLo"),
       {"hello", false, true},
       true},
      {"16-bit, case-sensitive, other case", Le16("xHeLLo"), {"hello", true, true}, false},
      {"16-bit, case-sensitive, same case", Le16("xhello"), {"hello", true, true}, true},
      {"16-bit, only at an odd offset", "x" + Le16("hello") + "x", {"hello", false, true}, false},
      {"16-bit, case-sensitive, only at an odd offset",
       "x" + Le16("hello") + "x",
       {"hello", true, true},
       false},
      {"16-bit, beyond a-z",
       Le16("\xc3\x84rger \xc3\x9c"
            "ber"),  // "Ärger Über"
       {"\xc3\xa4rger \xc3\xbc"
        "ber",
        false, true},
       true},  // "ärger über"
      {"16-bit, an 8-bit file is not 16-bit text", "hello", {"hello", false, true}, false},
  };
}

// Each case in whole-file reads and with reads so short that the text always
// straddles one or more boundaries (a block of 1 byte is the extreme).
TEST(FindTextSearch, FindsTextWhateverTheReadBoundaries) {
  for (const TextCase& c : TextCases()) {
    for (std::size_t block : {1u, 2u, 3u, 5u, 8u, 4096u}) {
      const TextFinder finder(c.query, block);
      EXPECT_EQ(SearchBytes(finder, c.file), c.found ? TextScan::Found : TextScan::NotFound)
          << c.what << ", blocks of " << block;
    }
  }
}

// Real files in the real block size: the text begins a few bytes before the
// end of the first read, after binary zeros, in both kinds of text.
TEST(FindTextSearch, FindsTextAcrossTheFirstBlockOfAFile) {
  Sandbox sandbox;
  const std::size_t block = TextFinder::kBlockSize;
  const std::string zeros8(block - 3, '\0');
  WriteFile(sandbox.Device("eight.bin"), zeros8 + "HeLLo" + std::string(100, 'z'));
  const std::string zeros16(block - 4, '\0');  // even: the text starts on a unit
  WriteFile(sandbox.Device("sixteen.bin"), zeros16 + Le16("HeLLo") + std::string(100, 'z'));
  const auto always = [] { return true; };

  EXPECT_EQ(TextFinder({"hello"}).SearchFile("\\eight.bin", always), TextScan::Found);
  EXPECT_EQ(TextFinder({"hello", false, true}).SearchFile("\\sixteen.bin", always),
            TextScan::Found);
  EXPECT_EQ(TextFinder({"hello", true}).SearchFile("\\eight.bin", always), TextScan::NotFound);
  EXPECT_EQ(TextFinder({"hello"}).SearchFile("\\sixteen.bin", always), TextScan::NotFound);
}

TEST(FindTextSearch, ReadsInLargeBlocksAndStopsBetweenThem) {
  const TextFinder finder({"needle"});
  std::vector<std::size_t> asked;
  int blocksLeft = 3;
  const auto read = [&](char* buffer, std::size_t size) {
    asked.push_back(size);
    if (blocksLeft-- == 0) return 0LL;
    std::fill_n(buffer, size, 'x');
    return static_cast<long long>(size);
  };
  EXPECT_EQ(finder.Search(read, [] { return true; }), TextScan::NotFound);
  EXPECT_EQ(asked, std::vector<std::size_t>(4, TextFinder::kBlockSize));

  // keepGoing is asked after each block: false ends the scan at once.
  asked.clear();
  blocksLeft = 3;
  int checks = 0;
  EXPECT_EQ(finder.Search(read, [&] { return ++checks < 2; }), TextScan::Stopped);
  EXPECT_EQ(asked.size(), 2u);
}

TEST(FindTextSearch, WhatCannotBeReadDoesNotContainTheText) {
  Sandbox sandbox;
  test::MakeFolders(sandbox.Device("folder"));
  ASSERT_EQ(::mkfifo(sandbox.Device("pipe").c_str(), 0644), 0);  // must not block the search
  const TextFinder finder({"x"});
  const auto always = [] { return true; };
  for (const char* path : {"\\missing.txt", "\\folder", "\\pipe"})
    EXPECT_EQ(finder.SearchFile(path, always), TextScan::NotFound) << path;

  // A read error in the middle of a file ends its scan without a match.
  int reads = 0;
  EXPECT_EQ(finder.Search(
                [&](char* buffer, std::size_t) {
                  buffer[0] = 'a';
                  return ++reads == 1 ? 1LL : -1LL;
                },
                [] { return true; }),
            TextScan::NotFound);
}

}  // namespace
}  // namespace tallow
