/*
 * Splits typed server text into host and port. Whenever a part does not fit, it falls back to the
 * whole trimmed text as the host with port 21.
 */
#include "accounts/ServerAddress.h"

#include <charconv>

#include "accounts/AccountKey.h"

namespace tallow {
namespace {

// The port of "…:<digits>", or 0 when `text` is no such number in range.
int PortNumber(std::string_view text) {
  // More than five characters cannot be a port from 1 to 65535, so they are turned away before
  // parsing. from_chars must also use up every character, so "21x" gives 0.
  if (text.empty() || text.size() > 5) return 0;
  int port = 0;
  auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), port);
  if (error != std::errc() || end != text.data() + text.size()) return 0;
  return port >= 1 && port <= 65535 ? port : 0;
}

}  // namespace

ServerAddress ParseServerAddress(std::string_view typed) {
  const std::string text = TrimBlanks(typed);
  const std::string_view view = text;
  if (view.starts_with('[')) {
    const size_t close = view.find(']');
    // close > 1 needs at least one character between the brackets, so "[]" is kept whole.
    // "[::1]:2121" gives host "::1" and port 2121, while "[::1]x" falls through and is kept whole.
    if (close != std::string_view::npos && close > 1) {
      const std::string_view host = view.substr(1, close - 1);
      const std::string_view rest = view.substr(close + 1);
      if (rest.empty()) return {std::string(host), kDefaultFtpPort};
      if (rest.front() == ':') {
        if (int port = PortNumber(rest.substr(1)); port != 0) return {std::string(host), port};
      }
    }
    return {text, kDefaultFtpPort};
  }
  const size_t colon = view.find(':');
  if (colon == std::string_view::npos) return {text, kDefaultFtpPort};
  // More than one colon without brackets: a bare IPv6 address.
  if (view.find(':', colon + 1) != std::string_view::npos) return {text, kDefaultFtpPort};
  if (int port = PortNumber(view.substr(colon + 1)); port != 0 && colon > 0) {
    return {std::string(view.substr(0, colon)), port};
  }
  return {text, kDefaultFtpPort};
}

bool IsMalformedHost(std::string_view host) {
  return host.find_first_of("[]") != std::string_view::npos;
}

}  // namespace tallow
