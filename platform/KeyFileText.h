#pragma once
// How a text value is written into the settings file. The escapes are those of
// GLib's key files ("\s" for a leading blank, "\n", "\t", "\r", "\\"), plus
// "\xHH" for every other control byte and every byte that is not valid UTF-8,
// so any value (a scrambled password, a name in a foreign encoding) survives
// and the file itself stays valid UTF-8.
#include <string>
#include <string_view>

namespace platform {

std::string EscapeKeyFileValue(std::string_view value);
// The inverse; an unknown escape is kept as it stands.
std::string UnescapeKeyFileValue(std::string_view stored);

// A key name as the settings file can hold it. Key files refuse "=", "[",
// "]", control bytes, text that is not UTF-8 and blanks at either end (a
// leading "#" would make a comment); such bytes, and "%" itself, become
// "%HH", so every key (an account key "bob@[::1]:2121", a dial-up entry name)
// has its own name in the file. Ordinary names stay as they are.
std::string EscapeKeyFileKey(std::string_view key);

}  // namespace platform
