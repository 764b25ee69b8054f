#pragma once
// The one-byte text mask that scrambles stored user names and passwords (the
// "Nose" settings and the scrambled fields of transaction files). Each UTF-16
// unit is exclusive-ored with it; doing it twice gives the text back.
#include <string>
#include <string_view>

namespace tallow {

// A control character, so no unit of a real name or password scrambles to 0.
inline constexpr char16_t kTextMask = 0x15;

std::u16string MaskUnits(std::u16string_view units);
// UTF-8 in, UTF-8 of the scrambled units out (and the same call restores it).
std::string MaskText(std::string_view text);

}  // namespace tallow
