/*
 * Keeps the application object: a file-static pointer to the newest instance, settings loaded at
 * start and written at exit, and the command-line transaction run on the first idle call. Other
 * layers install hooks for the transaction runner, the idle handler and the hint sink. The
 * progress box is made on first request and closed when the object is destroyed.
 */
#include "app/CBrindleApp.h"

#include "app/CProgressBox.h"
#include "app/StringTable.h"
#include "fw/Backend.h"
#include "platform/NetworkInit.h"

namespace tallow {
namespace {
CBrindleApp* current = nullptr;
}

CBrindleApp::CBrindleApp(std::string settingsPath)
    : store_(std::move(settingsPath)), settings_(store_) {
  current = this;
}

CBrindleApp::~CBrindleApp() {
  if (progressBox_) progressBox_->Close();
  // Only the instance that is still current clears the pointer, so destroying an older object
  // leaves the newer one reachable.
  if (current == this) current = nullptr;
}

CBrindleApp* CBrindleApp::Current() { return current; }

CProgressBox& CBrindleApp::progressBox() {
  if (!progressBox_) progressBox_ = std::make_unique<CProgressBox>();
  return *progressBox_;
}

void CBrindleApp::LoadSettings() {
  sortType = static_cast<int16_t>(settings_.ReadInt("Sort", "Type"));
  firewallMethod = settings_.ReadInt("Firewall", "Method");
  firewallHost = settings_.ReadString("Firewall", "Host");
  firewallAccount = settings_.ReadString("Firewall", "Acct");
  firewallPort = settings_.ReadInt("Firewall", "Port");
  // The caption is set to "FTP" on every load rather than read from the store.
  ftpRootCaption = "FTP";
  firewallUser = settings_.ReadScrambled("Nose", "BigNose");
  firewallPassword = settings_.ReadScrambled("Nose", "SmallNose");
}

bool CBrindleApp::InitInstance(const std::function<bool()>& createMainWindow) {
  LoadSettings();
  if (createMainWindow && !createMainWindow()) return false;
  // The network is prepared only after createMainWindow has run, so a failure here is reported and
  // ends the program with that window already made.
  if (!platform::InitializeNetwork()) {
    fw::ShowMessage(LoadResString(IDS_COULD_NOT_INITIALIZE_WINDOWS_SOCKETS), "", fw::Icon::Stop);
    return false;
  }
  return true;
}

void CBrindleApp::ExitInstance() {
  settings_.WriteInt("Sort", "Type", sortType);
  settings_.WriteInt("Firewall", "Method", firewallMethod);
  settings_.WriteString("Firewall", "Host", firewallHost);
  settings_.WriteString("Firewall", "Acct", firewallAccount);
  settings_.WriteInt("Firewall", "Port", firewallPort);
  settings_.WriteScrambled("Nose", "BigNose", firewallUser);
  settings_.WriteScrambled("Nose", "SmallNose", firewallPassword);
}

void CBrindleApp::SetCommandLine(int argc, const char* const* argv) {
  commandLine_.clear();
  // Arguments from index 1 on are joined with single blanks, so "tallow a b" gives "a b".
  for (int i = 1; i < argc; ++i) {
    if (i > 1) commandLine_ += ' ';
    commandLine_ += argv[i];
  }
}

void CBrindleApp::OnIdle() {
  if (firstIdle_) {
    // The flag is cleared before the run, so an idle call nested inside the transaction cannot
    // start it a second time.
    firstIdle_ = false;
    if (!commandLine_.empty()) {
      if (runTransaction_) runTransaction_();
      // The quit follows the run whether it succeeded or not.
      if (settings_.ReadInt("Auto", "CmdLineCallAutoQuit") == 1) fw::backend().PostQuit(0);
    }
  }
  if (onIdle_) onIdle_();
}

void CBrindleApp::PumpMessages() {
  if (cancel.Requested() || !OperationRunning) return;
  // Toolbar clicks are dropped so that a second command cannot start from
  // there; the Stop button of the command bar stays usable.
  fw::backend().DispatchPendingExceptToolBar();
}

void CBrindleApp::SendHintToViews(int hint) {
  if (hintSink_) hintSink_(hint);
}

}  // namespace tallow
