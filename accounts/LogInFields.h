#pragma once
// The fields that the Account and FTP Login dialogs share: server, user name
// and password, one field row each, and "Login Anonymously", which fills in
// the anonymous user name and password and locks the user name while it is
// checked, and empties both and unlocks the user name when it is cleared.
#include <string>
#include <vector>

#include "accounts/FtpAccount.h"
#include "fw/Dialog.h"

namespace tallow {

// "anonymous", and the password such log-ins send.
std::string AnonymousUserName();
std::string AnonymousPassword();

struct LogInFieldIds {
  int server;
  int userName;
  int password;
  int anonymous;
};

// The labels (string-table ids) of the three fields.
struct LogInFieldLabels {
  int server;
  int userName;
  int password;
};

std::vector<fw::ControlDef> LogInFieldControls(const LogInFieldLabels& labels,
                                               const LogInFieldIds& ids);

// The three fields as typed.
FtpAccount ReadLogInFields(const fw::Dialog& dialog, const LogInFieldIds& ids);

// Applies the anonymous box's state (`anonymous`) to the user name and
// password fields.
void ApplyAnonymousBox(fw::Dialog& dialog, const LogInFieldIds& ids, bool anonymous);

}  // namespace tallow
