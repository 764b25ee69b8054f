#include "ftp/LogInMethods.h"

namespace tallow {

// clang-format off
const std::array<LogInRow, kLogInMethodCount> kLogInRows = {{
    /* 0 no firewall */
    {0,-2,3,  1,-2,6,  2,-2,-1},
    /* 1 SITE hostname */
    {3,6,3,  4,6,-1,  5,-1,9,  0,-2,12,  1,-2,15,  2,-2,-1},
    /* 2 USER after logon */
    {3,6,3,  4,6,-1,  6,-2,9,  1,-2,12,  2,-2,-1},
    /* 3 proxy OPEN */
    {7,3,3,  0,-2,6,  1,-2,9,  2,-2,-1},
    /* 4 Transparent */
    {3,6,3,  4,6,-1,  0,-2,9,  1,-2,12,  2,-2,-1},
    /* 5 USER with no logon */
    {6,-2,3,  1,-2,6,  2,-2,-1},
    /* 6 USER fireID@remotehost */
    {8,6,3,  4,6,-1,  0,-2,9,  1,-2,12,  2,-2,-1},
    /* 7 USER remoteID@remotehost fireID */
    {9,-1,3,  1,-2,6,  2,-2,-1},
    /* 8 USER remoteID@fireID@remotehost */
    {10,-2,3,  11,-2,6,  2,-2,-1},
}};
// clang-format on

std::string LogInCommand(int kind, const LogInParameters& p) {
  // clang-format off
  switch (kind) {
    case 0: return "USER " + p.user;
    case 1: return "PASS " + p.password;
    case 2: return "ACCT " + p.account;
    case 3: return "USER " + p.firewallUser;
    case 4: return "PASS " + p.firewallPassword;
    case 5: return "SITE " + p.host;
    case 6: return "USER " + p.user + "@" + p.host;
    case 7: return "OPEN " + p.host;
    case 8: return "USER " + p.firewallUser + "@" + p.host;
    case 9: return "USER " + p.user + "@" + p.host + " " + p.firewallUser;
    case 10: return "USER " + p.user + "@" + p.firewallUser + "@" + p.host;
    case 11: return "PASS " + p.password + "@" + p.firewallPassword;
    default: return {};
  }
  // clang-format on
}

}  // namespace tallow
