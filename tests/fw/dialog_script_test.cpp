/*
 * Tests how the headless backend runs dialogs: a script registered under a caption runs while a
 * dialog with that caption is shown modally, and it drives the dialog's handlers through simulated
 * presses, selections, toggles and typing. When a dialog closes, the backend appends a record of
 * its caption, result, whether a script answered it and its final control values; message boxes
 * are recorded the same way. Scripts and message-box answers are queued ahead of the calls that
 * use them, and a dialog with no script is cancelled. Further cases cover templates with a
 * repeated id, nested dialogs and a modeless box pumped by its owner.
 */
#include <gtest/gtest.h>

#include "fw/Dialog.h"
#include "fw/ScopedBackend.h"
#include "fw/headless/HeadlessBackend.h"

namespace {

// kBytes, kKb and kMb form one radio set, and bytes starts on.
enum {
  kPlatforms = 1000,
  kContinue = 1001,
  kNote = 1002,
  kSaveBox = 1003,
  kLimit = 1004,
  kBytes = 1010,
  kKb = 1011,
  kMb = 1012
};

// A dialog in the manner of the program's own: its handlers enable "Continue"
// on a selection change and read the values at OK.
class PlatformDialog : public fw::Dialog {
 public:
  // "Continue" starts disabled, so a press before any selection is refused and UserPress returns
  // false.
  PlatformDialog()
      : Dialog(
            {"Platform Selection",
             {fw::Label("Select your platform:"), fw::DropDown(kPlatforms), fw::Label("", kNote),
              fw::CheckBox(kSaveBox, "Remember"), fw::Label("Limit:"), fw::Edit(kLimit).SameRow(),
              fw::Radio(kBytes, "bytes", true), fw::Radio(kKb, "Kb").SameRow(),
              fw::Radio(kMb, "Mb").SameRow(), fw::DefaultButton(kContinue, "Continue").Disabled(),
              fw::Button(fw::kIdCancel, "Cancel")}}) {}

  // Set only when Continue ends the dialog; after Cancel they keep -1, false and 0.
  int chosen = -1;
  bool remember = false;
  int limit = 0;

