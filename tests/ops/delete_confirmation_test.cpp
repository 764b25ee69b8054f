// The questions before a deletion, answered on the headless backend.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "app/Settings.h"
#include "fw/Backend.h"
#include "fw/ScopedBackend.h"
#include "fw/headless/HeadlessBackend.h"
#include "ops/DeleteConfirmation.h"
#include "ops/IconListDialog.h"
#include "tests/support/TempFolder.h"

namespace tallow {
namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;
using A = fw::Answer;

// Fixed tail of the first question, which follows the kind summary directly with no line break;
// every expectation builds the whole text as summary plus this tail, so the wording is checked in
// one place.
const char* const kAskTail =
    " selected for deletion! \r\nDo you want to delete the selection now? Click YES to delete "
    "now, NO to see details first or CANCEL to cancel the deletion!";

// Members are built in declaration order: the settings file lives in the fresh temp folder, and
// the headless backend is installed before the test runs and uninstalled before `ui` is destroyed.
class DeleteConfirmationTest : public ::testing::Test {
 protected:
  // Keeps only the text of each recorded message, in the order shown, so a whole sequence of
  // questions can be matched at once.
  std::vector<std::string> Texts() const {
    std::vector<std::string> texts;
    for (const auto& m : ui.messages()) texts.push_back(m.text);
    return texts;
  }

  test::TempFolder folder;
  platform::SettingsStore store{folder / "settings.ini"};
  Settings settings{store};
  fw::headless::HeadlessBackend ui;
  fw::ScopedBackend useBackend_{ui};
  Clipboard clipboard;
};

// The summary lists local folders, local files, FTP folders, FTP files in that order, whatever the
// order of adding; kinds with a count of zero are left out and lines are joined by CR LF.
TEST_F(DeleteConfirmationTest, SummaryNamesTheKindsInAFixedOrder) {
  struct Case {
    std::vector<std::pair<const char*, ItemKind>> entries;
    const char* summary;
  } cases[] = {
      {{{"f1", kLocalFile}, {"pub", kFtpFolder}, {"f2", kLocalFile}},
       "2 local file(s)\r\n1 FTP folder(s)"},
      {{{"x.txt", kFtpFile}, {"pub", kFtpFolder}, {"f", kLocalFile}, {"d", kLocalFolder}},
       "1 local folder(s)\r\n1 local file(s)\r\n1 FTP folder(s)\r\n1 FTP file(s)"},
      {{{"x.txt", kFtpFile}, {"y.txt", kFtpFile}}, "2 FTP file(s)"},
  };
  for (const Case& c : cases) {
    // Each case starts with an empty clipboard and no messages, so message 0 is this case's
    // question.
    clipboard.clear();
    ui.ClearMessages();
    for (const auto& [path, kind] : c.entries) clipboard.add(path, path, kind);
    // Cancel is the only answer, so the call must return false without asking more.
    ui.ScriptAnswers({A::Cancel});

    EXPECT_FALSE(ConfirmClipboardDeletion(clipboard, settings));
    ASSERT_EQ(ui.messages().size(), 1u);
    EXPECT_EQ(ui.messages()[0].text, std::string(c.summary) + kAskTail);
    EXPECT_EQ(ui.messages()[0].buttons, fw::Buttons::YesNoCancel);
    EXPECT_EQ(ui.messages()[0].icon, fw::Icon::Exclamation);
  }
  EXPECT_THAT(ui.dialogs(), IsEmpty());  // Cancel shows no details
}

// No opens the clipboard view; a second Yes/No question then decides alone.
TEST_F(DeleteConfirmationTest, NoShowsTheClipboardInDeletionModeAndAsksAgain) {
  clipboard.cutMode = true;  // the view still says what this is: a deletion
  clipboard.add("a.txt", "docs\\a.txt", kLocalFile);
  struct Case {
    A second;
    bool deletes;
  } cases[] = {{A::Yes, true}, {A::No, false}};
  for (const Case& c : cases) {
    ui.ClearMessages();
    std::vector<std::string> rows;
    // The reference cast throws std::bad_cast if the dialog of that title is not an
    // IconListDialog.
    ui.ScriptDialog("Clipboard Content", [&](fw::Dialog& d) {
      auto& view = dynamic_cast<IconListDialog&>(d);
      for (int i = 0; i < view.rowCount(); ++i) rows.push_back(view.rowText(i));
      d.UserPress(fw::kIdOk);
    });
    ui.ScriptAnswers({A::No, c.second});

    EXPECT_EQ(ConfirmClipboardDeletion(clipboard, settings), c.deletes);
    // The row shows the second argument of add, the path, under a "DELETE:" header even though
    // cutMode is set.
    EXPECT_THAT(rows, ElementsAre("DELETE:", "docs\\a.txt"));
    ASSERT_EQ(ui.messages().size(), 2u);
    EXPECT_EQ(ui.messages()[1].text, "Do you still want to delete selected files and folders?");
    EXPECT_EQ(ui.messages()[1].buttons, fw::Buttons::YesNo);
  }
}

TEST_F(DeleteConfirmationTest, RootsAreRefusedOrQuestioned) {
  // The local root ends the command at once.
  clipboard.add("pub", "pub", kFtpFolder);
  // The local root, an empty path, is refused even after a valid entry: one Stop message and no
  // summary.
  clipboard.add("", "", kLocalFolder);
  EXPECT_FALSE(ConfirmClipboardDeletion(clipboard, settings));
  EXPECT_THAT(Texts(), ElementsAre("You can't delete entire local root!"));
  EXPECT_EQ(ui.messages()[0].icon, fw::Icon::Stop);

  // The FTP root is asked about first; No ends, Yes counts it.
  for (A answer : {A::No, A::Yes}) {
    clipboard.clear();
    ui.ClearMessages();
    clipboard.add("", "", kFtpFolder);
    // The second Yes answers the summary question; after No it is never used.
    ui.ScriptAnswers({answer, A::Yes});
    EXPECT_EQ(ConfirmClipboardDeletion(clipboard, settings), answer == A::Yes);
    EXPECT_EQ(Texts().front(), "Are you sure you want to delete entire FTP?");
    EXPECT_EQ(ui.messages()[0].buttons, fw::Buttons::YesNo);
    EXPECT_EQ(ui.messages()[0].icon, fw::Icon::Stop);
    if (answer == A::Yes) {
      EXPECT_EQ(Texts().back(), std::string("1 FTP folder(s)") + kAskTail);
    }
  }
}

// With the Delete confirmation set to 0, the call returns true and shows nothing.
TEST_F(DeleteConfirmationTest, WithoutConfirmationsNothingIsAsked) {
  ASSERT_TRUE(settings.WriteInt("Confirmations", "Delete", 0));
  clipboard.add("a", "a", kLocalFile);
  EXPECT_TRUE(ConfirmClipboardDeletion(clipboard, settings));
  EXPECT_THAT(ui.messages(), IsEmpty());

  // Entries of no deletable kind: nothing to do, silently.
  clipboard.clear();
  // Confirmations are still off here; an entry of a kind that cannot be deleted makes the call
  // return false.
  clipboard.add("s", "s", kLocalShortcut);
  EXPECT_FALSE(ConfirmClipboardDeletion(clipboard, settings));
  EXPECT_THAT(ui.messages(), IsEmpty());
}

}  // namespace
}  // namespace tallow
