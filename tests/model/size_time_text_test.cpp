#include <gtest/gtest.h>

#include "model/SizeTimeText.h"

namespace tallow {
namespace {

TEST(SizeTimeTextTest, SizeTexts) {
  struct Case {
    int64_t bytes;
    const char* text;
  } cases[] = {
      {0, "0 "},
      {1, "1 "},
      {1023, "1023 "},
      {1024, "1.0 Kb"},
      {1536, "1.5 Kb"},
      {1048575, "1024.0 Kb"},  // single precision rounds up, as always shown
      {1048576, "1.0 Mb"},
      {50000, "48.8 Kb"},
      {100000, "97.7 Kb"},
      {1073741823, "1.0 Gb"},  // single precision: a byte short of a gigabyte is one
      {1073741824, "1.0 Gb"},
      {3221225472, "3.0 Gb"},        // past the 32-bit signed range
      {5497558138880, "5120.0 Gb"},  // 5 TiB: never a fourth unit
      {-1, "..."},
      {-2, "..."},
  };
  for (const Case& c : cases) EXPECT_EQ(formatSizeText(c.bytes), c.text) << c.bytes;
}

TEST(SizeTimeTextTest, TimeTexts) {
  struct Case {
    int64_t seconds;
    const char* text;
  } cases[] = {
      {0, " 0 s"},
      {7, " 7 s"},
      {59, "59 s"},
      {60, " 1: 0 (m:s)"},
      {75, " 1:15 (m:s)"},
      {3599, "59:59 (m:s)"},
      {3600, "  1: 0: 0"},
      {3661, "  1: 1: 1"},
      {86399, " 23:59:59"},
      {360000, "100: 0: 0"},
      {3600000, "1000: 0: 0"},  // wider than three places: nothing is cut
      {-5, " 0 s"},
  };
  for (const Case& c : cases) EXPECT_EQ(formatTimeText(c.seconds), c.text) << c.seconds;
}

}  // namespace
}  // namespace tallow
