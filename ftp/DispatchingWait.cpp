#include "ftp/DispatchingWait.h"

#include <algorithm>
#include <chrono>

#include "fw/Backend.h"

namespace tallow {
namespace {
// Short enough that the screen stays responsive, long enough not to spin.
constexpr int kSliceMs = 20;
}  // namespace

platform::WaitResult WaitDispatching(const platform::Socket& socket, platform::Readiness readiness,
                                     int waitMs) {
  using Clock = std::chrono::steady_clock;
  const auto deadline = Clock::now() + std::chrono::milliseconds(waitMs);
  for (;;) {
    auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - Clock::now());
    int slice = std::clamp(static_cast<int>(left.count()), 0, kSliceMs);
    platform::WaitResult result = socket.Wait(readiness, slice);
    if (result != platform::WaitResult::TimedOut) return result;
    if (Clock::now() >= deadline) return platform::WaitResult::TimedOut;
    fw::backend().DispatchPending();
  }
}

}  // namespace tallow
