/*
 * Dispatches the application-wide commands through a static table: About opens the About box and
 * Firewall Settings opens the firewall dialog on the app, each modally. Update requests are
 * answered from the same table.
 */
#include "ui/AppCommands.h"

#include "accounts/FirewallSettingsDialog.h"
#include "ui/CAboutDlg.h"
#include "ui/CommandIds.h"

namespace tallow {

const fw::CommandTable<AppCommands> AppCommands::kCommands{
    {kCmdAbout, &AppCommands::OnAbout},
    {kCmdFirewallSettings, &AppCommands::OnFirewallSettings},
};

bool AppCommands::OnCommand(fw::CommandId id) { return kCommands.Execute(*this, id); }

bool AppCommands::OnUpdateCommand(fw::CommandUi& ui) { return kCommands.Update(*this, ui); }

void AppCommands::OnAbout() {
  CAboutDlg about;
  about.DoModal();
}

void AppCommands::OnFirewallSettings() {
  FirewallSettingsDialog dialog(app_);
  dialog.DoModal();
}

}  // namespace tallow
