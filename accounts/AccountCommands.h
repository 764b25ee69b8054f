#pragma once
// The "Log In" and "Accounts..." commands of the Ftp menu.
#include <string>

#include "accounts/AccountStore.h"
#include "accounts/SessionLogIn.h"
#include "app/Settings.h"

namespace tallow {

// What a log-in with `account` asks of the session: its server split into
// host and port, its user name and password, and the data-connection mode
// kept for its key (the program's default for servers without an account).
LogInRequest MakeLogInRequest(const FtpAccount& account, const Settings& settings);

// "Log In": the Select Account dialog on the session's current account, then
// the log-in. A failed log-in shows the session's last message; a cancelled
// password prompt shows nothing. True when the session logged in.
bool RunLogInCommand(SessionLogIn& session, const Settings& settings,
                     const std::string& storePath = AccountStore::DefaultPath());

// "Accounts...": the FTP Accounts dialog.
void RunAccountsCommand(Settings& settings,
                        const std::string& storePath = AccountStore::DefaultPath());

}  // namespace tallow
