/*
 * Checks the host helpers: the name against uname's node name, the IPv4 address list for
 * duplicates, and an address's four bytes printed as dotted decimal.
 */
#include "platform/Host.h"

#include <gtest/gtest.h>
#include <sys/utsname.h>

#include <set>

namespace {

TEST(HostTest, NameIsTheSystemsHostName) {
  struct utsname names {};
  ASSERT_EQ(::uname(&names), 0);
  EXPECT_EQ(platform::HostName(), names.nodename);
}

TEST(HostTest, AddressesAreListedOnceEach) {
  std::set<std::string> seen;
  // insert's second is false for a text already seen, so a duplicate fails and prints that text.
  for (const auto& address : platform::HostIPv4Addresses()) {
    EXPECT_TRUE(seen.insert(address.Text()).second) << address.Text();
  }
}

TEST(HostTest, AddressTextIsDotted) {
  EXPECT_EQ((platform::IPv4Address{{10, 0, 0, 5}}).Text(), "10.0.0.5");
  EXPECT_EQ((platform::IPv4Address{{255, 255, 255, 0}}).Text(), "255.255.255.0");
}

}  // namespace
