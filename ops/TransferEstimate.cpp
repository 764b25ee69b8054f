#include "ops/TransferEstimate.h"

#include <algorithm>
#include <chrono>
#include <limits>
#include <numeric>

#include "model/SizeTimeText.h"

namespace tallow {

EstimateRing& ProgramEstimateRing() {
  static EstimateRing ring;
  return ring;
}

int64_t TransferEstimate::SteadySeconds() {
  using namespace std::chrono;
  return duration_cast<seconds>(steady_clock::now().time_since_epoch()).count();
}

void TransferEstimate::Start() {
  const int64_t now = clock_();
  windowAStart_ = windowBStart_ = jobStart_ = now;
  stageA_ = stageB_ = 0;
  samplesThisJob_ = 0;
}

int64_t TransferEstimate::Seconds(int percent, Counters counters) {
  const int64_t now = clock_();
  const int64_t eA = now - windowAStart_;
  const int64_t eB = now - windowBStart_;
  // The sample uses the windows as they were before a restart below.
  const int64_t bytesA = counters.windowABytes;
  const int64_t bytesB = counters.windowBBytes;

  if (stageA_ < 7 && percent >= kThresholdA[stageA_] && eA > kWindowAMaxAge) {
    counters.windowABytes = 0;
    windowAStart_ = now;
    ++stageA_;
  }
  if (stageB_ < 7 && percent >= kThresholdB[stageB_] && eB > kWindowBMaxAge) {
    counters.windowBBytes = 0;
    windowBStart_ = now;
    ++stageB_;
  }

  // The older window measures the speed; a window without bytes gives none.
  double secondsPerByte = -1;
  if (eA > eB) {
    if (bytesA > 0) secondsPerByte = static_cast<double>(eA) / static_cast<double>(bytesA);
  } else if (eA > 0) {
    if (bytesB > 0) secondsPerByte = static_cast<double>(eB) / static_cast<double>(bytesB);
  }
  if (secondsPerByte >= 0) {
    const double sample =
        static_cast<double>(std::max<int64_t>(counters.bytesLeft, 0)) * secondsPerByte;
    TakeSample(static_cast<uint32_t>(
        std::min(sample, static_cast<double>(std::numeric_limits<uint32_t>::max()))));
  }
  return ringFilled() ? TrimmedMean() : now - jobStart_;
}

std::string TransferEstimate::Text(int percent, Counters counters) {
  return formatTimeText(Seconds(percent, counters));
}

void TransferEstimate::TakeSample(uint32_t sample) {
  ring_.values[ring_.position] = sample;
  ring_.position = (ring_.position + 1) % 8;
  ++samplesThisJob_;
}

uint32_t TransferEstimate::TrimmedMean() const {
  const auto& v = ring_.values;
  // The first of equal values is the one left out; when the largest and the
  // smallest are the same value (all equal), seven values remain.
  const auto largest = std::max_element(v.begin(), v.end()) - v.begin();
  const auto smallest = std::min_element(v.begin(), v.end()) - v.begin();
  uint64_t sum = 0;
  int count = 0;
  for (int i = 0; i < 8; ++i) {
    if (i == largest || i == smallest) continue;
    sum += v[i];
    ++count;
  }
  return static_cast<uint32_t>(sum / static_cast<uint64_t>(count));
}

}  // namespace tallow
