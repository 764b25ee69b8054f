#pragma once
// The "Login Anonymously" box that the Account and FTP Login dialogs share:
// checked, it fills in the anonymous user name and password and locks the
// user name; cleared, it empties both and unlocks the user name.
#include <string>

#include "fw/Dialog.h"

namespace tallow {

// "anonymous", and the password such log-ins send.
std::string AnonymousUserName();
std::string AnonymousPassword();

struct AnonymousBoxIds {
  int userName;
  int password;
};

// Applies the box's state (`anonymous`) to the user name and password fields.
void ApplyAnonymousBox(fw::Dialog& dialog, const AnonymousBoxIds& ids, bool anonymous);

}  // namespace tallow
