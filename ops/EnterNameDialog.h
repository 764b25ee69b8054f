#pragma once
// The "Enter Name" dialog: one edit box with OK and "Cancel", under a title
// the caller chooses. It is given names it refuses: OK on one of them shows
// "Duplicate name" and leaves the dialog open; any other text closes it and
// becomes the name. New Folder on the server refuses only the empty name.
#include <string>
#include <vector>

#include "fw/Dialog.h"

namespace tallow {

class EnterNameDialog : public fw::Dialog {
 public:
  enum ControlId { kNameBox = 1001 };

  EnterNameDialog(const std::string& title, std::string initialName,
                  std::vector<std::string> refusedNames);

  // The typed name after OK.
  const std::string& name() const { return name_; }

 protected:
  void OnInitDialog() override;
  void OnOK() override;

 private:
  std::string initialName_;
  std::vector<std::string> refusedNames_;
  std::string name_;
};

}  // namespace tallow