 protected:
  // The list is emptied before it is filled, so each showing starts with exactly the two names.
  void OnInitDialog() override {
    ResetContent(kPlatforms);
    for (const char* name : {"Pocket PC", "Palm-Size 2.11"}) AddString(kPlatforms, name);
    SetText(kLimit, "10");
    SetCheck(kBytes, true);
  }
  // Continue is enabled only while a platform is selected; a negative selection means none.
  void OnSelChange(int id) override {
    if (id == kPlatforms) Enable(kContinue, GetSelection(kPlatforms) >= 0);
  }
  void OnCheck(int id) override {
    if (id == kSaveBox) SetText(kNote, IsChecked(kSaveBox) ? "kept" : "");
  }
  void OnButton(int id) override {
    // Every other button, Cancel included, goes to the base handler.
    if (id != kContinue) return Dialog::OnButton(id);
    // A limit that is not an integer within 0..1000 keeps the dialog open; the range test expects
    // one message per refused press.
    if (!GetInt(kLimit, 0, 1000, limit)) return;
    chosen = GetSelection(kPlatforms);
    remember = IsChecked(kSaveBox);
    EndDialog(fw::kIdOk);
  }
};

class DialogScriptTest : public ::testing::Test {
 protected:
  fw::headless::HeadlessBackend ui_;
  fw::ScopedBackend useBackend_{ui_};
};

// Selecting row 1 fires OnSelChange, which enables Continue. The test expects " 250 " to read as
// 250 despite its spaces.
TEST_F(DialogScriptTest, ScriptDrivesTheHandlersAndTheRecordKeepsTheValues) {
  ui_.ScriptDialog("Platform Selection", [](fw::Dialog& d) {
    EXPECT_FALSE(d.UserPress(kContinue)) << "disabled until something is selected";
    EXPECT_TRUE(d.UserSelect(kPlatforms, 1));
    EXPECT_TRUE(d.IsEnabled(kContinue));
    d.UserToggle(kSaveBox);
    d.UserToggle(kMb);
    d.UserSetText(kLimit, " 250 ");
    EXPECT_TRUE(d.UserPress(kContinue));
  });
  PlatformDialog dlg;
  EXPECT_EQ(dlg.DoModal(), fw::kIdOk);
  EXPECT_EQ(dlg.chosen, 1);
  EXPECT_TRUE(dlg.remember);
  EXPECT_EQ(dlg.limit, 250);

  // The record keeps the values the controls held at closing: the list items, the note written by
  // OnCheck, and the radio set with only Mb on after it was toggled.
  ASSERT_EQ(ui_.dialogs().size(), 1u);
  const auto& shown = ui_.dialogs()[0];
  EXPECT_EQ(shown.caption, "Platform Selection");
  EXPECT_EQ(shown.result, fw::kIdOk);
  EXPECT_TRUE(shown.answered);
  EXPECT_EQ(shown.controls.at(kPlatforms).items,
            (std::vector<std::string>{"Pocket PC", "Palm-Size 2.11"}));
  EXPECT_EQ(shown.controls.at(kNote).text, "kept");
  // One radio button of the set is on.
  EXPECT_FALSE(shown.controls.at(kBytes).checked);
  EXPECT_FALSE(shown.controls.at(kKb).checked);
  EXPECT_TRUE(shown.controls.at(kMb).checked);
}

// Trace: 1001 is above the range, while "12x" and the empty text are not integers. Each refused
// press shows one message and leaves the dialog open; 1000, the upper bound, is accepted.
TEST_F(DialogScriptTest, NumberOutOfRangeKeepsTheDialogOpenWithAMessage) {
  ui_.ScriptDialog("Platform Selection", [](fw::Dialog& d) {
    d.UserSelect(kPlatforms, 0);
    for (const char* bad : {"1001", "12x", ""}) {
      d.UserSetText(kLimit, bad);
      d.UserPress(kContinue);
    }
    d.UserSetText(kLimit, "1000");
    d.UserPress(kContinue);
  });
  PlatformDialog dlg;
  EXPECT_EQ(dlg.DoModal(), fw::kIdOk);
  EXPECT_EQ(dlg.limit, 1000);
  ASSERT_EQ(ui_.messages().size(), 3u);
  EXPECT_EQ(ui_.messages()[0].text, "Please enter an integer between 0 and 1000.");
}

// With no script, the backend ends the dialog with Cancel, no handler sets chosen, and the record
// marks it unanswered.
TEST_F(DialogScriptTest, UnscriptedDialogIsCancelledAndMarkedUnanswered) {
  PlatformDialog dlg;
  EXPECT_EQ(dlg.DoModal(), fw::kIdCancel);
  EXPECT_EQ(dlg.chosen, -1);
  ASSERT_EQ(ui_.dialogs().size(), 1u);
  EXPECT_FALSE(ui_.dialogs()[0].answered);
}

// The outer dialog takes the first script for its caption. Inside it, the message box takes the
// queued No, and the inner dialog takes the second script and ends with OK before the outer one is
// cancelled; records are appended at closing, so the inner one comes first.
TEST_F(DialogScriptTest, ScriptsAreTakenPerCaptionInOrderAndNestedDialogsWork) {
  // The outer dialog's script opens a message box and a second dialog.
  ui_.ScriptDialog("Platform Selection", [](fw::Dialog& d) {
    fw::ShowMessage("Quit Setup?", "Setup", fw::Icon::Exclamation, fw::Buttons::YesNo);
    PlatformDialog inner;
    inner.DoModal();
    d.UserPress(fw::kIdCancel);
  });
  ui_.ScriptDialog("Platform Selection", [](fw::Dialog& d) {
    d.UserSelect(kPlatforms, 0);
    d.UserPress(kContinue);
  });
  ui_.ScriptAnswers({fw::Answer::No});

  PlatformDialog outer;
  EXPECT_EQ(outer.DoModal(), fw::kIdCancel);

  ASSERT_EQ(ui_.dialogs().size(), 2u);
  EXPECT_EQ(ui_.dialogs()[0].result, fw::kIdOk);  // the inner one closed first
  EXPECT_EQ(ui_.dialogs()[1].result, fw::kIdCancel);
  ASSERT_EQ(ui_.messages().size(), 1u);
  EXPECT_EQ(ui_.messages()[0].answer, fw::Answer::No);
  EXPECT_EQ(ui_.messages()[0].icon, fw::Icon::Exclamation);
}

TEST_F(DialogScriptTest, TemplateThatUsesAnIdTwiceIsRefused) {
  // An edit field and the Cancel button both numbered 2 would make Cancel unpressable.
  EXPECT_THROW(fw::Dialog({"Bad", {fw::Edit(2), fw::Button(fw::kIdCancel, "Cancel")}}),
               std::logic_error);
  // Two labels given no id are accepted together; only the repeated id 2 above is refused.
  EXPECT_NO_THROW(fw::Dialog({"Fine", {fw::Label("a"), fw::Label("b"), fw::Edit(3)}}));
}

// Queued answers are used first. Once they run out, a box returns its first button: Yes for YesNo,
// and Ok for a box given no button set.
TEST_F(DialogScriptTest, MessageBoxesTakeScriptedAnswersThenTheirFirstButton) {
  ui_.ScriptAnswers({fw::Answer::Cancel});
  EXPECT_EQ(fw::ShowMessage("a", "c", fw::Icon::Question, fw::Buttons::YesNoCancel),
            fw::Answer::Cancel);
  EXPECT_EQ(fw::ShowMessage("b", "c", fw::Icon::Stop, fw::Buttons::YesNo), fw::Answer::Yes);
  EXPECT_EQ(fw::ShowMessage("c", "c", fw::Icon::Information), fw::Answer::Ok);
  ASSERT_EQ(ui_.messages().size(), 3u);
  EXPECT_EQ(ui_.messages()[1].text, "b");
  EXPECT_EQ(ui_.messages()[1].buttons, fw::Buttons::YesNo);
}

// A modeless box in the manner of the progress box: the owner pumps while it
// works, and a press of Cancel, waiting in the queue, is seen at the next pump.
class ProgressBox : public fw::Dialog {
 public:
  // Its only button carries the OK id, so a press on it runs OnOK.
  ProgressBox()
      : Dialog({"Transfer",
                {fw::Edit(1014).ReadOnly(), fw::Progress(1016), fw::Button(fw::kIdOk, "Cancel")}}) {
  }
  // Runs the queued events, one of which may be the press, then reports whether OnOK has run.
  bool PumpAndCheck() {
    fw::backend().DispatchPending();
    return cancelled;
  }
  bool cancelled = false;

