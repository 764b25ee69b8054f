/*
 * Tests the platform selection dialog. It lists the known platforms whose sub-folder exists as a
 * directory in the setup folder. Continue is enabled only while an entry is selected, and it
 * starts that sub-folder's setup.exe. Cancel or the close box asks "Quit Setup?". The installers
 * are AddPlatform's marker scripts, so a started installer shows up as its "ran" file, awaited
 * with WaitForFile.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "setup/PlatformDialog.h"
#include "tests/setup/SetupFixture.h"
#include "tests/support/TempFolder.h"

namespace setup::test {
namespace {

using fw::Answer;
using fw::Dialog;
constexpr int kList = PlatformDialog::kPlatformList;
constexpr int kContinue = PlatformDialog::kContinue;

class PlatformDialogTest : public HeadlessSetupTest {
 protected:
  // The list entries of the dialog's last run.
  std::vector<std::string> ListedNames() const {
    // back() is the last recorded dialog; at() throws if that dialog recorded no list control.
    return ui_.dialogs().back().controls.at(kList).items;
  }
};

TEST_F(PlatformDialogTest, OffersOnlyExistingSubFoldersInTableOrder) {
  struct Case {
    std::vector<std::string> folders;  // created in this order
    std::vector<std::string> files;    // plain files named like a platform folder
    // Entries follow the table order, not creation order. Names are matched case-sensitively, so
    // "pocketpc" is not listed. "END" is not a platform. Plain files named like platform folders
    // are skipped, and no folders give an empty list.
    std::vector<std::string> listed;
  } cases[] = {
      {{"PocketPC", "PalmSize"}, {}, {"Pocket PC", "Palm-Size 2.11"}},
      {{"PalmSize", "HPCPro", "PocketPC", "PocketPC2002"},
       {},
       {"Pocket PC 2002", "Pocket PC", "H/PC Pro 2.11", "Palm-Size 2.11"}},
      {{"END", "pocketpc", "HPCPro"}, {}, {"H/PC Pro 2.11"}},
      {{"PalmSize"}, {"PocketPC2002", "PocketPC"}, {"Palm-Size 2.11"}},
      {{}, {}, {}},
  };
  for (const Case& c : cases) {
    DistributionFolder dist;
    for (const auto& folder : c.folders) dist.AddPlatform(folder);
    for (const auto& file : c.files) tallow::test::WriteFile(dist / file, "");
    PlatformDialog dialog(dist.setupFolder());
    dialog.DoModal();
    EXPECT_EQ(ListedNames(), c.listed) << testing::PrintToString(c.folders);
    // offered() holds the same platforms in the same order as the list.
    ASSERT_EQ(dialog.offered().size(), c.listed.size());
    for (std::size_t i = 0; i < c.listed.size(); ++i)
      EXPECT_EQ(dialog.offered()[i].displayName, c.listed[i]);
  }
}

TEST_F(PlatformDialogTest, ContinueIsEnabledOnlyWhileAPlatformIsSelected) {
  dist_.AddPlatform("PocketPC");
  dist_.AddPlatform("PalmSize");
  PlatformDialog dialog(dist_.setupFolder());
  ui_.ScriptDialog("Platform Selection", [](Dialog& d) {
    EXPECT_FALSE(d.IsEnabled(kContinue));
    // Pressing a disabled Continue is refused and returns false.
    EXPECT_FALSE(d.UserPress(kContinue));
    ASSERT_TRUE(d.UserSelect(kList, 1));
    EXPECT_TRUE(d.IsEnabled(kContinue));
    // Index -1 clears the selection, which disables Continue again.
    ASSERT_TRUE(d.UserSelect(kList, -1));
    EXPECT_FALSE(d.IsEnabled(kContinue));
    EXPECT_FALSE(d.UserPress(kContinue));
  });
  EXPECT_EQ(dialog.DoModal(), fw::kIdCancel);
  EXPECT_FALSE(ui_.dialogs().back().answered);  // nothing the script did ended it
  // Continue never went through, so no installer was started.
  EXPECT_FALSE(std::filesystem::exists(dist_ / "PalmSize/ran"));
}

// The installer is setup folder + sub-folder + "/setup.exe", started with no
// arguments, whatever the length of the path.
TEST_F(PlatformDialogTest, ContinueStartsTheChosenPlatformsInstaller) {
  // A path with quotes and blanks is grown past 700 characters in 60-character parts, to check
  // that the installer's path is passed through intact.
  std::string deep = "dist folder 'with' blanks/";
  while (deep.size() < 700) deep += std::string(60, 'd') + "/";
  // The first run uses the setup folder itself, the second the deep path below it.
  for (const std::string& below : {std::string(), deep}) {
    const std::string setupFolder = dist_.setupFolder() + below;
    AddPlatform(setupFolder, "PocketPC");
    AddPlatform(setupFolder, "PalmSize");
    PlatformDialog dialog(setupFolder);
    ui_.ScriptDialog("Platform Selection", [](Dialog& d) {
      d.UserSelect(kList, 1);
      EXPECT_TRUE(d.UserPress(kContinue));
    });
    EXPECT_EQ(dialog.DoModal(), fw::kIdOk) << setupFolder.size();
    // The installer runs as a separate process and may write its marker after DoModal returns. The
    // trailing "0" is the script's "$#", so no arguments were passed.
    ASSERT_TRUE(WaitForFile(setupFolder + "PalmSize/ran")) << setupFolder.size();
    EXPECT_EQ(tallow::test::ReadFile(setupFolder + "PalmSize/ran"),
              setupFolder + "PalmSize/setup.exe 0");
    // Only the selected platform's installer ran.
    EXPECT_FALSE(std::filesystem::exists(setupFolder + "PocketPC/ran"));
    EXPECT_TRUE(ui_.messages().empty());
  }
}

TEST_F(PlatformDialogTest, WithoutPlatformFoldersOnlyAConfirmedCancelLeadsOut) {
  PlatformDialog dialog(dist_.setupFolder());
  ui_.ScriptDialog("Platform Selection", [this](Dialog& d) {
    EXPECT_EQ(d.GetCount(kList), 0);
    // With an empty list, selecting index 0 fails and Continue stays disabled.
    EXPECT_FALSE(d.UserSelect(kList, 0));
    EXPECT_FALSE(d.UserPress(kContinue));
    // Answers are used in order: No for the close box, then Yes for the Cancel press.
    ui_.ScriptAnswers({Answer::No, Answer::Yes});
    d.UserClose();  // the close box asks as Cancel does: No
    EXPECT_EQ(d.result(), 0);
    EXPECT_TRUE(d.UserPress(fw::kIdCancel));  // Yes
  });
  EXPECT_EQ(dialog.DoModal(), fw::kIdCancel);
  EXPECT_TRUE(ui_.dialogs().back().answered);
  // Both the close box and Cancel asked the same question, so there are two identical messages.
  ASSERT_EQ(ui_.messages().size(), 2u);
  for (const auto& message : ui_.messages()) {
    EXPECT_EQ(message.text, "Quit Setup?");
    EXPECT_EQ(message.icon, fw::Icon::Exclamation);
    EXPECT_EQ(message.buttons, fw::Buttons::YesNo);
  }
}

TEST_F(PlatformDialogTest, NoToQuitSetupLeavesTheDialogOpenAndUnchanged) {
  dist_.AddPlatform("PocketPC");
  dist_.AddPlatform("PalmSize");
  PlatformDialog dialog(dist_.setupFolder());
  ui_.ScriptDialog("Platform Selection", [this](Dialog& d) {
    d.UserSelect(kList, 1);
    // A snapshot taken before Cancel, used to show that "No" changes nothing in the list.
    const fw::ControlState list = d.state(kList);
    ui_.ScriptAnswers({Answer::No});
    EXPECT_TRUE(d.UserPress(fw::kIdCancel));
    EXPECT_EQ(d.result(), 0);
    EXPECT_EQ(d.state(kList).items, list.items);
    EXPECT_EQ(d.GetSelection(kList), 1);
    EXPECT_TRUE(d.IsEnabled(kContinue));
    EXPECT_TRUE(d.UserPress(kContinue));  // still in charge
  });
  EXPECT_EQ(dialog.DoModal(), fw::kIdOk);
  EXPECT_TRUE(WaitForFile(dist_ / "PalmSize/ran"));
  ASSERT_EQ(ui_.messages().size(), 1u);
  // The only message is the one answered No; Continue then produced no further messages.
  EXPECT_EQ(ui_.messages()[0].answer, Answer::No);
}

}  // namespace
}  // namespace setup::test
