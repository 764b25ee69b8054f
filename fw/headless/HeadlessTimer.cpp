/*
 * Tracks a due time on the backend's virtual clock; the backend calls Fire, which either stops a
 * one-shot timer or moves the due time on by one interval.
 */
#include "fw/headless/HeadlessTimer.h"

#include <algorithm>

#include "fw/headless/HeadlessBackend.h"

namespace fw::headless {

HeadlessTimer::HeadlessTimer(HeadlessBackend& owner, std::function<void()> onTick)
    : owner_(owner), onTick_(std::move(onTick)) {
  owner_.TimerCreated(this);
}

HeadlessTimer::~HeadlessTimer() { owner_.TimerGone(this); }

void HeadlessTimer::Start(int intervalMs, bool oneShot) {
  // Zero or negative intervals become 1 ms, so a repeating timer always moves forward.
  interval_ = std::max(intervalMs, 1);
  oneShot_ = oneShot;
  running_ = true;
  due_ = owner_.now() + interval_;
}

void HeadlessTimer::Fire() {
  if (oneShot_)
    running_ = false;
  else
    due_ += interval_;
  onTick_();  // may destroy this timer: nothing follows
}

}  // namespace fw::headless
