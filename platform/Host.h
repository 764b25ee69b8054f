#pragma once
// This machine's host name and the IPv4 addresses it resolves to.
#include <array>
#include <cstdint>
#include <string>
#include <vector>

namespace platform {

struct IPv4Address {
  std::array<uint8_t, 4> bytes{};
  std::string Text() const;  // dotted form, "10.0.0.5"
};

// The host name; empty when the system gives none.
std::string HostName();

// The addresses the host name resolves to, in the resolver's order, each
// once; empty when it cannot be resolved.
std::vector<IPv4Address> HostIPv4Addresses();

}  // namespace platform
