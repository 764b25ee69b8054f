#pragma once
// Where a server is reached: the host and port taken from what the user
// typed into a server field. "host" and "host:port" name a host name or IPv4
// address; an IPv6 address is written in brackets, "[2001:db8::5]" or
// "[2001:db8::5]:2121" (bare, without a port, it is taken whole). The port
// defaults to 21.
#include <string>
#include <string_view>

namespace tallow {

inline constexpr int kDefaultFtpPort = 21;

struct ServerAddress {
  std::string host;
  int port = kDefaultFtpPort;

  bool operator==(const ServerAddress&) const = default;
};

// Never fails: text whose port part is not a number from 1 to 65535 is kept
// whole as the host with port 21, so connecting to it fails as a wrong host
// name would.
ServerAddress ParseServerAddress(std::string_view text);

}  // namespace tallow
