#pragma once
// "Advanced" of Find Files: the date range on one of the three file times,
// the size condition, and "Include subfolders". It edits a copy of the
// settings; `settings` holds the result after OK and is unchanged after Cancel.
#include "fw/Dialog.h"
#include "ops/FindSettings.h"

namespace tallow {

class CFindAdvancedDlg : public fw::Dialog {
 public:
  static constexpr int kDateBetween = 1110;
  static constexpr int kDateFrom = 1111;
  static constexpr int kDateTo = 1112;
  static constexpr int kDateKind = 1119;
  static constexpr int kFileSize = 1113;
  static constexpr int kSizeCompare = 1114;
  static constexpr int kSizeNumber = 1115;
  static constexpr int kSizeUnit = 1116;
  static constexpr int kIncludeSubfolders = 1117;
  static constexpr int kMaxNumber = 1'000'000;

  explicit CFindAdvancedDlg(const FindSettings& initial);

  FindSettings settings;

 protected:
  void OnInitDialog() override;
  void OnCheck(int id) override;
  void OnOK() override;

 private:
  void EnableDate(bool on);
  void EnableSize(bool on);
};

}  // namespace tallow
