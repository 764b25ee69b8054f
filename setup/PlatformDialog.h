#pragma once
// "Platform Selection": offers the platforms whose installer folder exists in
// the setup folder and starts the chosen platform's installer.
#include <string>
#include <vector>

#include "fw/Dialog.h"
#include "setup/PlatformTable.h"

namespace setup {

class PlatformDialog : public fw::Dialog {
 public:
  static constexpr int kPlatformList = 1001;  // drop-down list of the offered platforms
  static constexpr int kContinue = fw::kIdOk;

  // `setupFolder` ends with "/"; the platform folders are looked for in it.
  explicit PlatformDialog(std::string setupFolder);

  // Entry i of the platform list is offered()[i].
  const std::vector<Platform>& offered() const { return offered_; }

 protected:
  void OnInitDialog() override;
  void OnSelChange(int id) override;
  void OnOK() override;      // "Continue"
  void OnCancel() override;  // "Cancel", the close box and Escape

 private:
  std::string setupFolder_;
  std::vector<Platform> offered_;
};

}  // namespace setup
