/*
 * Converts between AddressFamily values, text addresses and sockaddr_storage through getaddrinfo
 * and getnameinfo. Socket uses these helpers to bind, connect and report addresses.
 */
#include "platform/SocketAddress.h"

#include <netdb.h>
#include <netinet/in.h>

#include <cstring>

namespace platform {

int PosixFamily(AddressFamily family) { return family == AddressFamily::IPv6 ? AF_INET6 : AF_INET; }

std::optional<SocketAddress> ResolveSocketAddress(AddressFamily family, const std::string& host,
                                                  int port) {
  // Ports outside 0 to 65535 are refused before the resolver is called, because the port is passed
  // to it as decimal text.
  if (port < 0 || port > 65535) return std::nullopt;
  addrinfo hints{};
  hints.ai_family = PosixFamily(family);
  hints.ai_socktype = SOCK_STREAM;
  // AI_NUMERICSERV keeps the service from being looked up by name; with a null host, AI_PASSIVE
  // yields the wildcard address to bind to.
  hints.ai_flags = AI_NUMERICSERV | (host.empty() ? AI_PASSIVE : 0);
  const std::string service = std::to_string(port);
  addrinfo* found = nullptr;
  if (::getaddrinfo(host.empty() ? nullptr : host.c_str(), service.c_str(), &hints, &found) != 0 ||
      found == nullptr) {
    return std::nullopt;
  }
  SocketAddress address;
  // Only the first result is used. A result larger than the storage leaves length at 0, and the
  // function then returns nothing.
  if (found->ai_addrlen <= sizeof address.storage) {
    std::memcpy(&address.storage, found->ai_addr, found->ai_addrlen);
    address.length = found->ai_addrlen;
  }
  ::freeaddrinfo(found);
  if (address.length == 0) return std::nullopt;
  return address;
}

std::optional<std::string> NumericText(const sockaddr* address, socklen_t length) {
  char text[NI_MAXHOST] = {};
  // NI_NUMERICHOST never does a reverse lookup, so this does not block on DNS.
  if (::getnameinfo(address, length, text, sizeof text, nullptr, 0, NI_NUMERICHOST) != 0) {
    return std::nullopt;
  }
  return std::string(text);
}

std::optional<int> PortOf(const sockaddr_storage& address) {
  // Ports are stored in network byte order, hence ntohs.
  if (address.ss_family == AF_INET) {
    return ntohs(reinterpret_cast<const sockaddr_in&>(address).sin_port);
  }
  if (address.ss_family == AF_INET6) {
    return ntohs(reinterpret_cast<const sockaddr_in6&>(address).sin6_port);
  }
  return std::nullopt;
}

}  // namespace platform
