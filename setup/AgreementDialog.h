#pragma once
// "End User License Agreement": shows the agreement of the setup folder and
// leads on to the platform choice when the user agrees.
#include <string>

#include "fw/Dialog.h"

namespace setup {

class AgreementDialog : public fw::Dialog {
 public:
  static constexpr int kAgreementBox = 1000;  // the read-only agreement text

  // `setupFolder` ends with "/"; the agreement and the installers are found in it.
  explicit AgreementDialog(std::string setupFolder);

 protected:
  void OnInitDialog() override;
  void OnOK() override;      // "I Agree"
  void OnCancel() override;  // "I Disagree", the close box and Escape

 private:
  std::string setupFolder_;
  bool agreementShown_ = false;  // EULA.txt could be read and is in the box
};

}  // namespace setup
