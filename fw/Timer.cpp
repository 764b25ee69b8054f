#include "fw/Timer.h"

#include "fw/Backend.h"

namespace fw {

Timer::Timer(std::function<void()> onTick) : onTick_(std::move(onTick)) {}

Timer::~Timer() = default;

void Timer::Start(int intervalMs, bool oneShot) {
  // The implementation is made on first use, by the backend in use then.
  if (!impl_) impl_ = backend().CreateTimer([this] { onTick_(); });
  impl_->Start(intervalMs, oneShot);
}

void Timer::Stop() {
  if (impl_) impl_->Stop();
}

bool Timer::IsRunning() const { return impl_ && impl_->IsRunning(); }

}  // namespace fw
