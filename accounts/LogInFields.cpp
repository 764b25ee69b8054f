/*
 * Builds the server, user name and password rows and the anonymous box from control ids the caller
 * gives. It reads the three fields back and applies the anonymous box's state to the user name and
 * password fields.
 */
#include "accounts/LogInFields.h"

#include "app/StringTable.h"

namespace tallow {

std::string AnonymousUserName() { return LoadResString(IDS_ANONYMOUS); }
std::string AnonymousPassword() { return LoadResString(IDS_HHLYFMXV); }

std::vector<fw::ControlDef> LogInFieldControls(const LogInFieldLabels& labels,
                                               const LogInFieldIds& ids) {
  std::vector<fw::ControlDef> controls;
  controls.push_back(fw::Label(LoadResString(labels.server)));
  // Only the server field gets a fixed width.
  controls.push_back(fw::Edit(ids.server).SameRow().Width(260));
  controls.push_back(fw::Label(LoadResString(labels.userName)));
  controls.push_back(fw::Edit(ids.userName).SameRow());
  controls.push_back(fw::Label(LoadResString(labels.password)));
  controls.push_back(fw::Password(ids.password).SameRow());
  controls.push_back(fw::CheckBox(ids.anonymous, LoadResString(IDS_LOGIN_ANONYMOUSLY)));
  return controls;
}

FtpAccount ReadLogInFields(const fw::Dialog& dialog, const LogInFieldIds& ids) {
  // The fields are read as they stand, so an anonymous log-in returns the anonymous user name and
  // password filled in by ApplyAnonymousBox.
  return {dialog.GetText(ids.server), dialog.GetText(ids.userName), dialog.GetText(ids.password)};
}

void ApplyAnonymousBox(fw::Dialog& dialog, const LogInFieldIds& ids, bool anonymous) {
  // Clearing the box empties both fields rather than restoring what was typed before.
  dialog.SetText(ids.userName, anonymous ? AnonymousUserName() : std::string());
  dialog.SetText(ids.password, anonymous ? AnonymousPassword() : std::string());
  // The password field stays enabled, so the anonymous password can be edited while the box is
  // checked.
  dialog.Enable(ids.userName, !anonymous);
}

}  // namespace tallow
