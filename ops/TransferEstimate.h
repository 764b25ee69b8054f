#pragma once
// The Transfer window's estimate of the time a job has left. Two measuring
// windows count the bytes moved since they were (re)started; each is
// restarted at most seven times, at fixed percentages of the job and only
// when it has run long enough, so the speed it measures follows the recent
// rate. Each estimate is a sample in a ring of eight; once a job has taken
// eight samples the text shows their mean without the largest and the
// smallest, before that the seconds since the job started.
//
// The clock is injected (whole seconds), so the estimate is tested exactly.
#include <array>
#include <cstdint>
#include <functional>
#include <string>

namespace tallow {

// The samples, kept for the whole run of the program (not cleared between
// jobs; a job only shows a mean of samples it took itself).
struct EstimateRing {
  std::array<uint32_t, 8> values{};
  int position = 0;  // where the next sample goes, 0 to 7
};
EstimateRing& ProgramEstimateRing();

class TransferEstimate {
 public:
  using Clock = std::function<int64_t()>;  // whole seconds
  static int64_t SteadySeconds();

  // Window A is restarted when older than 10 s, window B when older than
  // 20 s, each once the job reaches the threshold of its stage.
  static constexpr std::array<int, 7> kThresholdA{0, 50, 75, 88, 94, 96, 98};
  static constexpr std::array<int, 7> kThresholdB{25, 63, 82, 91, 95, 97, 99};
  static constexpr int64_t kWindowAMaxAge = 10;
  static constexpr int64_t kWindowBMaxAge = 20;

  explicit TransferEstimate(Clock clock = SteadySeconds, EstimateRing& ring = ProgramEstimateRing())
      : clock_(std::move(clock)), ring_(ring) {}

  // A job starts: both windows, the stages and the job's start time.
  void Start();

  // What the estimate needs of the job: bytes left, and the bytes counted
  // into each window since its start (a window that restarts is cleared).
  struct Counters {
    int64_t bytesLeft = 0;
    int64_t& windowABytes;
    int64_t& windowBBytes;
  };
  // The whole seconds the job has left at `percent` of the job; takes one
  // sample when a window has counted bytes.
  int64_t Seconds(int percent, Counters counters);
  // Seconds as formatTimeText shows them.
  std::string Text(int percent, Counters counters);

  int64_t now() const { return clock_(); }
  int stageA() const { return stageA_; }
  int stageB() const { return stageB_; }
  int64_t windowAStart() const { return windowAStart_; }
  int64_t windowBStart() const { return windowBStart_; }
  int64_t jobStart() const { return jobStart_; }
  bool ringFilled() const { return samplesThisJob_ >= 8; }

 private:
  void TakeSample(uint32_t sample);
  uint32_t TrimmedMean() const;

  Clock clock_;
  EstimateRing& ring_;
  int64_t windowAStart_ = 0;
  int64_t windowBStart_ = 0;
  int64_t jobStart_ = 0;
  int stageA_ = 0;
  int stageB_ = 0;
  int samplesThisJob_ = 0;
};

}  // namespace tallow
