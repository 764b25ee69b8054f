#pragma once
// The arguments of the commands that name our listening socket to the
// server: PORT "h1,h2,h3,h4,p1,p2" (IPv4) and EPRT "|2|addr|port|" (IPv6).
#include <string>

namespace tallow {

// `address` is a dotted IPv4 address; `port` goes out as its high and low byte.
// Example: 10.0.0.5 and 1040 give "10,0,0,5,4,16".
std::string PortArgument(const std::string& address, int port);

// `address` is a numeric IPv6 (protocol 2) or IPv4 (protocol 1) address; an
// interface suffix ("%eth0") is ours alone and is left out.
// Example: 2001:db8::5 and 1040 give "|2|2001:db8::5|1040|".
std::string EprtArgument(const std::string& address, int port);

}  // namespace tallow
