// The time-left estimate on an injected clock: when each measuring window
// restarts, which window gives the sample, and what is shown before and
// after eight samples.
#include <gtest/gtest.h>

#include "model/SizeTimeText.h"
#include "ops/TransferEstimate.h"

namespace tallow {
namespace {

class TransferEstimateTest : public ::testing::Test {
 protected:
  TransferEstimateTest() { estimate.Start(); }

  int64_t Seconds(int percent, int64_t bytesLeft) {
    return estimate.Seconds(percent, {bytesLeft, windowA, windowB});
  }

  int64_t now = 1000;
  int64_t windowA = 0;
  int64_t windowB = 0;
  EstimateRing ring;
  TransferEstimate estimate{[this] { return now; }, ring};
};

// Each window restarts once per stage, at the stage's threshold or later, and
// only when it is older than its age limit; after seven restarts it stays.
TEST_F(TransferEstimateTest, WindowsRestartAtTheirThresholdsOnceOldEnough) {
  struct Window {
    const char* name;
    const std::array<int, 7>& thresholds;
    int64_t maxAge;
    int (TransferEstimate::*stage)() const;
    int64_t (TransferEstimate::*start)() const;
  };
  for (const Window& w : {Window{"A", TransferEstimate::kThresholdA, 10, &TransferEstimate::stageA,
                                 &TransferEstimate::windowAStart},
                          Window{"B", TransferEstimate::kThresholdB, 20, &TransferEstimate::stageB,
                                 &TransferEstimate::windowBStart}}) {
    SCOPED_TRACE(w.name);
    now = 1000;
    estimate.Start();
    for (int stage = 0; stage < 7; ++stage) {
      SCOPED_TRACE(stage);
      const int threshold = w.thresholds[stage];
      const int64_t started = (estimate.*w.start)();
      if (threshold > 0) {  // below the threshold: old enough, still not restarted
        now = started + w.maxAge + 1;
        Seconds(threshold - 1, 0);
        EXPECT_EQ((estimate.*w.stage)(), stage);
        EXPECT_EQ((estimate.*w.start)(), started);
      }
      now = started + w.maxAge;  // at the threshold, but not older than the limit
      Seconds(threshold, 0);
      EXPECT_EQ((estimate.*w.stage)(), stage);
      now = started + w.maxAge + 1;
      Seconds(threshold, 0);
      EXPECT_EQ((estimate.*w.stage)(), stage + 1);
      EXPECT_EQ((estimate.*w.start)(), now);
    }
    now += 1000;
    Seconds(100, 0);
    EXPECT_EQ((estimate.*w.stage)(), 7);
  }
}

TEST_F(TransferEstimateTest, ARestartClearsItsWindowButTheSampleUsesTheBytesBeforeIt) {
  windowA = 5000;
  windowB = 5000;
  now = 1011;  // window A (11 s old) restarts at 0 %; B (threshold 25 %) does not
  Seconds(0, 1000);
  EXPECT_EQ(windowA, 0);
  EXPECT_EQ(windowB, 5000);
  // eA == eB: window B measures: 11 s for 5000 bytes, 1000 bytes left -> 2.2 s.
  EXPECT_EQ(ring.values[0], 2u);
  EXPECT_EQ(ring.position, 1);
}

// Window ages are arranged through restarts: A restarts at 0 % once older
// than 10 s; B restarts at 25 % once older than 20 s while A (then at stage 1)
// waits for 50 %.
TEST_F(TransferEstimateTest, TheOlderWindowMeasuresAndAnEmptyWindowGivesNoSample) {
  enum class Ages { Equal, AOlder, BOlder };
  struct Case {
    const char* name;
    Ages ages;
    int64_t sinceLast, aBytes, bBytes, left;
    bool sampled;
    uint32_t sample;
  };
  const Case cases[] = {
      {"equal ages: B measures", Ages::Equal, 4, 400, 100, 1000, true, 40},
      {"A older: A measures", Ages::AOlder, 8, 400, 100, 1000, true, 47},   // 19 s / 400 B
      {"B older: B measures", Ages::BOlder, 4, 400, 100, 1000, true, 150},  // 15 s / 100 B
      {"A older but empty", Ages::AOlder, 8, 0, 100, 1000, false, 0},
      {"B older but empty", Ages::BOlder, 4, 400, 0, 1000, false, 0},
      {"no time since the start", Ages::Equal, 0, 400, 100, 1000, false, 0},
      {"too long to hold: saturated", Ages::Equal, 3, 1, 1, 2000000000, true, 0xFFFFFFFFu},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ring = {};
    windowA = windowB = 0;
    now = 1000;
    estimate.Start();
    if (c.ages != Ages::Equal) {
      now = 1011;
      Seconds(0, 0);  // A restarts
    }
    if (c.ages == Ages::AOlder) {
      now = 1022;
      Seconds(25, 0);  // B restarts, A waits for 50 %
    }
    ASSERT_EQ(ring.position, 0);  // empty windows took no samples so far
    windowA = c.aBytes;
    windowB = c.bBytes;
    now += c.sinceLast;
    Seconds(25, c.left);
    EXPECT_EQ(ring.position, c.sampled ? 1 : 0);
    if (c.sampled) {
      EXPECT_EQ(ring.values[0], c.sample);
    }
  }
}

TEST_F(TransferEstimateTest, ShowsTheJobsSecondsUntilEightSamplesThenTheTrimmedMean) {
  // Each call at one more second with window B over 1 byte per second: the
  // sample is the bytes left.
  const uint32_t samples[] = {50, 10, 30, 90, 20, 40, 60, 70};
  for (int i = 0; i < 8; ++i) {
    now = 1001 + i;
    windowB = 1 + i;
    const int64_t shown = Seconds(10, samples[i]);
    if (i < 7) {
      EXPECT_EQ(shown, 1 + i) << "before the ring is full: seconds since the job started";
      EXPECT_FALSE(estimate.ringFilled());
    } else {
      // Without 90 and 10: (50+30+20+40+60+70) / 6 = 45.
      EXPECT_EQ(shown, 45);
      EXPECT_TRUE(estimate.ringFilled());
    }
  }
  windowB = 0;
  EXPECT_EQ(estimate.Text(10, {0, windowA, windowB}), formatTimeText(45))
      << "no window bytes: no sample, the mean stays";
}

TEST_F(TransferEstimateTest, TrimmedMeanLeavesOutOneLargestAndOneSmallest) {
  struct Case {
    std::array<uint32_t, 8> values;
    int64_t mean;
  };
  const Case cases[] = {
      {{7, 7, 7, 7, 7, 7, 7, 7}, 7},    // largest and smallest are one value: 7 remain
      {{9, 1, 9, 1, 5, 5, 5, 5}, 5},    // (9+1+5*4)/6 = 30/6
      {{0, 0, 0, 0, 0, 0, 0, 8}, 0},    // 8 and one 0 out
      {{3, 4, 4, 4, 4, 4, 4, 10}, 4},   // 24/6
      {{1, 2, 3, 4, 5, 6, 7, 100}, 4},  // 27/6, integer quotient
  };
  for (const Case& c : cases) {
    ring = {};
    now = 1000;
    estimate.Start();
    for (uint32_t v : c.values) {
      ++now;
      windowB = now - 1000;  // 1 byte per second: the sample is the bytes left
      Seconds(10, v);
    }
    EXPECT_EQ(ring.values, c.values);
    windowB = 0;
    EXPECT_EQ(Seconds(10, 0), c.mean) << "a later call without window bytes shows the mean";
  }
}

TEST_F(TransferEstimateTest, ANewJobShowsItsOwnSecondsUntilItHasEightSamplesOfItsOwn) {
  for (int i = 1; i <= 8; ++i) {
    now = 1000 + i;
    windowB = i;
    Seconds(10, 500);
  }
  ASSERT_TRUE(estimate.ringFilled());
  now = 2000;
  estimate.Start();  // the ring keeps its values and position
  now = 2003;
  windowB = 3;
  EXPECT_EQ(Seconds(10, 100), 3);
  EXPECT_FALSE(estimate.ringFilled());
}

}  // namespace
}  // namespace tallow
