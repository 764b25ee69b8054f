#pragma once
// The program's hooks into the message loop. A backend's RunApplication calls
// OnInit once (the program creates its frames there; false ends the program),
// OnIdle whenever the message queue has run empty, then evaluates the update
// rules of every frame, and OnExit once the loop has ended.

namespace fw {

class Application {
 public:
  virtual ~Application() = default;
  virtual bool OnInit() = 0;
  virtual void OnIdle() {}
  virtual int OnExit() { return 0; }  // the program's exit code
};

}  // namespace fw
