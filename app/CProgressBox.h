#pragma once
// The small cancellable progress box that long-running work shows ("Transfer"):
// a status line, a second line, a progress bar and "Cancel". The owner opens
// it, updates it, and calls PumpAndCheck regularly; `cancelled` turns true
// once the user presses "Cancel".
#include <string>

#include "fw/Dialog.h"

namespace tallow {

class CProgressBox : public fw::Dialog {
 public:
  static constexpr int kStatusBox = 1014;  // file name or status text
  static constexpr int kSecondBox = 1018;
  static constexpr int kProgressBar = 1016;

  CProgressBox();

  // Shows the box (modeless) with `cancelled` cleared.
  void Open();
  void Close();

  // Lets waiting messages through so the screen repaints and "Cancel" can be
  // pressed; returns at once when the application is quitting (the quit
  // request stays pending for the main loop).
  void PumpAndCheck();

  bool cancelled = false;

 protected:
  void OnOK() override;      // "Cancel" carries the dialog's OK id
  void OnCancel() override;  // the close box and Escape cancel as well
};

}  // namespace tallow
