// The About box: its texts, and the system it reports.
#include <gtest/gtest.h>
#include <sys/utsname.h>

#include <string>

#include "tests/ui/ExplorerFixture.h"
#include "ui/CAboutDlg.h"
#include "ui/CommandIds.h"

namespace tallow {
namespace {

using AboutBoxTest = test::ExplorerFixture;

// The OK press is queued before the menu command, so the About box is closed with kIdOk as soon as
// it shows and is kept in ui.dialogs() with its caption, result and control texts for the checks
// below.
TEST_F(AboutBoxTest, ShowsProgramVersionBuildAndTheRunningSystem) {
  Start();
  ui.ScriptDialog("Brindle FTP Client", [](fw::Dialog& d) { d.UserPress(fw::kIdOk); });
  ASSERT_TRUE(frame().UserChooseMenu(kCmdAbout));
  ASSERT_EQ(ui.dialogs().size(), 1u);
  const fw::headless::ShownDialog& about = ui.dialogs()[0];
  EXPECT_EQ(about.caption, "Brindle FTP Client");
  EXPECT_EQ(about.result, fw::kIdOk);
  const auto text = [&](int id) { return about.controls.at(id).text; };
  EXPECT_EQ(text(CAboutDlg::kProgramName), "Tallow");
  EXPECT_EQ(text(CAboutDlg::kVersion), "Version 1.1");
  EXPECT_EQ(text(CAboutDlg::kBuild), "Build: 104");
  EXPECT_EQ(text(CAboutDlg::kOsLabel), "OS:");
  EXPECT_EQ(text(CAboutDlg::kCpuLabel), "CPU:");
  // The expected OS and CPU texts come from the test's own uname() call, so the check holds on any
  // machine: the OS value is sysname and release joined by one space, and the CPU value is machine
  // alone.
  utsname system{};
  ASSERT_EQ(uname(&system), 0);
  EXPECT_EQ(text(CAboutDlg::kOsValue), std::string(system.sysname) + " " + system.release);
  EXPECT_EQ(text(CAboutDlg::kCpuValue), system.machine);
}

}  // namespace
}  // namespace tallow
