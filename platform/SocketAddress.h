#pragma once
// Socket addresses of either family as the POSIX calls take them, made from
// and turned into text. Inside platform/ only: the layers above deal in
// address texts (IpAddress.h).
#include <sys/socket.h>

#include <optional>
#include <string>

#include "platform/IpAddress.h"

namespace platform {

struct SocketAddress {
  sockaddr_storage storage{};
  socklen_t length = 0;

  const sockaddr* get() const { return reinterpret_cast<const sockaddr*>(&storage); }
};

int PosixFamily(AddressFamily family);

// `host` (a numeric address of `family`, a name resolved here, which blocks,
// or empty for the family's any-address) and `port`; nothing when `host` has
// no address of that family.
std::optional<SocketAddress> ResolveSocketAddress(AddressFamily family, const std::string& host,
                                                  int port);

// The numeric text of `address` ("10.0.0.5", "::1", "fe80::1%eth0").
std::optional<std::string> NumericText(const sockaddr* address, socklen_t length);
// The port of an IPv4 or IPv6 socket address.
std::optional<int> PortOf(const sockaddr_storage& address);

}  // namespace platform
