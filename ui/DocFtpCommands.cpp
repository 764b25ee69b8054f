// The log-in and tool commands of the document: Accounts, Log In, Log Out,
// Connect, Disconnect, Use Firewall and Settings.
#include "accounts/AccountCommands.h"
#include "accounts/DialUpLink.h"
#include "accounts/SettingsDialogs.h"
#include "fw/Backend.h"
#include "ftp/FtpSession.h"
#include "platform/NmcliDialUp.h"
#include "ui/CBrindleDoc.h"
#include "ui/FtpAccess.h"

namespace tallow {

void CBrindleDoc::OnAccounts() {
  app_.cancel.Reset();
  RunAccountsCommand(app_.settings());
}

void CBrindleDoc::OnLogIn() {
  app_.cancel.Reset();
  // Does nothing without a session or when already logged in; loggedIn becomes true only if the
  // log-in command succeeds.
  if (app_.ftpSession == nullptr || app_.loggedIn) return;
  ExplorerSessionLogIn session(*app_.ftpSession);
  if (RunLogInCommand(session, app_.settings())) app_.loggedIn = true;
}

void CBrindleDoc::OnLogOut() {
  app_.cancel.Reset();
  if (!app_.loggedIn || app_.ftpSession == nullptr) return;
  app_.loggedIn = false;
  app_.ftpSession->LogOut();
}

DialUpLink& CBrindleDoc::dialUp() {
  // Created on first use; the network object comes first because the link holds a reference to it,
  // and both live as long as the document.
  if (!dialUp_) {
    dialUpNetwork_ = std::make_unique<platform::NmcliDialUp>();
    dialUp_ = std::make_unique<DialUpLink>(app_.settings(), *dialUpNetwork_);
  }
  return *dialUp_;
}

void CBrindleDoc::OnConnect() {
  app_.cancel.Reset();
  dialUp().Connect();
}

// The Connect and Disconnect updates both pass pasteRunning, so the link can refuse while a paste
// runs.
void CBrindleDoc::OnUpdateConnect(fw::CommandUi& ui) { ui.Enable(dialUp().CanConnect(pasteRunning)); }

void CBrindleDoc::OnDisconnect() {
  app_.cancel.Reset();
  dialUp().Disconnect();
}

void CBrindleDoc::OnUpdateDisconnect(fw::CommandUi& ui) {
  ui.Enable(dialUp().CanDisconnect(pasteRunning));
}

void CBrindleDoc::OnUseFirewall() {
  Settings& settings = app_.settings();
  // A stored 1 becomes 0, and any other value becomes 1.
  settings.WriteInt("Firewall", "Use", settings.ReadInt("Firewall", "Use") == 1 ? 0 : 1);
}

void CBrindleDoc::OnUpdateUseFirewall(fw::CommandUi& ui) {
  ui.SetCheck(app_.settings().ReadInt("Firewall", "Use") == 1);
}

void CBrindleDoc::OnSettings() {
  SettingsDialog dialog(app_.settings());
  dialog.DoModal();
}

}  // namespace tallow
