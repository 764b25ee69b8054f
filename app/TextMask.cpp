/*
 * XORs each UTF-16 unit with kTextMask; MaskText converts UTF-8 to UTF-16, masks and converts
 * back, so a second call restores the text.
 */
#include "app/TextMask.h"

#include "platform/Utf16.h"

namespace tallow {

std::u16string MaskUnits(std::u16string_view units) {
  std::u16string out(units);
  for (char16_t& unit : out) unit = static_cast<char16_t>(unit ^ kTextMask);
  return out;
}

std::string MaskText(std::string_view text) {
  return platform::Utf16ToUtf8(MaskUnits(platform::Utf8ToUtf16(text)));
}

}  // namespace tallow
