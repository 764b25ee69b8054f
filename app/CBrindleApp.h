#pragma once
// The application object: the settings that outlive a session, the flags that
// every long operation shares, and the pointer to the one FTP session.
#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "app/CancelToken.h"
#include "app/Settings.h"
#include "platform/SettingsStore.h"

namespace tallow {

class FtpSession;
class CProgressBox;

class CBrindleApp {
 public:
  // Opens the settings store at `settingsPath` (default: the per-user file).
  explicit CBrindleApp(std::string settingsPath = platform::SettingsStore::DefaultPath());
  ~CBrindleApp();
  CBrindleApp(const CBrindleApp&) = delete;
  CBrindleApp& operator=(const CBrindleApp&) = delete;

  // The one application object of the running program (the last one constructed).
  static CBrindleApp* Current();

  Settings& settings() { return settings_; }

  // Start-up without a window: the sort order, the firewall settings, the FTP
  // root's caption and the firewall user and password (unscrambled).
  void LoadSettings();
  // The whole start-up: LoadSettings, then `createMainWindow` (document, frame
  // and views, shown with the title "Tallow"), then the network. False ends
  // the program; a network that cannot be prepared is reported first.
  bool InitInstance(const std::function<bool()>& createMainWindow);
  // Exit step, always, whatever "SaveOnExit" says: the sort order and the
  // firewall settings reach the store.
  void ExitInstance();

  // The whole command line (every argument joined by blanks) is the path of a
  // transaction file to run at the first idle moment.
  void SetCommandLine(int argc, const char* const* argv);
  const std::string& commandLine() const { return commandLine_; }

  // Called whenever the message queue is empty. The first call runs the
  // command-line transaction (and may quit afterwards); every call then
  // refreshes the pane indicator.
  void OnIdle();
  void SetTransactionRunner(std::function<void()> run) { runTransaction_ = std::move(run); }
  void SetIdleHandler(std::function<void()> onIdle) { onIdle_ = std::move(onIdle); }

  // Dispatches waiting window messages so the screen repaints and "Stop" can be
  // chosen (toolbar clicks are dropped); does nothing once Stop was chosen
  // or when no operation runs.
  void PumpMessages();

  // The one progress box that long-running work shows; made on first use.
  CProgressBox& progressBox();

  // Sends an update hint to every view of the active document (no sender).
  // The explorer connects the sink when its document exists; before that, and
  // in programs without views, hints go nowhere.
  void SendHintToViews(int hint);
  void SetHintSink(std::function<void(int hint)> sink) { hintSink_ = std::move(sink); }
  bool HasMainWindow() const { return static_cast<bool>(hintSink_); }

  // Settings that belong to the whole program.
  int16_t sortType = 1;
  int firewallMethod = 0;
  std::string firewallHost;
  std::string firewallAccount;
  int firewallPort = 0;
  std::string firewallUser;      // kept unscrambled in memory
  std::string firewallPassword;  // kept unscrambled in memory
  std::string ftpRootCaption = "FTP";

  // The program's one FTP connection object; owned by the folder tree view.
  FtpSession* ftpSession = nullptr;

  // Flags that more than one part of the program reads.
  bool loggedIn = false;
  // Set by OperationScope while a long operation runs; `cancel` is the one
  // Stop request that the operation polls.
  bool OperationRunning = false;
  CancelToken cancel;
  bool recoveryAvailable = false;
  bool serverClosed = false;
  bool ftpBusy = false;

 private:
  platform::SettingsStore store_;
  Settings settings_;
  std::function<void(int)> hintSink_;
  std::function<void()> runTransaction_;
  std::function<void()> onIdle_;
  std::unique_ptr<CProgressBox> progressBox_;
  std::string commandLine_;
  bool firstIdle_ = true;
};

}  // namespace tallow
