/*
 * Builds the IconListDialog window from a template: an optional label, a one-column report list
 * that owns its small image list, and one default button with id kIdOk. The constructor only hands
 * that template to the base Dialog.
 */
#include "ops/IconListDialog.h"

namespace tallow {
namespace {

constexpr int kColumnWidth = 400;
constexpr int kVisibleRows = 12;

// The label is left out when text is empty. The pictures are moved into the list, so a row's image
// number is a position in that vector.
fw::DialogTemplate ListTemplate(const std::string& caption, const std::string& text,
                                const std::string& closeButton,
                                std::vector<fw::ImageSource> pictures) {
  fw::DialogTemplate dialogTemplate{caption, {}};
  if (!text.empty()) dialogTemplate.controls.push_back(fw::Label(text));
  dialogTemplate.controls.push_back(
      fw::ReportList(IconListDialog::kList, {{"", fw::Align::Left, kColumnWidth}})
          .Rows(kVisibleRows)
          .SmallImages(std::move(pictures)));
  dialogTemplate.controls.push_back(fw::DefaultButton(fw::kIdOk, closeButton));
  return dialogTemplate;
}

}  // namespace

IconListDialog::IconListDialog(const std::string& caption, const std::string& text,
                               const std::string& closeButton,
                               std::vector<fw::ImageSource> pictures)
    : Dialog(ListTemplate(caption, text, closeButton, std::move(pictures))) {}

}  // namespace tallow
