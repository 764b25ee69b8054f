#pragma once
// The remote-access services that the dial-up link uses: the phone book (the
// connections a user may dial), the connections that are up, dialling and
// hanging up. On this system they come from NetworkManager (NmcliDialUp.h);
// tests put a fake in their place.
//
// A connection that is up is known by its handle, a non-empty text; the empty
// handle stands for "none". Failures carry the remote-access error codes the
// program has always shown (601..756); 0 is success.
#include <optional>
#include <string>
#include <vector>

namespace platform {

// Remote-access error codes that the dial-up link treats on their own.
inline constexpr int kRasPortAlreadyOpen = 602;
inline constexpr int kRasPortDisconnected = 628;

struct ActiveConnection {
  std::string entryName;
  std::string handle;
};

struct DialResult {
  int error = 0;       // 0: connected
  std::string handle;  // the connection, also a partial one after some failures; empty when none
};

class DialUpNetwork {
 public:
  virtual ~DialUpNetwork() = default;

  // The names of the phone-book entries in the order the system keeps them;
  // nothing when the phone book cannot be read.
  virtual std::optional<std::vector<std::string>> PhoneBookEntries() = 0;
  // The connections that are up; nothing when they cannot be read.
  virtual std::optional<std::vector<ActiveConnection>> ActiveConnections() = 0;
  // Dials `entryName` with the user's name and password and waits for the
  // outcome.
  virtual DialResult Dial(const std::string& entryName, const std::string& userName,
                          const std::string& password) = 0;
  // Hangs the connection up; an empty handle does nothing.
  virtual void HangUp(const std::string& handle) = 0;
};

// The system's services: NetworkManager through nmcli. Where nmcli is not
// installed the phone book is empty and nothing is ever up.
DialUpNetwork& SystemDialUpNetwork();

}  // namespace platform
