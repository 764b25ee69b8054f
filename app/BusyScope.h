#pragma once
// Marks an FTP exchange as running (`ftpBusy`) for the life of the scope.
// The previous value comes back at the end, so an exchange nested inside
// another (a folder change inside a log-in, say) never clears the outer one's flag.
#include "app/CBrindleApp.h"

namespace tallow {

class BusyScope {
 public:
  explicit BusyScope(CBrindleApp& app) : app_(app), previous_(app.ftpBusy) { app_.ftpBusy = true; }
  ~BusyScope() { End(); }
  BusyScope(const BusyScope&) = delete;
  BusyScope& operator=(const BusyScope&) = delete;

  // Ends the exchange early (before a message box, for example).
  void End() {
    if (ended_) return;
    ended_ = true;
    app_.ftpBusy = previous_;
  }

 private:
  CBrindleApp& app_;
  bool previous_;
  bool ended_ = false;
};

}  // namespace tallow
