/*
 * Checks the built-in platform table and ParsePlatformLists, which pairs a semicolon-separated
 * list of display names with one of folder names, item by item.
 */
#include <gtest/gtest.h>

#include <vector>

#include "setup/PlatformTable.h"

namespace setup {
namespace {

TEST(PlatformTableTest, ListsAreReadInStepUpToTheirEnd) {
  const std::vector<Platform> known = {{"Pocket PC 2002", "PocketPC2002"},
                                       {"Pocket PC", "PocketPC"},
                                       {"H/PC Pro 2.11", "HPCPro"},
                                       {"Palm-Size 2.11", "PalmSize"}};
  // This order is the order in which the platform dialog lists entries.
  EXPECT_EQ(KnownPlatforms(), known);

  struct Case {
    const char* names;
    const char* folders;
    std::vector<Platform> pairs;
  } cases[] = {
      {"A;B;END;", "a;b;END;", {{"A", "a"}, {"B", "b"}}},
      {"A;B;C;END;", "a;END;c;", {{"A", "a"}}},  // the shorter list ends the pairs
      {"A;;C", "a;b;c", {{"A", "a"}, {"C", "c"}}},
      {"END;A;", "a;", {}},
      {"", "a;", {}},
  };
  // Pairing stops at "END" in either list. An empty name drops its pair but still uses up its
  // folder: "A;;C" with "a;b;c" gives A-a and C-c. A missing final semicolon is accepted, and an
  // empty list gives no pairs.
  for (const auto& c : cases)
    EXPECT_EQ(ParsePlatformLists(c.names, c.folders), c.pairs) << c.names << " / " << c.folders;
}

}  // namespace
}  // namespace setup
