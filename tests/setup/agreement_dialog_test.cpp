/*
 * Drives the license dialog of the setup program through the headless backend. Scripts are
 * registered by dialog caption, ScriptAnswers queues the replies to coming message boxes, and ui_
 * records every message and dialog for checks after DoModal returns. "I Agree" (kIdOk) leads on to
 * the platform dialog, which CancelPlatformSelection ends with a confirmed Cancel; "I Disagree"
 * (kIdCancel) asks "Quit Setup?". The last test covers DecodeAgreementText, which turns the file's
 * bytes into the text shown.
 */
#include <gtest/gtest.h>

#include <string>

#include "setup/AgreementDialog.h"
#include "setup/AgreementText.h"
#include "tests/setup/SetupFixture.h"
#include "tests/support/TempFolder.h"

namespace setup::test {
namespace {

using fw::Answer;
using fw::Dialog;
// Id of the read-only text control that holds the agreement.
constexpr int kBox = AgreementDialog::kAgreementBox;
// Compared byte for byte, so the lowercase "eula.txt" and the wording must stay exactly as
// written.
const std::string kNotice =
    "Can't open eula.txt. Before you continue, you must see eula.txt and agree with the license "
    "agreement terms! Try to locate it manually!";

class AgreementDialogTest : public HeadlessSetupTest {
 protected:
  // Ends the platform dialog that "I Agree" opens with a confirmed Cancel.
  void CancelPlatformSelection() {
    // Registered before "I Agree" is pressed, so the script is in place when the platform dialog
    // opens; its Yes confirms the Cancel and ends that dialog.
    ui_.ScriptDialog("Platform Selection", [this](Dialog& d) {
      ui_.ScriptAnswers({Answer::Yes});
      d.UserPress(fw::kIdCancel);
    });
  }
};

TEST_F(AgreementDialogTest, MissingOrUnreadableAgreementGivesTheNoticeAndIAgreeStillWorks) {
  // First no EULA.txt at all, then a folder named EULA.txt, which cannot be read as a file. Both
  // give an empty box and exactly one notice.
  for (bool folderInstead : {false, true}) {
    DistributionFolder dist;
    if (folderInstead) tallow::test::MakeFolders(dist / "EULA.txt");
    // Clears the messages so that the count of one refers to this run only.
    ui_.ClearMessages();
    AgreementDialog dialog(dist.setupFolder());
    ui_.ScriptDialog("End User License Agreement", [this](Dialog& d) {
      EXPECT_EQ(d.GetText(kBox), "");
      // The notice is already recorded when the script runs, so it is shown while the dialog
      // opens, before any user action.
      ASSERT_EQ(ui_.messages().size(), 1u);
      EXPECT_EQ(ui_.messages()[0].text, kNotice);
      EXPECT_EQ(ui_.messages()[0].icon, fw::Icon::None);
      EXPECT_EQ(ui_.messages()[0].buttons, fw::Buttons::Ok);
      CancelPlatformSelection();
      EXPECT_TRUE(d.UserPress(fw::kIdOk));  // "I Agree"
    });
    EXPECT_EQ(dialog.DoModal(), fw::kIdOk) << folderInstead;
    ASSERT_GE(ui_.dialogs().size(), 2u);
    // Dialogs are recorded as they close, so the nested platform dialog comes just before the
    // agreement dialog that opened it.
    EXPECT_EQ(ui_.dialogs().end()[-2].caption, "Platform Selection");
  }
}

TEST_F(AgreementDialogTest, AgreementFileIsShownWholeAndCannotBeEdited) {
  std::string longText;
  for (int line = 1; line <= 400; ++line)
    longText += "Clause " + std::to_string(line) + " of the agreement.\n";
  longText += "THE END";
  struct Case {
    std::string bytes;
    std::string shown;
  } cases[] = {
      {longText, longText},
      {"gar\xE7on\r\nna\xEFve\r\n", "gar\xC3\xA7on\nna\xC3\xAFve\n"},  // Latin-1, CR LF
  };
  for (const Case& c : cases) {
    dist_.WriteAgreement(c.bytes);
    AgreementDialog dialog(dist_.setupFolder());
    ui_.ScriptDialog("End User License Agreement", [&c](Dialog& d) {
      EXPECT_EQ(d.GetText(kBox), c.shown);
      // The box refuses user edits: UserSetText returns false and the text stays as shown.
      EXPECT_FALSE(d.UserSetText(kBox, "changed"));
      EXPECT_EQ(d.GetText(kBox), c.shown);
    });
    dialog.DoModal();
  }
  // A readable file never produces the notice.
  EXPECT_TRUE(ui_.messages().empty());
}

TEST_F(AgreementDialogTest, IDisagreeAsksQuitSetup) {
  dist_.WriteAgreement("Terms.");
  for (Answer answer : {Answer::Yes, Answer::No}) {
    ui_.ClearMessages();
    AgreementDialog dialog(dist_.setupFolder());
    ui_.ScriptDialog("End User License Agreement", [this, answer](Dialog& d) {
      ui_.ScriptAnswers({answer});
      EXPECT_TRUE(d.UserPress(fw::kIdCancel));  // "I Disagree"
      if (answer == Answer::Yes) return;
      // A result of 0 means the dialog has not ended, so "No" to "Quit Setup?" leaves it running.
      EXPECT_EQ(d.result(), 0);
      EXPECT_EQ(d.GetText(kBox), "Terms.");
      CancelPlatformSelection();
      EXPECT_TRUE(d.UserPress(fw::kIdOk));  // still open: "I Agree" goes on
    });
    const int result = dialog.DoModal();
    // The agreement was on screen, so no "Can't open eula.txt" notice.
    ASSERT_GE(ui_.messages().size(), 1u);
    EXPECT_EQ(ui_.messages()[0].text, "Quit Setup?");
    EXPECT_EQ(ui_.messages()[0].icon, fw::Icon::Exclamation);
    EXPECT_EQ(ui_.messages()[0].buttons, fw::Buttons::YesNo);
    if (answer == Answer::Yes) {
      EXPECT_EQ(result, fw::kIdCancel);
      EXPECT_EQ(ui_.dialogs().back().caption, "End User License Agreement");
      EXPECT_TRUE(ui_.dialogs().back().answered);
    } else {
      EXPECT_EQ(result, fw::kIdOk);
      EXPECT_EQ(ui_.dialogs().end()[-2].caption, "Platform Selection");
    }
  }
  // Only the run that went on opened the platform dialog.
  EXPECT_EQ(ui_.dialogs().size(), 3u);
}

TEST_F(AgreementDialogTest, IDisagreeWithoutAnAgreementRepeatsTheNoticeFirst) {
  AgreementDialog dialog(dist_.setupFolder());  // no EULA.txt
  ui_.ScriptDialog("End User License Agreement", [this](Dialog& d) {
    // Ok dismisses the repeated notice and Yes answers "Quit Setup?", giving three messages in
    // all.
    ui_.ScriptAnswers({Answer::Ok, Answer::Yes});
    EXPECT_TRUE(d.UserPress(fw::kIdCancel));
  });
  EXPECT_EQ(dialog.DoModal(), fw::kIdCancel);
  ASSERT_EQ(ui_.messages().size(), 3u);
  EXPECT_EQ(ui_.messages()[0].text, kNotice);  // on opening
  EXPECT_EQ(ui_.messages()[1].text, kNotice);  // as the refusal
  EXPECT_EQ(ui_.messages()[2].text, "Quit Setup?");
}

// Text that is valid UTF-8 throughout is kept as is. Otherwise every byte is read as Latin-1 and
// re-encoded. For "\xC3\xA7\xFF", the invalid FF gives C3 83, C2 A7, C3 BF. Overlong forms,
// surrogates, values above U+10FFFF and cut-off sequences all count as invalid. CR LF and a lone
// CR become LF, and NUL bytes are dropped.
TEST(AgreementTextTest, ValidUtf8IsKeptAndAnythingElseIsReadAsLatin1) {
  struct Case {
    std::string bytes;
    std::string shown;
  } cases[] = {
      {"plain text\n", "plain text\n"},
      {"gar\xC3\xA7on \xE2\x82\xAC \xF0\x9F\x98\x80",
       "gar\xC3\xA7on \xE2\x82\xAC \xF0\x9F\x98\x80"},
      {"gar\xE7on", "gar\xC3\xA7on"},
      {"\xC3\xA7\xFF", "\xC3\x83\xC2\xA7\xC3\xBF"},  // one bad byte: the whole text is Latin-1
      {"\xC0\xAF", "\xC3\x80\xC2\xAF"},              // overlong form
      {"\xED\xA0\x80", "\xC3\xAD\xC2\xA0\xC2\x80"},  // surrogate
      {"\xF4\x90\x80\x80", "\xC3\xB4\xC2\x90\xC2\x80\xC2\x80"},  // above U+10FFFF
      {"ab\xC3", "ab\xC3\x83"},                                  // cut-off sequence
      {"a\r\nb\rc\n\r\n", "a\nb\nc\n\n"},
      {std::string("a\0b", 3), "ab"},
      {"", ""},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(DecodeAgreementText(c.bytes), c.shown) << testing::PrintToString(c.bytes);
  }
}

}  // namespace
}  // namespace setup::test
