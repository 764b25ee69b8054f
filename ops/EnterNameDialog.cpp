/*
 * Runs a one-field name prompt. The template is built from the caller's title, and OnInitDialog
 * puts the initial name in the box. OnOK either refuses a listed name and stays open, or it stores
 * the typed text and closes with OK.
 */
#include "ops/EnterNameDialog.h"

#include <algorithm>
#include <utility>

#include "app/StringTable.h"
#include "fw/Backend.h"

namespace tallow {
namespace {

fw::DialogTemplate Template(const std::string& title) {
  return {title,
          {
              fw::Edit(EnterNameDialog::kNameBox).Width(240),
              fw::DefaultButton(fw::kIdOk, LoadResString(IDS_OK)),
              fw::Button(fw::kIdCancel, LoadResString(IDS_CANCEL)),
          }};
}

}  // namespace

EnterNameDialog::EnterNameDialog(const std::string& title, std::string initialName,
                                 std::vector<std::string> refusedNames)
    : Dialog(Template(title)),
      initialName_(std::move(initialName)),
      refusedNames_(std::move(refusedNames)) {}

void EnterNameDialog::OnInitDialog() {
  SetText(kNameBox, initialName_);
  SetFocus(kNameBox);
}

void EnterNameDialog::OnOK() {
  const std::string typed = GetText(kNameBox);
  // The match is exact, so a name that differs only in case or spacing is accepted.
  if (std::find(refusedNames_.begin(), refusedNames_.end(), typed) != refusedNames_.end()) {
    fw::ShowMessage(LoadResString(IDS_DUPLICATE_NAME), LoadResString(IDS_TALLOW), fw::Icon::None);
    SetFocus(kNameBox);
    return;
  }
  name_ = typed;
  EndDialog(fw::kIdOk);
}

}  // namespace tallow
