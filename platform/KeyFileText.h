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

}  // namespace platform
