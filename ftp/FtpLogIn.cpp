// FtpSession: log-in through the step rows of the nine methods, and log-out.
#include "app/BusyScope.h"
#include "app/OperationScope.h"
#include "app/Hints.h"
#include "app/StringTable.h"
#include "ftp/FtpSession.h"

namespace tallow {
namespace {

// A row leads from step to step; a position outside it (or not on a step)
// cannot come from the table, but is refused rather than read.
bool IsStepPosition(int position) {
  return position >= 0 && position + 2 < kLogInRowLength && position % 3 == 0;
}

}  // namespace

bool FtpSession::LogIn(const std::string& host, int port, const std::string& user,
                       const std::string& password) {
  LogInParameters p;
  p.host = host;
  p.port = port;
  p.user = user;
  p.password = password;
  p.account = app_.firewallAccount;
  p.firewallHost = app_.firewallHost;
  p.firewallUser = app_.firewallUser;
  p.firewallPassword = app_.firewallPassword;
  p.firewallPort = app_.firewallPort;
  p.method = app_.settings().ReadInt("Firewall", "Use") == 1 ? app_.firewallMethod : 0;

  bool loggedIn = LogInSequence(p);
  app_.ftpRootCaption =
      loggedIn ? LoadResString(IDS_FTP_CAPTION_PREFIX) + user + "@" + host : LoadResString(IDS_FTP);
  app_.loggedIn = loggedIn;
  app_.SendHintToViews(loggedIn ? HINT_LOGGED_IN : HINT_LOGGED_OUT);
  return loggedIn;
}

bool FtpSession::LogInSequence(LogInParameters p) {
  BusyScope busy(app_);
  ResetListingState();

  if (p.password == kAskPasswordMarker) {
    std::optional<std::string> typed;
    if (passwordPrompt != nullptr) typed = passwordPrompt->AskPassword(p.user + "@" + p.host);
    if (!typed) return false;
    p.password = *typed;
  }
  if (p.method < 0 || p.method >= kLogInMethodCount) return false;
  // The name lookup, the connection and the log-in replies are one
  // operation: "Stop" ends their waits (the views hear of the result after it).
  OperationScope operation(app_);

  const bool direct = p.method == 0;
  if (!Connect(direct ? p.host : p.firewallHost, direct ? p.port : p.firewallPort)) return false;
  if (!Command("")) return false;  // the greeting

  const LogInRow& row = kLogInRows[static_cast<size_t>(p.method)];
  auto at = [&row](int position) { return row[static_cast<size_t>(position)]; };
  int position = 0;
  for (;;) {
    if (!SendCommand(LogInCommand(at(position), p)) || !ReadReply()) return false;
    if (replyClass != 2 && replyClass != 3) return false;
    position = at(position + replyClass - 1);
    if (position == kLogInSucceeded) break;
    if (position == kLogInFailed || !IsStepPosition(position)) {
      lastMessage = LoadResString(IDS_LOGON_FAILED);
      return false;
    }
  }

  connectedHost = p.host;
  connectedUser = p.user;
  connectedPassword = p.password;
  return true;
}

void FtpSession::LogOut() {
  {
    BusyScope busy(app_);
    SendCommand("QUIT");
    app_.ftpRootCaption = LoadResString(IDS_FTP);
    app_.loggedIn = false;
    app_.SendHintToViews(HINT_LOGGED_OUT);
  }
  Close();
  ResetListingState();
}

}  // namespace tallow
