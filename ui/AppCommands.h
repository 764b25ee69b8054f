#pragma once
// The commands that belong to the application as a whole: the About box and
// the firewall settings. Last link of the explorer's command chain.
#include "fw/Command.h"

namespace tallow {

class AppCommands : public fw::CommandTarget {
 public:
  bool OnCommand(fw::CommandId id) override;
  bool OnUpdateCommand(fw::CommandUi& ui) override;

 private:
  void OnAbout();
  // The Firewall Settings dialog is not in the program yet.
  void OnUpdateFirewallSettings(fw::CommandUi& ui) { ui.Enable(false); }

  static const fw::CommandTable<AppCommands> kCommands;
};

}  // namespace tallow
