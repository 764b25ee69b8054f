#pragma once
// The remote-access services on NetworkManager, through its command-line
// client in terse mode (`nmcli -t`). The phone book is the connection
// profiles that are dialled rather than plugged in: mobile broadband (gsm,
// cdma), PPPoE, ADSL, Bluetooth dial-up and VPN. A connection's handle is its
// profile's UUID. nmcli's exit codes become remote-access error codes.
#include <string>
#include <string_view>
#include <vector>

#include "platform/DialUpNetwork.h"

namespace platform {

class NmcliDialUp : public DialUpNetwork {
 public:
  // `program` is the client to run: "nmcli" from PATH, or a stand-in in tests.
  explicit NmcliDialUp(std::string program = "nmcli") : program_(std::move(program)) {}

  std::optional<std::vector<std::string>> PhoneBookEntries() override;
  std::optional<std::vector<ActiveConnection>> ActiveConnections() override;
  DialResult Dial(const std::string& entryName, const std::string& userName,
                  const std::string& password) override;
  void HangUp(const std::string& handle) override;

 private:
  struct Profile {
    std::string name;
    std::string uuid;
    std::string type;
  };
  // The dialled profiles; nothing when nmcli ran and failed. A missing nmcli
  // gives an empty list with `error` 0.
  std::optional<std::vector<Profile>> DialUpProfiles(int& error);

  std::string program_;
};

// One line of terse output cut into its fields: ":" separates, "\:" and "\\"
// stand for ":" and "\".
std::vector<std::string> SplitTerseLine(std::string_view line);

// The remote-access error code for a failed nmcli run (its exit code and what
// it wrote to standard error).
int RasErrorOfNmcli(int exitCode, std::string_view errors);

}  // namespace platform
