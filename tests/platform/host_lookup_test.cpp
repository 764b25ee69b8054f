// Names resolved off the caller's thread: dotted addresses at once, names
// through the resolver (only "localhost", which /etc/hosts answers: no test
// leaves the machine); a lookup dropped before it is done does not wait for
// the resolver.
#include <gtest/gtest.h>

#include <chrono>
#include <thread>

#include "platform/HostLookup.h"

namespace {

// Asks until the lookup is done (the resolver answers "localhost" from /etc/hosts).
void AwaitDone(const platform::HostLookup& lookup) {
  for (int i = 0; i < 1000 && !lookup.Done(); ++i) {
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
  }
  ASSERT_TRUE(lookup.Done());
}

TEST(HostLookupTest, DottedAddressesNeedNoResolver) {
  platform::HostLookup lookup("10.0.0.5");
  EXPECT_TRUE(lookup.Done());
  EXPECT_EQ(lookup.Address(), "10.0.0.5");
}

TEST(HostLookupTest, NamesAreResolvedAndNoNameGivesNothing) {
  platform::HostLookup local("localhost");
  AwaitDone(local);
  ASSERT_TRUE(local.Address().has_value());
  EXPECT_EQ(local.Address()->rfind("127.", 0), 0u) << *local.Address();

  platform::HostLookup empty("");
  EXPECT_TRUE(empty.Done());
  EXPECT_FALSE(empty.Address().has_value());
}

TEST(HostLookupTest, ALookupDroppedBeforeItIsDoneLeavesItsResolverBehind) {
  for (int i = 0; i < 20; ++i) platform::HostLookup dropped("localhost");
  platform::HostLookup kept("localhost");
  AwaitDone(kept);
  EXPECT_TRUE(kept.Address().has_value());
}

}  // namespace
