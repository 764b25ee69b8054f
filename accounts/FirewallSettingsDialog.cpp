/*
 * Shows and edits the firewall fields held on the application object. OnInitDialog copies those
 * fields into the controls. OnOK checks the port first, then copies every control back and closes.
 */
#include "accounts/FirewallSettingsDialog.h"

#include <string>
#include <vector>

#include "app/StringTable.h"

namespace tallow {
namespace {

constexpr int kMethodCount = 9;  // "no firewall" and the eight firewall methods

std::vector<std::string> MethodNames() {
  std::vector<std::string> names;
  // The drop-down items come from nine consecutive string ids starting at IDS_NO_FIREWALL, so a
  // method number is also its item index.
  for (int i = 0; i < kMethodCount; ++i) names.push_back(LoadResString(IDS_NO_FIREWALL + i));
  return names;
}

fw::DialogTemplate Template() {
  using D = FirewallSettingsDialog;
  return {LoadResString(IDS_FIREWALL_SETTINGS),
          {
              fw::Label(LoadResString(IDS_CONNECT_METHOD)),
              fw::DropDown(D::kMethod).SameRow().Items(MethodNames()),
              fw::Label(LoadResString(IDS_HOST)),
              fw::Edit(D::kHost).SameRow(),
              fw::Label(LoadResString(IDS_PORT)),
              fw::Edit(D::kPort).SameRow(),
              fw::Label(LoadResString(IDS_ACCOUNT_LABEL)),
              fw::Edit(D::kAccount).SameRow(),
              fw::Label(LoadResString(IDS_USER_NAME_LABEL)),
              fw::Edit(D::kUserName).SameRow(),
              fw::Label(LoadResString(IDS_PASSWORD_LABEL)),
              fw::Password(D::kPassword).SameRow(),
              fw::DefaultButton(fw::kIdOk, LoadResString(IDS_OK)),
              fw::Button(fw::kIdCancel, LoadResString(IDS_CANCEL)),
          }};
}

}  // namespace

FirewallSettingsDialog::FirewallSettingsDialog(CBrindleApp& app) : Dialog(Template()), app_(app) {}

void FirewallSettingsDialog::OnInitDialog() {
  // A stored method outside 0..8 shows as the first item, and pressing OK then stores 0.
  const bool known = app_.firewallMethod >= 0 && app_.firewallMethod < kMethodCount;
  SetSelection(kMethod, known ? app_.firewallMethod : 0);
  SetText(kHost, app_.firewallHost);
  // The port always shows as a number, 0 included.
  SetText(kPort, std::to_string(app_.firewallPort));
  SetText(kAccount, app_.firewallAccount);
  SetText(kUserName, app_.firewallUser);
  SetText(kPassword, app_.firewallPassword);
}

void FirewallSettingsDialog::OnOK() {
  int port = 0;
  // Checked before any field is stored, so a rejected port such as 70000 leaves all six
  // application fields as they were.
  if (!GetInt(kPort, 0, 65535, port)) return;  // says so and stays open
  // The selected item's index is stored as the method number.
  app_.firewallMethod = GetSelection(kMethod);
  app_.firewallHost = GetText(kHost);
  app_.firewallPort = port;
  app_.firewallAccount = GetText(kAccount);
  app_.firewallUser = GetText(kUserName);
  app_.firewallPassword = GetText(kPassword);
  EndDialog(fw::kIdOk);
}

}  // namespace tallow
