/*
 * Sorts IPv4 addresses by their first two bytes and tells whether any of a machine's addresses
 * counts as public.
 */
#include "accounts/PublicAddress.h"

#include <algorithm>

namespace tallow {

bool IsPublicAddress(const platform::IPv4Address& address) {
  const auto& b = address.bytes;
  const bool isPrivate =
      b[0] == 10 || (b[0] == 172 && b[1] >= 16 && b[1] <= 31) || (b[0] == 192 && b[1] == 168);
  const bool linkLocal = b[0] == 169 && b[1] == 254;
  const bool loopback = b[0] == 127;
  const bool unset = b == std::array<uint8_t, 4>{0, 0, 0, 0};
  return !isPrivate && !linkLocal && !loopback && !unset;
}

bool HasPublicAddress(const std::vector<platform::IPv4Address>& addresses) {
  return std::any_of(addresses.begin(), addresses.end(), IsPublicAddress);
}

}  // namespace tallow
