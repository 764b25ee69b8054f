#pragma once
// Whether this machine already has an address on the public network, in
// which case there is nothing to dial.
#include <vector>

#include "platform/Host.h"

namespace tallow {

// Private (10.x, 172.16 to 172.31, 192.168), link-local (169.254), loopback
// (127.x: Debian names the host 127.0.1.1) and unset (0.0.0.0) addresses do
// not count; any other does.
bool IsPublicAddress(const platform::IPv4Address& address);
bool HasPublicAddress(const std::vector<platform::IPv4Address>& addresses);

}  // namespace tallow
