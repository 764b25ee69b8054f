#pragma once
// What the account commands need of the FTP session, which lives in a layer
// above them: its current account and a log-in. The explorer implements it
// over FtpSession.
#include <string>

#include "accounts/FtpAccount.h"

namespace tallow {

struct LogInRequest {
  std::string host;
  int port = 21;
  std::string userName;
  std::string password;  // may be the ask marker: the session asks for it
  bool passive = false;  // data connections in passive mode
};

enum class LogInOutcome {
  LoggedIn,
  Failed,     // LastMessage() says why
  Cancelled,  // the user cancelled the password prompt; nothing was sent
};

class SessionLogIn {
 public:
  virtual ~SessionLogIn() = default;
  // The account of the session: "Log In" starts from it and leaves its
  // choice in it.
  virtual FtpAccount& currentAccount() = 0;
  virtual LogInOutcome LogIn(const LogInRequest& request) = 0;
  // The last reply line or error text of the session.
  virtual const std::string& LastMessage() const = 0;
};

}  // namespace tallow
