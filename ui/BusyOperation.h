#pragma once
// A long operation of the explorer (a paste, a delete, an FTP listing) as the
// user sees it: OperationRunning and a clear Stop request for its life
// (app/OperationScope.h), and, for the outermost one, the frame's busy look
// - menus disabled, the Stop button shown - through `setBusy`.
#include <functional>

#include "app/OperationScope.h"

namespace tallow {

class BusyOperation {
 public:
  BusyOperation(CBrindleApp& app, const std::function<void(bool)>& setBusy)
      : outermost_(!app.OperationRunning), scope_(app), setBusy_(setBusy) {
    if (outermost_ && setBusy_) setBusy_(true);
  }
  ~BusyOperation() {
    if (outermost_ && setBusy_) setBusy_(false);
  }
  BusyOperation(const BusyOperation&) = delete;
  BusyOperation& operator=(const BusyOperation&) = delete;

  bool Cancelled() const { return scope_.Cancelled(); }

 private:
  bool outermost_;
  OperationScope scope_;
  const std::function<void(bool)>& setBusy_;
};

}  // namespace tallow
