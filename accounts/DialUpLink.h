#pragma once
// The dial-up link under the FTP session: the one remote-access connection
// the program dialled or found up, by its handle (empty: none). A link made
// while the entry used last is still connected adopts that connection, so a
// restart never dials twice. Destroying the link never hangs up.
#include <functional>
#include <string>
#include <vector>

#include "app/Settings.h"
#include "platform/DialUpNetwork.h"
#include "platform/Host.h"

namespace tallow {

class DialUpLink {
 public:
  // This machine's IPv4 addresses (platform::HostIPv4Addresses by default).
  using AddressSource = std::function<std::vector<platform::IPv4Address>()>;

  DialUpLink(Settings& settings, platform::DialUpNetwork& network,
             AddressSource addresses = platform::HostIPv4Addresses);
  virtual ~DialUpLink() = default;
  DialUpLink(const DialUpLink&) = delete;
  DialUpLink& operator=(const DialUpLink&) = delete;

  // "Connect": the Connect dialog; the connection it opened or found up, if
  // any, becomes the link's.
  void Connect();
  // "Disconnect": hangs the link's connection up and forgets it.
  void Disconnect();
  // The machine already has an address on the public network.
  bool HasPublicAddress() const;

  // Update rules of the two commands: "Connect" while no paste runs and there
  // is no public address; "Disconnect" while no paste runs and a connection
  // is held.
  bool CanConnect(bool pasteRunning) const { return !pasteRunning && !HasPublicAddress(); }
  bool CanDisconnect(bool pasteRunning) const { return !pasteRunning && !handle_.empty(); }

  const std::string& connectionHandle() const { return handle_; }

 private:
  Settings& settings_;
  platform::DialUpNetwork& network_;
  AddressSource addresses_;
  std::string handle_;
};

}  // namespace tallow
