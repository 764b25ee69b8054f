#pragma once
// The argument of the PORT command: "h1,h2,h3,h4,p1,p2".
#include <string>

namespace tallow {

// `address` is a dotted IPv4 address; `port` goes out as its high and low byte.
// Example: 10.0.0.5 and 1040 give "10,0,0,5,4,16".
std::string PortArgument(const std::string& address, int port);

}  // namespace tallow
