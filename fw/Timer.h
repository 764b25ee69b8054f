#pragma once
// A timer that calls a function on the user-interface thread, through the
// backend's message loop (the headless backend fires it when a test advances
// its clock).
#include <functional>
#include <memory>

namespace fw {

// What a backend provides for one timer.
class TimerImpl {
 public:
  virtual ~TimerImpl() = default;
  virtual void Start(int intervalMs, bool oneShot) = 0;
  virtual void Stop() = 0;
  virtual bool IsRunning() const = 0;
};

class Timer {
 public:
  explicit Timer(std::function<void()> onTick);
  ~Timer();
  Timer(const Timer&) = delete;
  Timer& operator=(const Timer&) = delete;

  // (Re)starts the timer; a one-shot timer stops itself before it ticks.
  void Start(int intervalMs, bool oneShot = false);
  void Stop();
  bool IsRunning() const;

 private:
  std::function<void()> onTick_;
  std::unique_ptr<TimerImpl> impl_;
};

}  // namespace fw
