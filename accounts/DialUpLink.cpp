/*
 * Keeps the handle of the dial-up connection the link owns. At construction it adopts a connection
 * still up for the entry used last. Connect takes whatever the Connect dialog opened or found,
 * Disconnect hangs it up and clears it, and the public-address test asks the address source.
 */
#include "accounts/DialUpLink.h"

#include <utility>

#include "accounts/ConnectDialog.h"
#include "accounts/DialUpSettings.h"
#include "accounts/PublicAddress.h"

namespace tallow {

DialUpLink::DialUpLink(Settings& settings, platform::DialUpNetwork& network,
                       AddressSource addresses)
    : settings_(settings), network_(network), addresses_(std::move(addresses)) {
  const std::string last = LastUsedEntry(settings_);
  // An empty last entry skips the lookup, so handle_ stays empty and Disconnect stays unavailable.
  if (!last.empty()) handle_ = FindActiveConnection(network_, last);
}

void DialUpLink::Connect() {
  ConnectDialog dialog(settings_, network_);
  dialog.DoModal();
  // An empty dialog handle keeps the link's current handle rather than clearing it.
  if (!dialog.handle().empty()) handle_ = dialog.handle();
}

void DialUpLink::Disconnect() {
  network_.HangUp(handle_);
  handle_.clear();
}

bool DialUpLink::HasPublicAddress() const {
  // An empty address source counts as no public address, so Connect stays available while no paste
  // runs.
  return addresses_ && tallow::HasPublicAddress(addresses_());
}

}  // namespace tallow
