#pragma once
// The Connect dialog of the dial-up link: choose a phone-book entry, give
// its user name and password, and dial. It remembers the credentials of each
// entry and the entry used last. Its handle() is the connection it opened or
// found already open, also when it ends with Cancel; empty when none.
#include <string>

#include "app/Settings.h"
#include "fw/Dialog.h"
#include "platform/DialUpNetwork.h"

namespace tallow {

class ConnectDialog : public fw::Dialog {
 public:
  enum ControlId { kEntries = 1501, kUserName, kPassword, kSavePassword, kConnect };

  ConnectDialog(Settings& settings, platform::DialUpNetwork& network);

  const std::string& handle() const { return handle_; }

 protected:
  void OnInitDialog() override;
  void OnSelChange(int id) override;
  void OnButton(int id) override;

 private:
  std::string SelectedEntry() const;  // the selected name without blanks at its end
  void LoadCredentials();
  bool Dial(const std::string& entry);

  Settings& settings_;
  platform::DialUpNetwork& network_;
  std::string handle_;
};

}  // namespace tallow
