// Names resolved off the caller's thread: numeric addresses at once, names
// through the resolver (only "localhost", which /etc/hosts answers: no test
// leaves the machine); a lookup dropped before it is done does not wait for
// the resolver.
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <set>
#include <string>
#include <thread>
#include <vector>

#include "platform/HostLookup.h"

namespace {

// Asks until the lookup is done (the resolver answers "localhost" from /etc/hosts).
void AwaitDone(const platform::HostLookup& lookup) {
  for (int i = 0; i < 1000 && !lookup.Done(); ++i) {
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
  }
  ASSERT_TRUE(lookup.Done());
}

TEST(HostLookupTest, NumericAddressesOfBothFamiliesNeedNoResolver) {
  for (const char* address : {"10.0.0.5", "::1", "2001:db8::5", "fe80::1%lo"}) {
    platform::HostLookup lookup(address);
    EXPECT_TRUE(lookup.Done()) << address;
    EXPECT_EQ(lookup.Addresses(), std::vector<std::string>{address});
  }
}

TEST(HostLookupTest, NamesAreResolvedAndNoNameGivesNothing) {
  platform::HostLookup local("localhost");
  AwaitDone(local);
  const std::vector<std::string> addresses = local.Addresses();
  // /etc/hosts may name ::1 too; 127.0.0.1 is there on every machine.
  EXPECT_NE(std::find(addresses.begin(), addresses.end(), "127.0.0.1"), addresses.end())
      << ::testing::PrintToString(addresses);
  EXPECT_EQ(std::set<std::string>(addresses.begin(), addresses.end()).size(), addresses.size())
      << "each address once";

  platform::HostLookup empty("");
  EXPECT_TRUE(empty.Done());
  EXPECT_TRUE(empty.Addresses().empty());
}

TEST(HostLookupTest, ALookupDroppedBeforeItIsDoneLeavesItsResolverBehind) {
  for (int i = 0; i < 20; ++i) platform::HostLookup dropped("localhost");
  platform::HostLookup kept("localhost");
  AwaitDone(kept);
  EXPECT_FALSE(kept.Addresses().empty());
}

}  // namespace
