#include "setup/AgreementDialog.h"

#include "setup/AgreementText.h"
#include "setup/PlatformDialog.h"
#include "setup/SetupMessages.h"
#include "setup/SetupStrings.h"

namespace setup {
namespace {

// The program icon: the picture the explorer gives its own windows.
const fw::ThemeIcon kProgramIcon{"folder-remote"};

fw::DialogTemplate AgreementTemplate() {
  return {LoadSetupString(IDS_END_USER_LICENSE_AGREEMENT),
          {
              fw::Label(LoadSetupString(IDS_END_USER_LICENSE_AGREEMENT_HEADING)).Bold().Centered(),
              fw::Label(LoadSetupString(IDS_IMPORTANT_READ_CAREFULLY)),
              fw::Edit(AgreementDialog::kAgreementBox).ReadOnly().MultiLine(16).Width(560),
              fw::Label(LoadSetupString(IDS_THIS_END_USER_LICENSE_AGREEMENT_CAN_BE_FOUND)),
              fw::Label(LoadSetupString(IDS_DO_YOU_AGREE)),
              fw::DefaultButton(fw::kIdOk, LoadSetupString(IDS_I_AGREE)),
              fw::Button(fw::kIdCancel, LoadSetupString(IDS_I_DISAGREE)),
          },
          kProgramIcon};
}

}  // namespace

AgreementDialog::AgreementDialog(std::string setupFolder)
    : Dialog(AgreementTemplate()), setupFolder_(std::move(setupFolder)) {}

void AgreementDialog::OnInitDialog() {
  SetText(kAgreementBox, {});
  if (auto text = LoadAgreementText(setupFolder_)) {
    SetText(kAgreementBox, *text);
    agreementShown_ = true;
  } else {
    // The box stays empty; the user may still agree.
    ShowAgreementNotice();
  }
}

void AgreementDialog::OnOK() {
  PlatformDialog platforms(setupFolder_);
  platforms.DoModal();  // whichever way it ends, setup is done
  EndDialog(fw::kIdOk);
}

void AgreementDialog::OnCancel() {
  // Without an agreement on screen the notice explains why it must be read
  // first; when it was shown, "Can't open eula.txt" would be untrue.
  if (!agreementShown_) ShowAgreementNotice();
  if (ConfirmQuitSetup()) EndDialog(fw::kIdCancel);
}

}  // namespace setup
