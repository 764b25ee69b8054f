/*
 * Classifies text as a numeric IPv4 or IPv6 address by asking getaddrinfo with AI_NUMERICHOST,
 * which rejects host names instead of resolving them.
 */
#include "platform/IpAddress.h"

#include <netdb.h>
#include <sys/socket.h>

namespace platform {

std::optional<AddressFamily> NumericAddressFamily(const std::string& text) {
  addrinfo hints{};
  hints.ai_flags = AI_NUMERICHOST;
  hints.ai_socktype = SOCK_STREAM;
  addrinfo* found = nullptr;
  // Empty text is refused before getaddrinfo is called, and only the first result's family is
  // used.
  if (text.empty() || ::getaddrinfo(text.c_str(), nullptr, &hints, &found) != 0 ||
      found == nullptr) {
    return std::nullopt;
  }
  const int family = found->ai_family;
  ::freeaddrinfo(found);
  if (family == AF_INET) return AddressFamily::IPv4;
  if (family == AF_INET6) return AddressFamily::IPv6;
  return std::nullopt;
}

}  // namespace platform
