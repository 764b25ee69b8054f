#pragma once
// The Settings dialog ("Settings...") and the Confirmations dialog it opens.
// Each shows its settings when it opens and writes them on OK; Cancel
// writes nothing.
#include "app/Settings.h"
#include "fw/Dialog.h"

namespace tallow {

class SettingsDialog : public fw::Dialog {
 public:
  enum ControlId {
    kSaveOnExit = 1601,
    kUseToolbar,
    kSelectInCurrentFolder,
    kFilesInTree,
    kAutoQuit,
    kSingleClicks,
    kConfirmations,
  };

  explicit SettingsDialog(Settings& settings);

 protected:
  void OnInitDialog() override;
  void OnButton(int id) override;
  void OnOK() override;

 private:
  Settings& settings_;
};

class ConfirmationsDialog : public fw::Dialog {
 public:
  enum ControlId { kAnyCut = 1701, kLocalCopy, kFtpTransfer, kDelete };

  explicit ConfirmationsDialog(Settings& settings);

 protected:
  void OnInitDialog() override;
  void OnOK() override;

 private:
  Settings& settings_;
};

}  // namespace tallow
