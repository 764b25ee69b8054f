#pragma once
// The Firewall Settings dialog: the log-in method and the firewall's host,
// port, account, user name and password. OK stores them in the application's
// firewall fields (which reach the settings when the program ends); Cancel
// changes nothing.
#include "app/CBrindleApp.h"
#include "fw/Dialog.h"

namespace tallow {

class FirewallSettingsDialog : public fw::Dialog {
 public:
  enum ControlId { kMethod = 1801, kHost, kPort, kAccount, kUserName, kPassword };

  explicit FirewallSettingsDialog(CBrindleApp& app);

 protected:
  void OnInitDialog() override;
  void OnOK() override;

 private:
  CBrindleApp& app_;
};

}  // namespace tallow
