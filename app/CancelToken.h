#pragma once
// The one "stop this operation" request of the program. "Stop" on the main
// frame and Cancel in the Transfer window both request it; every long
// operation (listings, transfers, folder expansion, searches) polls it at each
// wait and block and ends early when it is set. Atomic so that work run off
// the window thread (a name lookup, say) can read it too.
#include <atomic>

namespace tallow {

class CancelToken {
 public:
  void Request() { requested_.store(true, std::memory_order_relaxed); }
  bool Requested() const { return requested_.load(std::memory_order_relaxed); }
  // Only OperationScope clears a request, when the operation it stopped ends.
  void Reset() { requested_.store(false, std::memory_order_relaxed); }

 private:
  std::atomic<bool> requested_{false};
};

}  // namespace tallow
