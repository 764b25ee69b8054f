/*
 * Shows both launcher message boxes with string-table texts under the IDS_SETUP caption. The
 * notice's answer is ignored, and only Yes confirms quitting.
 */
#include "setup/SetupMessages.h"

#include "fw/Backend.h"
#include "setup/SetupStrings.h"

namespace setup {

void ShowAgreementNotice() {
  fw::ShowMessage(LoadSetupString(IDS_CANT_OPEN_EULA_TXT_BEFORE_YOU_CONTINUE_YOU),
                  LoadSetupString(IDS_SETUP), fw::Icon::None, fw::Buttons::Ok);
}

bool ConfirmQuitSetup() {
  return fw::ShowMessage(LoadSetupString(IDS_QUIT_SETUP), LoadSetupString(IDS_SETUP),
                         fw::Icon::Exclamation, fw::Buttons::YesNo) == fw::Answer::Yes;
}

}  // namespace setup
