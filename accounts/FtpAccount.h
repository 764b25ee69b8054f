#pragma once
// The server, user name and password of one log-in. The password may be the
// ask marker (app/AskPasswordMarker.h): it is then asked for at log-in time.
// The server is written as the user typed it, with its port when it has one
// ("ftp.example.org", "ftp.example.org:2121", "[2001:db8::5]:2121").
#include <string>

namespace tallow {

struct FtpAccount {
  std::string server;
  std::string userName;
  std::string password;

  bool operator==(const FtpAccount&) const = default;
};

}  // namespace tallow
