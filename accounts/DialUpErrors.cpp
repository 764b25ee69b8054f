/*
 * Turns remote-access error codes into text for the dial-up link.
 */
#include "accounts/DialUpErrors.h"

#include <cstdio>

#include "app/StringTable.h"

namespace tallow {

std::string DialUpErrorText(int code) {
  const bool inTable = (code >= 601 && code <= 698) || (code >= 701 && code <= 756);
  if (inTable) {
    // Codes in the table are looked up at an offset from kRasErrorTextBase; an empty entry falls
    // back to the numbered message.
    std::string text = LoadResString(kRasErrorTextBase + code);
    if (!text.empty()) return text;
  }
  char buffer[64];
  // The numbered format from the string table gets the code, and the result is cut to fit the
  // 64-byte buffer.
  std::snprintf(buffer, sizeof buffer, LoadResString(IDS_CONNECTION_ERROR_D).c_str(), code);
  return buffer;
}

}  // namespace tallow
