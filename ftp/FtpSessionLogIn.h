#pragma once
// SessionLogIn over FtpSession: the account commands' and the transactions'
// way to log the session in. A password that was not saved is asked for
// through the prompt the program gives (a dialog in the explorer, the
// terminal in tallow-run), so that a cancelled prompt is told apart from a
// failed log-in.
#include <optional>
#include <string>

#include "accounts/PasswordPrompt.h"
#include "accounts/SessionLogIn.h"

namespace tallow {

class FtpSession;

class FtpSessionLogIn : public SessionLogIn, private PasswordPrompt {
 public:
  // `prompt` asks for unsaved passwords; both must outlive this object,
  // which is the session's password prompt for its life.
  FtpSessionLogIn(FtpSession& session, PasswordPrompt& prompt);
  ~FtpSessionLogIn() override;
  FtpSessionLogIn(const FtpSessionLogIn&) = delete;
  FtpSessionLogIn& operator=(const FtpSessionLogIn&) = delete;

  FtpAccount& currentAccount() override { return account_; }
  // Sets the request's data-connection mode, then logs in.
  LogInOutcome LogIn(const LogInRequest& request) override;
  const std::string& LastMessage() const override;

 private:
  std::optional<std::string> AskPassword(const std::string& account) override;

  FtpSession& session_;
  PasswordPrompt& prompt_;
  PasswordPrompt* previousPrompt_;
  FtpAccount account_;
  bool cancelled_ = false;
};

}  // namespace tallow
