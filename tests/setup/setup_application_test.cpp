/*
 * Runs the whole setup application on the headless backend with scripted dialogs. It also checks
 * SetupFolderOf, which takes the distribution folder from the program path.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "setup/PlatformDialog.h"
#include "setup/SetupApplication.h"
#include "setup/SetupFolder.h"
#include "tests/setup/SetupFixture.h"

namespace setup::test {
namespace {

using fw::Answer;
using fw::Dialog;

class SetupApplicationTest : public HeadlessSetupTest {};

TEST_F(SetupApplicationTest, AgreeingAndContinuingStartsTheInstallerThenTheProgramEnds) {
  dist_.WriteAgreement("Terms.");
  dist_.AddPlatform("PocketPC");
  ui_.ScriptDialog("End User License Agreement", [](Dialog& d) { d.UserPress(fw::kIdOk); });
  ui_.ScriptDialog("Platform Selection", [](Dialog& d) {
    // Picks the first listed platform and presses kIdOk, which starts its installer.
    d.UserSelect(PlatformDialog::kPlatformList, 0);
    d.UserPress(fw::kIdOk);
  });
  SetupApplication app(dist_.setupFolder());
  // The program ends with 0 whether the user installs or quits.
  EXPECT_EQ(ui_.RunApplication(app), 0);
  ASSERT_EQ(ui_.dialogs().size(), 2u);
  // Dialogs are recorded as they close, so the platform dialog comes before the agreement dialog
  // that opened it.
  EXPECT_EQ(ui_.dialogs()[0].caption, "Platform Selection");
  EXPECT_EQ(ui_.dialogs()[1].caption, "End User License Agreement");
  EXPECT_TRUE(ui_.dialogs()[1].answered);
  EXPECT_TRUE(WaitForFile(dist_ / "PocketPC/ran"));
}

TEST_F(SetupApplicationTest, DisagreeingAndQuittingEndsTheProgramAtOnce) {
  dist_.WriteAgreement("Terms.");
  dist_.AddPlatform("PocketPC");
  ui_.ScriptDialog("End User License Agreement", [this](Dialog& d) {
    ui_.ScriptAnswers({Answer::Yes});
    d.UserPress(fw::kIdCancel);
  });
  SetupApplication app(dist_.setupFolder());
  EXPECT_EQ(ui_.RunApplication(app), 0);
  // Quitting ends the agreement dialog, and the platform dialog never opens.
  ASSERT_EQ(ui_.dialogs().size(), 1u);
  EXPECT_EQ(ui_.dialogs()[0].result, fw::kIdCancel);
  EXPECT_TRUE(ui_.dialogs()[0].answered);
}

TEST(SetupFolderTest, IsTheProgramPathWithoutItsLastComponent) {
  struct Case {
    const char* program;
    const char* folder;
  } cases[] = {
      {"/media/dist/setup", "/media/dist/"},
      {"/media/dist/Setup Launcher", "/media/dist/"},  // any name, any length
      {"/setup", "/"},
      {"setup", ""},
      {"/a b/c.d/x", "/a b/c.d/"},
  };
  // Keeps everything up to and including the last "/": "/setup" gives "/", and a name with no
  // slash gives an empty folder.
  for (const Case& c : cases) EXPECT_EQ(SetupFolderOf(c.program), c.folder) << c.program;
}

}  // namespace
}  // namespace setup::test
