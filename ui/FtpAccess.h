#pragma once
// The explorer's ways into the FTP session for the layers below it: the
// account commands' SessionLogIn, the property dialogs' RemoteItemInfo, and
// the log-in with the default account that opening the FTP side starts.
#include <optional>
#include <string>

#include "accounts/PasswordRequiredDialog.h"
#include "accounts/RemoteItemInfo.h"
#include "accounts/SessionLogIn.h"
#include "ftp/FtpSessionLogIn.h"
#include "app/CBrindleApp.h"

namespace tallow {

class FtpSession;

// The explorer's log-in: FtpSessionLogIn with the Password Required dialog,
// starting from the present account and remembering each account it logs in
// with (server with its port, password or ask marker).
class ExplorerSessionLogIn : public FtpSessionLogIn {
 public:
  explicit ExplorerSessionLogIn(FtpSession& session);
  // On success the account becomes the session's present account.
  LogInOutcome LogIn(const LogInRequest& request) override;

 private:
  FtpSession& session_;
  // Only stored by the base until a log-in asks, so it may be made after it.
  DialogPasswordPrompt dialog_;
};

// The account of the session's present log-in: the one last logged in with
// through the explorer (server with its port, password or ask marker), else
// what the session itself kept of it.
FtpAccount PresentAccount(const FtpSession& session);
void RememberLoggedInAccount(const FtpSession& session, const FtpAccount& account);

// RemoteItemInfo over the session's SIZE and the remote directory model.
class SessionItemInfo : public RemoteItemInfo {
 public:
  explicit SessionItemInfo(FtpSession& session) : session_(session) {}
  int64_t RemoteFileSize(const std::string& path) override;
  ListedItem FindListedItem(const std::string& path) override;

 private:
  FtpSession& session_;
};

// What opening the FTP side does when nobody is logged in: the default
// account's log-in on port 21. Without a default server "You need to Login
// first!" (information); a failed log-in shows the session's last message
// (exclamation) unless `silently`. True when logged in afterwards.
bool EnsureLoggedIn(CBrindleApp& app, FtpSession& session, bool silently = false);

}  // namespace tallow
