// What a typed server field means: host and port, IPv6 in brackets, and the
// account keys built from user name and server.
#include <gtest/gtest.h>

#include "accounts/AccountKey.h"
#include "accounts/ServerAddress.h"

namespace tallow {
namespace {

TEST(ServerAddressTest, HostPortAndBracketedIPv6AreSplitEverythingElseIsAHost) {
  struct Case {
    const char* typed;
    ServerAddress expected;
  } cases[] = {
      {"ftp.example.org", {"ftp.example.org", 21}},
      {"ftp.example.org:2121", {"ftp.example.org", 2121}},
      {"  10.0.0.5:65535 ", {"10.0.0.5", 65535}},
      {"[2001:db8::5]:2121", {"2001:db8::5", 2121}},
      {"[::1]", {"::1", 21}},
      {"2001:db8::5", {"2001:db8::5", 21}},  // bare IPv6: the colons are the address's
      {"::1", {"::1", 21}},
      {"fe80::1:21", {"fe80::1:21", 21}},
      // Ports that are no port keep the text whole, so the host is not found.
      {"host:0", {"host:0", 21}},
      {"host:65536", {"host:65536", 21}},
      {"host:", {"host:", 21}},
      {"host:21a", {"host:21a", 21}},
      {"host:+21", {"host:+21", 21}},
      {":2121", {":2121", 21}},
      {"[::1]:x", {"[::1]:x", 21}},
      {"[::1]2121", {"[::1]2121", 21}},
      {"[]:21", {"[]:21", 21}},
      {"[::1", {"[::1", 21}},
      {"", {"", 21}},
  };
  for (const Case& c : cases) EXPECT_EQ(ParseServerAddress(c.typed), c.expected) << c.typed;
}

TEST(ServerAddressTest, OnlyBracketsLeftInTheHostMakeItMalformed) {
  for (const char* typed : {"[::1", "[::1]:x", "[::1]2121", "[]:21", "::1]"}) {
    EXPECT_TRUE(IsMalformedHost(ParseServerAddress(typed).host)) << typed;
  }
  for (const char* typed : {"[::1]:2121", "[::1]", "::1", "ftp.example.org:21", "host:0", ""}) {
    EXPECT_FALSE(IsMalformedHost(ParseServerAddress(typed).host)) << typed;
  }
}

TEST(AccountKeyTest, TheKeyIsTrimmedAndItsServerFollowsTheLastAt) {
  EXPECT_EQ(MakeAccountKey("a@b", "hostA"), "a@b@hostA");
  EXPECT_EQ(ServerOfKey("a@b@hostA"), "hostA");
  EXPECT_EQ(MakeAccountKey("  bob", "host:2121\t"), "bob@host:2121");
  EXPECT_EQ(ServerOfKey("bob@[2001:db8::5]:2121"), "[2001:db8::5]:2121");
  EXPECT_EQ(ServerOfKey("no-at-sign"), "no-at-sign");
}

}  // namespace
}  // namespace tallow
