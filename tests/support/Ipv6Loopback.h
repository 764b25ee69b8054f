#pragma once
// Whether this machine has the IPv6 loopback address. CI machines may run
// without IPv6; tests that need ::1 skip there with the reason:
//
//   if (std::string why = Ipv6LoopbackUnavailable(); !why.empty()) GTEST_SKIP() << why;
#include <string>

namespace tallow::test {

// The loopback address a test server listens on: 127.0.0.1 or ::1.
enum class Loopback { IPv4, IPv6 };

// The address itself, as a client names it.
inline const char* LoopbackHost(Loopback loopback) {
  return loopback == Loopback::IPv6 ? "::1" : "127.0.0.1";
}

// Empty when a socket can listen on ::1, otherwise why not.
std::string Ipv6LoopbackUnavailable();

}  // namespace tallow::test
