#include "ftp/DispatchingWait.h"

#include <algorithm>
#include <chrono>
#include <thread>

#include "fw/Backend.h"

namespace tallow {
namespace {

// Short enough that the screen stays responsive and Stop acts at once, long
// enough not to spin.
constexpr int kSliceMs = 20;

using Clock = std::chrono::steady_clock;

// Runs `slice(ms)` until it gives something other than TimedOut or the time
// is up, dispatching messages and looking at `cancel` between slices.
template <typename Slice>
WaitEnd SlicedWait(int waitMs, const CancelToken* cancel, Slice slice) {
  const auto deadline = Clock::now() + std::chrono::milliseconds(waitMs);
  for (;;) {
    if (cancel != nullptr && cancel->Requested()) return WaitEnd::Cancelled;
    auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - Clock::now());
    WaitEnd end = slice(std::clamp(static_cast<int>(left.count()), 0, kSliceMs));
    if (end != WaitEnd::TimedOut) return end;
    if (Clock::now() >= deadline) return WaitEnd::TimedOut;
    fw::backend().DispatchPending();
  }
}

}  // namespace

WaitEnd WaitDispatching(const platform::Socket& socket, platform::Readiness readiness, int waitMs,
                        const CancelToken* cancel, const platform::Socket* watch) {
  return SlicedWait(waitMs, cancel, [&](int sliceMs) {
    platform::WaitResult result;
    if (watch != nullptr && watch->IsOpen()) {
      bool watchReady = false;
      result = socket.WaitWatching(readiness, *watch, sliceMs, watchReady);
      if (result != platform::WaitResult::Ready && watchReady) return WaitEnd::Watched;
    } else {
      result = socket.Wait(readiness, sliceMs);
    }
    switch (result) {
      case platform::WaitResult::Ready:
        return WaitEnd::Ready;
      case platform::WaitResult::Failed:
        return WaitEnd::Failed;
      case platform::WaitResult::TimedOut:
        break;
    }
    return WaitEnd::TimedOut;
  });
}

WaitEnd WaitDispatchingUntil(const std::function<bool()>& done, int waitMs,
                             const CancelToken* cancel) {
  return SlicedWait(waitMs, cancel, [&](int sliceMs) {
    if (done()) return WaitEnd::Ready;
    std::this_thread::sleep_for(std::chrono::milliseconds(sliceMs));
    return done() ? WaitEnd::Ready : WaitEnd::TimedOut;
  });
}

}  // namespace tallow
