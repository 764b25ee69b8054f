#pragma once
// Marks a long operation (a listing, a paste, a transaction, a search) as
// running for the life of the scope: `OperationRunning` is set, so the window
// pumps its messages and "Stop" is enabled, and the cancel token starts clear.
// When the outermost scope ends, on every path, both are cleared again, so a
// Stop pressed during one operation never reaches the next one.
#include "app/CBrindleApp.h"

namespace tallow {

class OperationScope {
 public:
  explicit OperationScope(CBrindleApp& app) : app_(app), outermost_(!app.OperationRunning) {
    if (outermost_) {
      app_.cancel.Reset();
      app_.OperationRunning = true;
    }
  }
  ~OperationScope() {
    if (!outermost_) return;
    app_.OperationRunning = false;
    app_.cancel.Reset();
  }
  OperationScope(const OperationScope&) = delete;
  OperationScope& operator=(const OperationScope&) = delete;

  bool Cancelled() const { return app_.cancel.Requested(); }

 private:
  CBrindleApp& app_;
  bool outermost_;
};

}  // namespace tallow