 protected:
  // OnOK only sets the flag and does not end the dialog, so the box stays open after the press.
  void OnOK() override { cancelled = true; }
};

TEST_F(DialogScriptTest, ModelessBoxStaysOpenWhileItsOwnerWorksAndIsRecordedWhenDestroyed) {
  ProgressBox box;
  box.Create();
  ASSERT_EQ(ui_.FindOpenDialog("Transfer"), &box);
  box.SetRange(1016, 0, 100);

  int steps = 0;
  ui_.QueueEvent([] {});
  ui_.QueueEvent([&] { ui_.FindOpenDialog("Transfer")->UserPress(fw::kIdOk); });
  while (!box.PumpAndCheck() && steps < 10) box.SetPos(1016, ++steps * 10);
  EXPECT_EQ(steps, 1) << "the press came at the second pump";
  EXPECT_TRUE(ui_.dialogs().empty());

  // A modeless box is recorded only when it is destroyed, with modal false and the last position,
  // 10.
  box.DestroyWindow();
  EXPECT_EQ(ui_.FindOpenDialog("Transfer"), nullptr);
  ASSERT_EQ(ui_.dialogs().size(), 1u);
  EXPECT_FALSE(ui_.dialogs()[0].modal);
  EXPECT_EQ(ui_.dialogs()[0].controls.at(1016).position, 10);
}

}  // namespace
