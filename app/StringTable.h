#pragma once
// The string table: every text Tallow shows, looked up by its id (app/StringIds.h).
#include <cstddef>
#include <span>
#include <string>
#include <string_view>

#include "app/StringIds.h"  // callers name texts by these ids

namespace tallow {

struct StringEntry {
  int id;
  std::string_view text;
};

// The text of id, or an empty string for an id the table does not hold.
std::string LoadResString(int id);

// LoadResText hands out texts for fixed-size fields: at most this many characters (the
// old 127-unit buffer less its terminating zero). Characters, not bytes, are counted.
inline constexpr std::size_t kResTextMaxChars = 126;

// The text of id cut to kResTextMaxChars characters; empty for an unknown id.
std::string LoadResText(int id);

// The first maxCharacters UTF-8 characters of text; a multi-byte sequence is kept whole
// or left out, never split.
std::string CutUtf8(std::string_view text, std::size_t maxCharacters);

// The whole table, sorted by id.
std::span<const StringEntry> AllStrings();

}  // namespace tallow
