#pragma once
// The commands that belong to the application as a whole: the About box and
// the firewall settings. Last link of the explorer's command chain.
#include "app/CBrindleApp.h"
#include "fw/Command.h"

namespace tallow {

class AppCommands : public fw::CommandTarget {
 public:
  explicit AppCommands(CBrindleApp& app) : app_(app) {}

  bool OnCommand(fw::CommandId id) override;
  bool OnUpdateCommand(fw::CommandUi& ui) override;

 private:
  void OnAbout();
  void OnFirewallSettings();

  static const fw::CommandTable<AppCommands> kCommands;

  CBrindleApp& app_;
};

}  // namespace tallow
