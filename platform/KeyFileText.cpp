/*
 * Escapes text for a GLib key file and reverses the escaping. Values use backslash escapes: named
 * ones for backslash, newline, return and tab, \s for a leading blank, and \xHH for other control
 * bytes and for bytes outside valid UTF-8. Keys use %HH instead, for the bytes a key name cannot
 * hold. Both escapers copy valid multibyte UTF-8 sequences whole, as checked by GLib's validating
 * decoder.
 */
#include "platform/KeyFileText.h"

#include <glib.h>

#include <utility>

namespace platform {
namespace {

constexpr char kHexDigits[] = "0123456789ABCDEF";

// Writes four characters with upper-case hex digits, so byte 0x07 becomes \x07.
void AppendHexEscape(std::string& out, unsigned char byte) {
  out += "\\x";
  out.push_back(kHexDigits[byte >> 4]);
  out.push_back(kHexDigits[byte & 0xF]);
}

// Writes three characters with upper-case hex digits, so '%' (0x25) becomes %25.
void AppendPercentEscape(std::string& out, unsigned char byte) {
  out.push_back('%');
  out.push_back(kHexDigits[byte >> 4]);
  out.push_back(kHexDigits[byte & 0xF]);
}

// Length of the valid UTF-8 character at value[pos], 0 when it is none.
size_t ValidCharLength(std::string_view value, size_t pos) {
  const char* start = value.data() + pos;
  gunichar c = g_utf8_get_char_validated(start, static_cast<gssize>(value.size() - pos));
  // The -1 result marks an invalid sequence and -2 a sequence cut off by the end of the text; both
  // count as no character, so the caller escapes that byte on its own.
  if (c == static_cast<gunichar>(-1) || c == static_cast<gunichar>(-2)) return 0;
  // For a valid character the length comes from g_utf8_next_char, for example 2 for a two-byte
  // sequence.
  return static_cast<size_t>(g_utf8_next_char(start) - start);
}

// The named escapes: a character and the letter that follows "\" for it.
constexpr std::pair<char, char> kNamedEscapes[] = {
    {'\\', '\\'}, {'\n', 'n'}, {'\r', 'r'}, {'\t', 't'}};

// Returns 0 for a character that has no named escape; no letter in the table is 0, so the value
// can mean none.
char EscapeLetter(char c) {
  for (auto [plain, letter] : kNamedEscapes) {
    if (plain == c) return letter;
  }
  return 0;
}

char CharacterOfLetter(char letter) {
  for (auto [plain, named] : kNamedEscapes) {
    if (named == letter) return plain;
  }
  return 0;
}

int HexValue(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  return -1;
}

}  // namespace

std::string EscapeKeyFileValue(std::string_view value) {
  std::string out;
  out.reserve(value.size());
  for (size_t pos = 0; pos < value.size();) {
    const auto byte = static_cast<unsigned char>(value[pos]);
    // A byte of 0x80 or above either starts a valid sequence, which is copied whole, or is escaped
    // by itself: a lone 0xE9 becomes \xE9, while the two bytes of é stay as they are.
    if (byte >= 0x80) {
      size_t length = ValidCharLength(value, pos);
      if (length == 0) {
        AppendHexEscape(out, byte);
        ++pos;
      } else {
        out.append(value.substr(pos, length));
        pos += length;
      }
      continue;
    }
    if (char letter = EscapeLetter(static_cast<char>(byte)); letter != 0) {
      out.push_back('\\');
      out.push_back(letter);
    } else if (byte == ' ' && pos == 0) {
      out += "\\s";  // a leading blank is dropped when the file is read
    } else if (byte < 0x20 || byte == 0x7F) {
      AppendHexEscape(out, byte);
    } else {
      out.push_back(static_cast<char>(byte));
    }
    ++pos;
  }
  return out;
}

std::string UnescapeKeyFileValue(std::string_view stored) {
  std::string out;
  out.reserve(stored.size());
  for (size_t pos = 0; pos < stored.size(); ++pos) {
    // A backslash at the very end has nothing after it to escape, so it is kept as a literal
    // backslash.
    if (stored[pos] != '\\' || pos + 1 == stored.size()) {
      out.push_back(stored[pos]);
      continue;
    }
    const char code = stored[pos + 1];
    if (char plain = CharacterOfLetter(code); plain != 0) {
      out.push_back(plain);
    } else if (code == 's') {
      out.push_back(' ');
    } else if (code == 'x' && pos + 3 < stored.size() && HexValue(stored[pos + 2]) >= 0 &&
               HexValue(stored[pos + 3]) >= 0) {
      out.push_back(static_cast<char>(HexValue(stored[pos + 2]) * 16 + HexValue(stored[pos + 3])));
      // Skips the two hex digits; the ++pos below then skips the code letter, so four characters
      // are consumed in all.
      pos += 2;
    } else {
      // An unknown escape such as \q is kept as the same two characters, \q.
      out.push_back('\\');
      out.push_back(code);
    }
    ++pos;
  }
  return out;
}

std::string EscapeKeyFileKey(std::string_view key) {
  if (key.empty()) return "%00";  // a key file has no empty key names
  std::string out;
  out.reserve(key.size());
  for (size_t pos = 0; pos < key.size();) {
    const auto byte = static_cast<unsigned char>(key[pos]);
    if (byte >= 0x80) {
      const size_t length = ValidCharLength(key, pos);
      if (length == 0) {
        AppendPercentEscape(out, byte);
        ++pos;
      } else {
        out.append(key.substr(pos, length));
        pos += length;
      }
      continue;
    }
    // atEnd is true at the first and last position, where a blank is escaped, so " a " becomes
    // %20a%20.
    const bool atEnd = pos == 0 || pos + 1 == key.size();
    // '%' is always escaped, so every %HH in the output stands for an escaped byte.
    const bool unsafe = byte < 0x20 || byte == 0x7F || byte == '%' || byte == '=' || byte == '[' ||
                        byte == ']' || (byte == ' ' && atEnd) || (byte == '#' && pos == 0);
    if (unsafe) {
      AppendPercentEscape(out, byte);
    } else {
      out.push_back(static_cast<char>(byte));
    }
    ++pos;
  }
  return out;
}

}  // namespace platform
