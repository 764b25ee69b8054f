// "File Already Exists": what each button answers, and the texts it shows.
#include <gtest/gtest.h>

#include "fw/ScopedBackend.h"
#include "fw/headless/HeadlessBackend.h"
#include "ops/OverwritePrompt.h"

namespace tallow {
namespace {

// Every button closes the dialog with kIdOk, and the choice is carried in the flags. Overwrite
// sets only overwrite, Skip sets only skip, and the All buttons also set all.
TEST(OverwritePromptTest, EachButtonClosesWithOkAndItsThreeFlags) {
  struct Case {
    int button;
    bool overwrite, skip, all;
  };
  for (const Case& c :
       {Case{fw::kIdOk, true, false, false}, Case{OverwritePrompt::kSkip, false, true, false},
        Case{OverwritePrompt::kOverwriteAll, true, false, true},
        Case{OverwritePrompt::kSkipAll, false, true, true}}) {
    SCOPED_TRACE(c.button);
    // A fresh backend per case makes dialogs().at(0) this case's prompt.
    fw::headless::HeadlessBackend ui;
    fw::ScopedBackend use(ui);
    ui.ScriptDialog("File Already Exists", [&](fw::Dialog& d) {
      EXPECT_EQ(d.GetText(OverwritePrompt::kSideBox), "Local File:");
      EXPECT_EQ(d.GetText(OverwritePrompt::kPathBox), "dst\\a.txt");
      d.UserPress(c.button);
    });
    OverwritePrompt prompt("Local File:", "dst\\a.txt");
    EXPECT_EQ(prompt.DoModal(), fw::kIdOk);
    EXPECT_EQ(prompt.overwrite, c.overwrite);
    EXPECT_EQ(prompt.skip, c.skip);
    EXPECT_EQ(prompt.all, c.all);
    // The template must list exactly these four buttons, in this order.
    const auto& buttons = ui.dialogs().at(0).dialogTemplate.controls;
    std::vector<std::string> captions;
    for (const auto& control : buttons)
      if (control.kind == fw::ControlKind::Button) captions.push_back(control.text);
    EXPECT_EQ(captions,
              (std::vector<std::string>{"Overwrite", "Skip", "Overwrite All", "Skip All"}));
  }
}

TEST(OverwritePromptTest, ClosedWithoutAnAnswerNeitherOverwritesNorApplies) {
  fw::headless::HeadlessBackend ui;
  fw::ScopedBackend use(ui);
  OverwritePrompt prompt("FTP File:", "/in/a.txt");  // no script: closed
  // Closing the dialog with no button pressed returns kIdCancel and leaves overwrite and all
  // false.
  EXPECT_EQ(prompt.DoModal(), fw::kIdCancel);
  EXPECT_FALSE(prompt.overwrite);
  EXPECT_FALSE(prompt.all);
}

}  // namespace
}  // namespace tallow
