/*
 * Runs the two account commands of the Ftp menu. The log-in shows Select Account on the session's
 * current account, turns that account into a LogInRequest and hands it to the session. The
 * accounts command only runs the FTP Accounts dialog. The request is built only after the dialog
 * is gone, from whatever the dialog left in the current account.
 */
#include "accounts/AccountCommands.h"

#include "accounts/AccountKey.h"
#include "accounts/AccountModes.h"
#include "accounts/FtpAccountsDialog.h"
#include "accounts/SelectAccountDialog.h"
#include "accounts/ServerAddress.h"
#include "app/StringTable.h"
#include "fw/Backend.h"

namespace tallow {

LogInRequest MakeLogInRequest(const FtpAccount& account, const Settings& settings) {
  const ServerAddress address = ParseServerAddress(account.server);
  return {address.host, address.port, account.userName, account.password,
          AccountUsesPassiveMode(settings, MakeAccountKey(account.userName, account.server))};
}

bool RunLogInCommand(SessionLogIn& session, const Settings& settings,
                     const std::string& storePath) {
  {
    SelectAccountDialog dialog(session.currentAccount(), storePath);
    if (dialog.DoModal() != fw::kIdOk) return false;
  }  // the store is closed before the server is contacted
  const LogInOutcome outcome = session.LogIn(MakeLogInRequest(session.currentAccount(), settings));
  if (outcome == LogInOutcome::Failed) {
    std::string text = session.LastMessage();
    // Given "530 denied\r\n", find_last_not_of returns 9 and the text is cut at 10. A text made
    // only of line ends gives npos, and npos + 1 wraps to 0, so the message shown is empty.
    text.erase(text.find_last_not_of("\r\n") + 1);  // a reply line's own line end
    fw::ShowMessage(text, LoadResString(IDS_TALLOW), fw::Icon::None);
  }
  return outcome == LogInOutcome::LoggedIn;
}

void RunAccountsCommand(Settings& settings, const std::string& storePath) {
  FtpAccountsDialog dialog(settings, storePath);
  dialog.DoModal();
}

}  // namespace tallow
