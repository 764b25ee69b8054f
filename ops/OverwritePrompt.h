#pragma once
// "File Already Exists": asks whether an existing destination is replaced.
// The upper box names the side ("FTP File:" or "Local File:"), the lower one
// the path of the existing file. Every button closes the dialog with OK; the
// caller reads the three flags. Return (the OK key) acts as "Overwrite".
#include <string>

#include "fw/Dialog.h"

namespace tallow {

class OverwritePrompt : public fw::Dialog {
 public:
  static constexpr int kSideBox = 1301;
  static constexpr int kPathBox = 1302;
  static constexpr int kSkip = 1303;
  static constexpr int kOverwriteAll = 1304;
  static constexpr int kSkipAll = 1305;
  // "Overwrite" is the dialog's OK button (fw::kIdOk).

  OverwritePrompt(std::string sideLabel, std::string existingPath);

  bool overwrite = false;
  bool skip = false;
  bool all = false;

 protected:
  void OnInitDialog() override;
  void OnButton(int id) override;
  void OnOK() override { Answer(true, false); }

 private:
  void Answer(bool overwriteIt, bool applyToAll);

  std::string sideLabel_;
  std::string existingPath_;
};

}  // namespace tallow
