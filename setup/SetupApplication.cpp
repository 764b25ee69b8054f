/*
 * Runs the agreement dialog once, from the first idle call, then asks the message loop to quit
 * with code 0, whatever the user chose.
 */
#include "setup/SetupApplication.h"

#include "fw/Backend.h"
#include "setup/AgreementDialog.h"

namespace setup {

SetupApplication::SetupApplication(std::string setupFolder)
    : setupFolder_(std::move(setupFolder)) {}

void SetupApplication::OnIdle() {
  if (started_) return;
  started_ = true;
  AgreementDialog agreement(setupFolder_);
  agreement.DoModal();
  fw::backend().PostQuit(0);
}

}  // namespace setup
