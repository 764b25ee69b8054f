/*
 * Keeps, per FtpSession address, the account last logged in with through the explorer, and builds
 * the explorer's log-ins on it. ExplorerSessionLogIn seeds the base log-in from PresentAccount and
 * records the account on success, and EnsureLoggedIn records the default account it logs in with.
 * PresentAccount trusts a record only while its user name matches the session's connected user;
 * otherwise it rebuilds an account from the session's connected host, user and password.
 * SessionItemInfo answers size and listing questions from the session.
 */
#include "ui/FtpAccess.h"

#include <map>

#include "accounts/DefaultAccount.h"
#include "accounts/ServerAddress.h"
#include "app/StringTable.h"
#include "fw/Backend.h"
#include "ftp/FtpSession.h"

namespace tallow {
namespace {

// The account (as the user chose it, port and ask marker included) of each
// session's last log-in through the explorer, so that every later command
// knows the present account: the session itself keeps only the host.
std::map<const FtpSession*, FtpAccount>& LastAccounts() {
  // Created on first use and shared by every session; nothing here removes an entry.
  static std::map<const FtpSession*, FtpAccount> accounts;
  return accounts;
}

}  // namespace

void RememberLoggedInAccount(const FtpSession& session, const FtpAccount& account) {
  LastAccounts()[&session] = account;
}

FtpAccount PresentAccount(const FtpSession& session) {
  const auto found = LastAccounts().find(&session);
  // A record whose user differs from connectedUser is ignored, for example after a log-in that did
  // not go through this file.
  if (found != LastAccounts().end() && found->second.userName == session.connectedUser)
    return found->second;
  return {session.connectedHost, session.connectedUser, session.connectedPassword};
}

ExplorerSessionLogIn::ExplorerSessionLogIn(FtpSession& session)
    : FtpSessionLogIn(session, dialog_), session_(session) {
  // Only a logged-in session seeds the account; otherwise the base's starting account is kept.
  if (session_.app().loggedIn) currentAccount() = PresentAccount(session_);
}

LogInOutcome ExplorerSessionLogIn::LogIn(const LogInRequest& request) {
  const LogInOutcome outcome = FtpSessionLogIn::LogIn(request);
  if (outcome == LogInOutcome::LoggedIn) RememberLoggedInAccount(session_, currentAccount());
  return outcome;
}

int64_t SessionItemInfo::RemoteFileSize(const std::string& path) {
  return session_.FileSize(path, true);
}

ListedItem SessionItemInfo::FindListedItem(const std::string& path) {
  RemotePermissions permissions;
  permissions.write = true;
  ListedItem item;
  // write starts true and readOnly follows whatever GetRemoteFileInfo leaves in it.
  item.time = session_.remoteDirectory.GetRemoteFileInfo(path, &permissions);
  item.readOnly = !permissions.write;
  return item;
}

bool EnsureLoggedIn(CBrindleApp& app, FtpSession& session, bool silently) {
  if (app.loggedIn) return true;
  FtpAccount account;
  // Shown regardless of silently, since there is no account to try.
  if (!LoadDefaultAccount(app.settings(), account) || account.server.empty()) {
    fw::ShowMessage(LoadResString(IDS_YOU_NEED_TO_LOGIN_FIRST), LoadResString(IDS_TALLOW),
                    fw::Icon::Information);
    return false;
  }
  const ServerAddress address = ParseServerAddress(account.server);
  // The server text may carry a port, which ParseServerAddress splits off for the log-in.
  if (!session.LogIn(address.host, address.port, account.userName, account.password)) {
    if (!silently && !session.lastMessage.empty())
      fw::ShowMessage(session.lastMessage, LoadResString(IDS_TALLOW), fw::Icon::Exclamation);
    return false;
  }
  app.loggedIn = true;
  // The account is recorded as stored, with its server text and port, not the parsed host alone.
  RememberLoggedInAccount(session, account);
  return true;
}

}  // namespace tallow
