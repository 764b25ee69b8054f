#pragma once
// Conversion between the program's UTF-8 text and the UTF-16 units that the
// stored formats use. Bytes that are not valid UTF-8 travel as U+DC80..U+DCFF
// (one unit per byte) and come back as the same bytes, so nothing is lost.
#include <string>
#include <string_view>

namespace platform {

std::u16string Utf8ToUtf16(std::string_view utf8);
std::string Utf16ToUtf8(std::u16string_view utf16);

}  // namespace platform
