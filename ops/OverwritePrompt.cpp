/*
 * Builds the "File Already Exists" dialog from its template, fills the two read-only boxes on
 * open, and turns each button into the three public flags through Answer, which ends the dialog
 * with OK whichever button was pressed.
 */
#include "ops/OverwritePrompt.h"

#include "app/StringTable.h"

namespace tallow {
namespace {

// Both boxes are 320 wide; the path box has three lines so a long path can wrap, and Overwrite is
// the default button.
fw::DialogTemplate PromptTemplate() {
  return {LoadResString(IDS_FILE_ALREADY_EXISTS),
          {
              fw::Edit(OverwritePrompt::kSideBox).ReadOnly().Width(320),
              fw::Edit(OverwritePrompt::kPathBox).ReadOnly().MultiLine(3).Width(320),
              fw::DefaultButton(fw::kIdOk, LoadResString(IDS_OVERWRITE)),
              fw::Button(OverwritePrompt::kSkip, LoadResString(IDS_SKIP)),
              fw::Button(OverwritePrompt::kOverwriteAll, LoadResString(IDS_OVERWRITE_ALL)),
              fw::Button(OverwritePrompt::kSkipAll, LoadResString(IDS_SKIP_ALL)),
          }};
}

}  // namespace

OverwritePrompt::OverwritePrompt(std::string sideLabel, std::string existingPath)
    : Dialog(PromptTemplate()),
      sideLabel_(std::move(sideLabel)),
      existingPath_(std::move(existingPath)) {}

void OverwritePrompt::OnInitDialog() {
  SetText(kSideBox, sideLabel_);
  SetText(kPathBox, existingPath_);
  SetFocus(fw::kIdOk);
}

// Skip gives overwrite false, skip true, all false; Overwrite All gives overwrite and all true;
// Skip All gives skip and all true.
void OverwritePrompt::OnButton(int id) {
  switch (id) {
    case kSkip:
      Answer(false, false);
      break;
    case kOverwriteAll:
      Answer(true, true);
      break;
    case kSkipAll:
      Answer(false, true);
      break;
    default:
      Dialog::OnButton(id);  // OK: Overwrite; the close box: Cancel
  }
}

// skip is the negation of overwrite, so the caller can test either, and it must read the flags
// because the dialog result is OK every time.
void OverwritePrompt::Answer(bool overwriteIt, bool applyToAll) {
  overwrite = overwriteIt;
  skip = !overwriteIt;
  all = applyToAll;
  EndDialog(fw::kIdOk);
}

}  // namespace tallow
