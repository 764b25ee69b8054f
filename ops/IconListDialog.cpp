#include "ops/IconListDialog.h"

namespace tallow {
namespace {

constexpr int kColumnWidth = 400;
constexpr int kVisibleRows = 12;

fw::DialogTemplate ListTemplate(const std::string& caption, const std::string& text,
                                const std::string& closeButton) {
  fw::DialogTemplate dialogTemplate{caption, {}};
  if (!text.empty()) dialogTemplate.controls.push_back(fw::Label(text));
  dialogTemplate.controls.push_back(
      fw::ReportList(IconListDialog::kList, {{"", fw::Align::Left, kColumnWidth}})
          .Rows(kVisibleRows));
  dialogTemplate.controls.push_back(fw::DefaultButton(fw::kIdOk, closeButton));
  return dialogTemplate;
}

}  // namespace

IconListDialog::IconListDialog(const std::string& caption, const std::string& text,
                               const std::string& closeButton,
                               const std::vector<fw::ImageSource>& pictures)
    : Dialog(ListTemplate(caption, text, closeButton)) {
  for (const fw::ImageSource& picture : pictures) images_.Add(picture);
}

void IconListDialog::ClearRows() {
  ResetContent(kList);
  rowImages_.clear();
}

void IconListDialog::AddRow(const std::string& text, int image) {
  AddString(kList, text);
  rowImages_.push_back(image);
}

}  // namespace tallow
