#pragma once
// The setup program: the agreement dialog is its only main window, and the
// program ends when that dialog closes.
#include <string>

#include "fw/Application.h"

namespace setup {

class SetupApplication : public fw::Application {
 public:
  // `setupFolder` ends with "/" (RunningSetupFolder() for the real program).
  explicit SetupApplication(std::string setupFolder);

  bool OnInit() override { return true; }
  // The first idle moment runs the agreement dialog, then asks the message
  // loop to end: run inside the loop, the dialog's end can end the loop too.
  void OnIdle() override;

 private:
  std::string setupFolder_;
  bool started_ = false;
};

}  // namespace setup
