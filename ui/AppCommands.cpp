#include "ui/AppCommands.h"

#include "ui/CAboutDlg.h"
#include "ui/CommandIds.h"

namespace tallow {

const fw::CommandTable<AppCommands> AppCommands::kCommands{
    {kCmdAbout, &AppCommands::OnAbout},
    {kCmdFirewallSettings, nullptr, &AppCommands::OnUpdateFirewallSettings},
};

bool AppCommands::OnCommand(fw::CommandId id) { return kCommands.Execute(*this, id); }

bool AppCommands::OnUpdateCommand(fw::CommandUi& ui) { return kCommands.Update(*this, ui); }

void AppCommands::OnAbout() {
  CAboutDlg about;
  about.DoModal();
}

}  // namespace tallow
