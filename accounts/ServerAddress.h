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

// Never fails: text whose port part is not a number from 1 to 65535, or
// whose brackets do not close, is kept whole as the host with port 21;
// IsMalformedHost tells the bracket forms apart from a host name.
ServerAddress ParseServerAddress(std::string_view text);

// True for a host that still holds a bracket: server text like "[::1" or
// "[::1]:x" that ParseServerAddress could not take apart. No host name or
// address contains one, so there is nothing to look up or connect to.
bool IsMalformedHost(std::string_view host);

}  // namespace tallow
