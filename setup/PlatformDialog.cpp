#include "setup/PlatformDialog.h"

#include "platform/Process.h"
#include "setup/SetupMessages.h"
#include "setup/SetupStrings.h"

namespace setup {
namespace {

// Only the first four entries of the list can be started: the table knows four
// platforms.
constexpr int kStartableEntries = 4;

bool IsStartable(int index) { return index >= 0 && index < kStartableEntries; }

fw::DialogTemplate PlatformTemplate() {
  return {
      LoadSetupString(IDS_PLATFORM_SELECTION),
      {
          fw::Label(LoadSetupString(IDS_SELECT_YOUR_PLATFORM)),
          fw::DropDown(PlatformDialog::kPlatformList).SameRow(),
          fw::Label(LoadSetupString(IDS_MANUAL_SETUP_IS_ALSO_AVALIABLE_FOR_MORE_INFORMATION)),
          fw::Label(LoadSetupString(IDS_SUPPORT_NOTICE)),
          fw::DefaultButton(PlatformDialog::kContinue, LoadSetupString(IDS_CONTINUE)).Disabled(),
          fw::Button(fw::kIdCancel, LoadSetupString(IDS_CANCEL)),
      }};
}

}  // namespace

PlatformDialog::PlatformDialog(std::string setupFolder)
    : Dialog(PlatformTemplate()), setupFolder_(std::move(setupFolder)) {}

void PlatformDialog::OnInitDialog() {
  // Rebuilt at every opening, from what the setup folder holds now.
  ResetContent(kPlatformList);
  offered_ = OfferedPlatforms(setupFolder_);
  for (const Platform& platform : offered_) AddString(kPlatformList, platform.displayName);
  Enable(kContinue, false);
}

void PlatformDialog::OnSelChange(int id) {
  if (id == kPlatformList) Enable(kContinue, IsStartable(GetSelection(kPlatformList)));
}

void PlatformDialog::OnOK() {
  const int index = GetSelection(kPlatformList);
  if (!IsStartable(index) || index >= static_cast<int>(offered_.size())) return;
  // The installer runs on its own; whether it could be started is not reported.
  platform::StartProgram(InstallerPath(setupFolder_, offered_[index].subFolder));
  EndDialog(fw::kIdOk);
}

void PlatformDialog::OnCancel() {
  if (ConfirmQuitSetup()) EndDialog(fw::kIdCancel);
}

}  // namespace setup
