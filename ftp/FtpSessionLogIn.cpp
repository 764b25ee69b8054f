/*
 * Logs an FtpSession in while serving as its password prompt: the constructor installs this object
 * and the destructor restores the earlier prompt. AskPassword forwards to the program's prompt and
 * notes a cancel, which LogIn reports instead of a plain failure.
 */
#include "ftp/FtpSessionLogIn.h"

#include "ftp/FtpSession.h"

namespace tallow {

FtpSessionLogIn::FtpSessionLogIn(FtpSession& session, PasswordPrompt& prompt)
    : session_(session), prompt_(prompt), previousPrompt_(session.passwordPrompt) {
  session_.passwordPrompt = this;
}

FtpSessionLogIn::~FtpSessionLogIn() { session_.passwordPrompt = previousPrompt_; }

LogInOutcome FtpSessionLogIn::LogIn(const LogInRequest& request) {
  // Reset so that a cancel from an earlier log-in is not reported again.
  cancelled_ = false;
  session_.SetPassive(request.passive);
  if (session_.LogIn(request.host, request.port, request.userName, request.password)) {
    return LogInOutcome::LoggedIn;
  }
  return cancelled_ ? LogInOutcome::Cancelled : LogInOutcome::Failed;
}

const std::string& FtpSessionLogIn::LastMessage() const { return session_.lastMessage; }

std::optional<std::string> FtpSessionLogIn::AskPassword(const std::string& account) {
  std::optional<std::string> typed = prompt_.AskPassword(account);
  cancelled_ = !typed;
  return typed;
}

}  // namespace tallow
