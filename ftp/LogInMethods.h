#pragma once
// The nine log-in methods (direct, and through firewalls and proxies) as data:
// each method is a row of steps; a step names the command to send and where
// the walk goes on a class 2 and on a class 3 reply. The methods' names are
// string-table texts IDS_NO_FIREWALL + method.
#include <array>
#include <string>

namespace tallow {

inline constexpr int kLogInMethodCount = 9;
inline constexpr int kLogInRowLength = 100;

// Positions a step may lead to besides the next step.
inline constexpr int kLogInSucceeded = -2;
inline constexpr int kLogInFailed = -1;

// Step i of a row is three integers at 3i, 3i+1, 3i+2: the command kind, the
// next position on a class 2 reply, the next position on a class 3 reply.
// The rest of a row is zero.
using LogInRow = std::array<int, kLogInRowLength>;
extern const std::array<LogInRow, kLogInMethodCount> kLogInRows;

// Everything a log-in walk needs. `host` and `port` are the server's; a
// method other than 0 connects to the firewall instead.
struct LogInParameters {
  std::string host;
  int port = 21;
  std::string user;
  std::string password;
  std::string account;
  std::string firewallHost;
  std::string firewallUser;
  std::string firewallPassword;
  int firewallPort = 0;
  int method = 0;
};

// The command of step kind `kind` (0 to 11); empty for an unknown kind.
std::string LogInCommand(int kind, const LogInParameters& p);

}  // namespace tallow
