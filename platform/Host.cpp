/*
 * Finds this machine's host name and resolves it through getaddrinfo, limited to IPv4, into a list
 * of distinct addresses; any failure gives an empty string or list rather than an error.
 */
#include "platform/Host.h"

#include <netdb.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <climits>

namespace platform {

std::string IPv4Address::Text() const {
  return std::to_string(bytes[0]) + "." + std::to_string(bytes[1]) + "." +
         std::to_string(bytes[2]) + "." + std::to_string(bytes[3]);
}

std::string HostName() {
  // The buffer is zeroed and gethostname gets one byte less than its size, so the name stays
  // terminated even if a long name is cut off without a terminator.
  char name[HOST_NAME_MAX + 1] = {};
  if (::gethostname(name, sizeof name - 1) != 0) return {};
  return name;
}

std::vector<IPv4Address> HostIPv4Addresses() {
  std::vector<IPv4Address> addresses;
  const std::string name = HostName();
  if (name.empty()) return addresses;
  struct addrinfo hints {};
  hints.ai_family = AF_INET;
  // SOCK_STREAM keeps the resolver from returning each address once per socket type; the duplicate
  // check below catches any repeats that remain.
  hints.ai_socktype = SOCK_STREAM;
  struct addrinfo* found = nullptr;
  if (::getaddrinfo(name.c_str(), nullptr, &hints, &found) != 0) return addresses;
  for (const addrinfo* item = found; item != nullptr; item = item->ai_next) {
    if (item->ai_family != AF_INET || item->ai_addr == nullptr) continue;
    const auto* in = reinterpret_cast<const sockaddr_in*>(item->ai_addr);
    IPv4Address address;
    const auto* raw = reinterpret_cast<const uint8_t*>(&in->sin_addr.s_addr);
    std::copy(raw, raw + 4, address.bytes.begin());
    // A linear search keeps the first occurrence of each address, which preserves the resolver's
    // order.
    if (std::none_of(addresses.begin(), addresses.end(),
                     [&](const IPv4Address& a) { return a.bytes == address.bytes; })) {
      addresses.push_back(address);
    }
  }
  ::freeaddrinfo(found);
  return addresses;
}

}  // namespace platform
