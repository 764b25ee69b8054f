#pragma once
// A timer on the headless backend's virtual clock.
#include <functional>

#include "fw/Timer.h"

namespace fw::headless {

class HeadlessBackend;

class HeadlessTimer : public TimerImpl {
 public:
  HeadlessTimer(HeadlessBackend& owner, std::function<void()> onTick);
  ~HeadlessTimer() override;

  void Start(int intervalMs, bool oneShot) override;
  void Stop() override { running_ = false; }
  bool IsRunning() const override { return running_; }

  long long due() const { return due_; }
  // Called by the backend when the clock reaches due().
  void Fire();

 private:
  HeadlessBackend& owner_;
  std::function<void()> onTick_;
  int interval_ = 0;
  bool oneShot_ = false;
  bool running_ = false;
  long long due_ = 0;
};

}  // namespace fw::headless
