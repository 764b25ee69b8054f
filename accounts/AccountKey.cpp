/*
 * Builds and splits account keys. Trimming runs on the whole joined text, so blanks around the "@"
 * stay.
 */
#include "accounts/AccountKey.h"

namespace tallow {

std::string TrimBlanks(std::string_view text) {
  constexpr std::string_view kBlanks = " \t";
  const size_t first = text.find_first_not_of(kBlanks);
  // Empty or all-blank text ends here, because last would be npos as well.
  if (first == std::string_view::npos) return {};
  const size_t last = text.find_last_not_of(kBlanks);
  return std::string(text.substr(first, last - first + 1));
}

std::string MakeAccountKey(std::string_view userName, std::string_view server) {
  std::string key(userName);
  key += '@';
  key += server;
  return TrimBlanks(key);
}

std::string ServerOfKey(std::string_view key) {
  const size_t at = key.rfind('@');
  // Given "a@b@host", rfind finds the last "@" and yields "host".
  return std::string(at == std::string_view::npos ? key : key.substr(at + 1));
}

}  // namespace tallow
