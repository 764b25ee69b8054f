// accounts_dialog_show: shows one of the account, dial-up, settings and
// property dialogs on the real window backend, filled with sample data, so
// that show_dialogs.sh can look at it as a person would. The dialog is named
// on the command line; the program ends when the dialog is closed.
//
//   accounts_dialog_show "FTP Accounts"
//
// The account store, the settings and the device files are those of the
// environment (show_dialogs.sh points XDG_DATA_HOME, XDG_CONFIG_HOME and
// TALLOW_DEVICE_ROOT at a folder of its own and puts the files there).
#include <cstdio>
#include <functional>
#include <map>
#include <memory>
#include <string>

#include "accounts/AccountDialog.h"
#include "accounts/AccountModes.h"
#include "accounts/AccountStore.h"
#include "accounts/ConnectDialog.h"
#include "accounts/DefaultAccount.h"
#include "accounts/DialUpSettings.h"
#include "accounts/FilePropertiesDialog.h"
#include "accounts/FirewallSettingsDialog.h"
#include "accounts/FtpAccountsDialog.h"
#include "accounts/FtpLoginDialog.h"
#include "accounts/MultipleFilesDialog.h"
#include "accounts/PasswordRequiredDialog.h"
#include "accounts/SelectAccountDialog.h"
#include "accounts/SettingsDialogs.h"
#include "app/AskPasswordMarker.h"
#include "app/CBrindleApp.h"
#include "fw/Backend.h"
#include "fw/Timer.h"
#include "fw/wx/RunApplication.h"
#include "model/Clipboard.h"
#include "tests/accounts/FakeDialUpNetwork.h"

namespace tallow {
namespace {

void StoreSampleAccounts(Settings& settings) {
  AccountStore store;
  if (!store.List().empty()) return;
  store.Add({"anonymous@ftp.debian.org", "anonymous", "HHLYFmxv@"});
  store.Add({"bob@files.example.org:2121", "bob", "secret"});
  store.Add({"carol@[2001:db8::5]:2121", "carol", std::string(kAskPasswordMarker)});
  SetDefaultAccountKey(settings, "bob@files.example.org:2121");
}

// A server as the property dialogs see it.
class SampleServer : public RemoteItemInfo {
 public:
  int64_t RemoteFileSize(const std::string&) override { return 5 * 1024 * 1024 + 300 * 1024; }
  ListedItem FindListedItem(const std::string&) override { return {1700000000, true}; }
};

class ShowDialog : public fw::Application {
 public:
  explicit ShowDialog(std::string which) : which_(std::move(which)) {}

  bool OnInit() override {
    // Shown from the loop, once the toolkit runs.
    start_ = std::make_unique<fw::Timer>([this] {
      const int shown = Show();
      fw::backend().PostQuit(shown);
    });
    start_->Start(10, true);
    return true;
  }

 private:
  // 0 when the dialog was shown and closed; 2 for an unknown name.
  int Show() {
    CBrindleApp app;
    Settings& settings = app.settings();
    StoreSampleAccounts(settings);
    test::FakeDialUpNetwork network;
    network.phoneBook = std::vector<std::string>{"Mobile Broadband", "Office VPN"};
    SampleServer server;

    const std::map<std::string, std::function<void()>> dialogs = {
        {"FTP Accounts", [&] { FtpAccountsDialog(settings).DoModal(); }},
        {"Account",
         [&] {
           AccountDialog("Edit", {"files.example.org:2121", "bob", "secret"}, true).DoModal();
         }},
        {"Select Account",
         [&] {
           FtpAccount account;
           SelectAccountDialog(account).DoModal();
         }},
        {"FTP Login", [] { FtpLoginDialog().DoModal(); }},
        {"Password Required", [] { PasswordRequiredDialog("carol@[2001:db8::5]").DoModal(); }},
        {"Connect",
         [&] {
           WriteDialUpCredentials(settings, "Mobile Broadband", {"web", "web"});
           ConnectDialog(settings, network).DoModal();
         }},
        {"Settings", [&] { SettingsDialog(settings).DoModal(); }},
        {"Confirmations", [&] { ConfirmationsDialog(settings).DoModal(); }},
        {"Firewall Settings",
         [&] {
           app.firewallMethod = 6;
           app.firewallHost = "proxy.example.org";
           app.firewallPort = 2121;
           app.firewallUser = "fwuser";
           app.firewallPassword = "fwpass";
           FirewallSettingsDialog(app).DoModal();
         }},
        {"File Properties",
         [&] {
           FilePropertiesDialog("Documents\\Notes.lnk", true, true, &server, nullptr).DoModal();
         }},
        {"Remote File Properties",
         [&] {
           FilePropertiesDialog("/pub/releases/tallow-1.1.tar.gz", false, true, &server, nullptr)
               .DoModal();
         }},
        {"Multiple Files",
         [&] {
           Clipboard selection;
           selection.add("report.txt", "Documents\\report.txt", kLocalFile);
           selection.add(".profile", "Documents\\.profile", kLocalFile);
           selection.add("Letters", "Documents\\Letters", kLocalFolder);
           MultipleFilesDialog(selection, "1 local folder(s)\r\n2 local file(s)", 0, 0, &server)
               .DoModal();
         }},
    };
    const auto dialog = dialogs.find(which_);
    if (dialog == dialogs.end()) {
      std::fprintf(stderr, "no dialog named \"%s\"\n", which_.c_str());
      return 2;
    }
    dialog->second();
    return 0;
  }

  std::string which_;
  std::unique_ptr<fw::Timer> start_;
};

}  // namespace
}  // namespace tallow

int main(int argc, char** argv) {
  if (argc < 2) {
    std::fprintf(stderr, "usage: %s DIALOG\n", argv[0]);
    return 2;
  }
  tallow::ShowDialog show(argv[1]);
  return fw::wx::RunApplication(show, 1, argv);
}
