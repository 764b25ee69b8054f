#include <gtest/gtest.h>

#include "app/CBrindleApp.h"
#include "app/CProgressBox.h"
#include "fw/ScopedBackend.h"
#include "fw/headless/HeadlessBackend.h"
#include "tests/support/TempFolder.h"

namespace tallow {
namespace {

class ProgressBoxTest : public ::testing::Test {
 protected:
  test::TempFolder folder;
  fw::headless::HeadlessBackend ui;
  CBrindleApp app{folder / "settings.ini"};

 private:
  fw::ScopedBackend useBackend_{ui};
};

TEST_F(ProgressBoxTest, OnlyCancelCancelsAndOtherActionsAreDispatched) {
  CProgressBox& box = app.progressBox();
  box.Open();
  ASSERT_EQ(ui.FindOpenDialog("Transfer"), &box);
  EXPECT_EQ(box.GetText(fw::kIdOk), "Cancel");

  // A tap elsewhere is dispatched like any other message and cancels nothing.
  bool otherTapHandled = false;
  ui.QueueEvent([&] { otherTapHandled = true; });
  box.PumpAndCheck();
  EXPECT_TRUE(otherTapHandled);
  EXPECT_FALSE(box.cancelled);

  ui.QueueEvent([&] { ui.FindOpenDialog("Transfer")->UserPress(fw::kIdOk); });
  int rounds = 0;
  while (!box.cancelled && rounds < 5) {
    box.SetPos(CProgressBox::kProgressBar, ++rounds * 10);
    box.PumpAndCheck();
  }
  EXPECT_TRUE(box.cancelled);
  EXPECT_EQ(rounds, 1);
  EXPECT_TRUE(box.IsOpen());  // the owner decides when the box goes

  // Opening it again starts a new piece of work, not cancelled.
  box.Close();
  box.Open();
  EXPECT_FALSE(box.cancelled);
  box.Close();
  EXPECT_EQ(ui.FindOpenDialog("Transfer"), nullptr);
}

TEST_F(ProgressBoxTest, AQuittingApplicationStopsThePumpAndKeepsTheQuit) {
  CProgressBox& box = app.progressBox();
  box.Open();
  bool dispatched = false;
  ui.QueueEvent([&] { dispatched = true; });
  ui.PostQuit(0);
  box.PumpAndCheck();
  EXPECT_FALSE(dispatched);
  EXPECT_TRUE(ui.QuitPending());
  EXPECT_EQ(&app.progressBox(), &box);  // the application owns one box
}

}  // namespace
}  // namespace tallow
