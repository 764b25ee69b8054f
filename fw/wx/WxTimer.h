/*
 * Runs fw timers on wxTimer. The nested Ticker is a wxTimer whose Notify calls the stored callback
 * on each tick. Start maps oneShot to wx's one-shot or continuous mode.
 */
#pragma once
// fw timers on wxTimer.
#include <wx/timer.h>

#include <functional>

#include "fw/Timer.h"

namespace fw::wx {

class WxTimer : public TimerImpl {
 public:
  explicit WxTimer(std::function<void()> onTick) : timer_(std::move(onTick)) {}
  void Start(int intervalMs, bool oneShot) override {
    timer_.Start(intervalMs, oneShot ? wxTIMER_ONE_SHOT : wxTIMER_CONTINUOUS);
  }
  void Stop() override { timer_.Stop(); }
  bool IsRunning() const override { return timer_.IsRunning(); }

 private:
  class Ticker : public wxTimer {
   public:
    explicit Ticker(std::function<void()> onTick) : onTick_(std::move(onTick)) {}
    void Notify() override { onTick_(); }

   private:
    std::function<void()> onTick_;
  };
  Ticker timer_;
};

}  // namespace fw::wx
