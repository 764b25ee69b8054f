// The Transfer window on the headless backend: what the bars and texts show
// for given counters, the automatic start and what stops it, a job with
// nothing to do, and (against real servers) cancelling in the middle of a
// download, resuming it in recovery mode, and Stop ending only its own job.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <functional>

#include "fw/ScopedBackend.h"
#include "model/SizeTimeText.h"
#include "ops/CTransferDlg.h"
#include "tests/ftp/PatternBytes.h"
#include "tests/ftp/RealServerFixture.h"

namespace tallow::test {
namespace {

namespace fs = std::filesystem;
using Kind = RealFtpServer::Kind;

// dynamic_cast to a reference throws if the scripted dialog is not a CTransferDlg, so a wrong
// dialog fails the test instead of being used.
CTransferDlg& Window(fw::Dialog& d) { return dynamic_cast<CTransferDlg&>(d); }

// Rereads every record from the job file on each call, so it sees statuses the window wrote; an
// index past the end reports NotProcessed rather than failing.
RecordStatus StatusOfRecord(TransactionFile& job, size_t index) {
  const auto records = job.readAllRecords();
  return index < records.size() ? records[index].status : RecordStatus::NotProcessed;
}

class TransferWindowTest : public ::testing::Test {
 protected:
  // Each test starts with an opened job file that has a header; records are added by the tests
  // themselves.
  TransferWindowTest() {
    job.openJobFile(true, false);
    job.writeHeader({"l", "l", "l", 0});
  }

  // Members are built in declaration order: app needs folder, use needs ui, session needs app.
  // They are destroyed in reverse, so the scoped backend ends before ui goes away.
  Sandbox sandbox;
  TempFolder folder;
  CBrindleApp app{folder / "settings.ini"};
  fw::headless::HeadlessBackend ui;
  fw::ScopedBackend use{ui};
  FtpSession session{app};
  TransactionFile job;
  // The clock every window reads through its lambda; tests move it by hand, so seconds pass only
  // when a test says so.
  int64_t now = 500;
};

TEST_F(TransferWindowTest, HalfOfA100000ByteDownloadShows50AndBothSizesJoinedBySlash) {
  session.downloadTotal = 100000;
  session.uploadTotal = 0;
  CTransferDlg window(session, job, false, false, [this] { return now; });
  window.currentFileSize = 100000;
  window.progress.currentFileBytes = 50000;
  window.progress.downloadedBytes = 50000;

  // With true as first argument the texts refresh at once, although no new second has passed
  // (compare the false calls in the estimate test, which wait for one).
  window.UpdateProgress(true, false);

  // 50000 of 100000 bytes gives 50 on both bars.
  EXPECT_EQ(window.GetPos(CTransferDlg::kTotalBar), 50);
  EXPECT_EQ(window.GetPos(CTransferDlg::kFileBar), 50);
  EXPECT_EQ(window.GetText(CTransferDlg::kDownloadText),
            formatSizeText(50000) + "/" + formatSizeText(100000));
  // Pins the exact text: 50000 / 1024 = 48.83 shows as "48.8 Kb" and 100000 / 1024 = 97.66 as
  // "97.7 Kb".
  EXPECT_EQ(window.GetText(CTransferDlg::kDownloadText), "48.8 Kb/97.7 Kb");
  // Small sizes print with a trailing space after the number, as "100 /1000 " below also shows.
  EXPECT_EQ(window.GetText(CTransferDlg::kUploadText), "0 /0 ");
}

TEST_F(TransferWindowTest, BarsStayWithin0To100AndEmptyTotalsShow0) {
  struct Case {
    int64_t moved, total, percent;
  };
  // A total of 0 shows 0 whatever moved, with no division; 1/3 and 2/3 give 33 and 66, so the
  // percent is truncated; 150/100 is held at 100; 99999/100000 stays 99 instead of rounding up.
  for (const Case& c : {Case{0, 0, 0}, Case{10, 0, 0}, Case{1, 3, 33}, Case{2, 3, 66},
                        Case{150, 100, 100}, Case{99999, 100000, 99}}) {
    session.uploadTotal = c.total;
    session.downloadTotal = 0;
    // A fresh window for each case, so nothing carries over from the previous case's progress.
    CTransferDlg window(session, job, false, false, [this] { return now; });
    window.progress.uploadedBytes = c.moved;
    window.UpdateProgress(true, false);
    EXPECT_EQ(window.GetPos(CTransferDlg::kTotalBar), c.percent) << c.moved << "/" << c.total;
  }
}

TEST_F(TransferWindowTest, TheEstimateIsShownEveryFiveSecondsAndSizesAtEachNewSecond) {
  session.downloadTotal = 1000;
  bool opened = false;
  // The script runs on the opened dialog inside DoModal below, with the clock still at 500.
  ui.ScriptDialog("", [&](fw::Dialog& d) {
    CTransferDlg& w = Window(d);
    opened = true;
    EXPECT_EQ(w.GetText(CTransferDlg::kEstimateText), "") << "not shown on opening";
    EXPECT_EQ(w.GetText(CTransferDlg::kDownloadText), "0 /1000 ");
    EXPECT_EQ(w.GetText(CTransferDlg::kModeLabel), "Copy all");
    w.progress.downloadedBytes = 100;
    w.UpdateProgress(false, false);
    // Same second as the opening, so the sizes keep their old text.
    EXPECT_EQ(w.GetText(CTransferDlg::kDownloadText), "0 /1000 ") << "the same second";
    now += 1;
    w.UpdateProgress(false, false);
    // One second later the 100 moved bytes appear.
    EXPECT_EQ(w.GetText(CTransferDlg::kDownloadText), "100 /1000 ");
    EXPECT_EQ(w.GetText(CTransferDlg::kEstimateText), "");
    now += 4;  // 5 s since the estimate was last shown
    w.UpdateProgress(false, false);
    // The estimate first appears exactly 5 s after the window opened.
    EXPECT_EQ(w.GetText(CTransferDlg::kEstimateText), formatTimeText(5));
  });
  CTransferDlg window(session, job, false, false, [this] { return now; });
  window.DoModal();
  EXPECT_TRUE(opened);
}

TEST_F(TransferWindowTest, AutoStartRunsAfterThreeSecondsUnlessJobInfoWasPressed) {
  job.writeRecord(RecordKind::Download, "/x", "x", 0, 0);
  job.setStatus(RecordStatus::Skipped);  // a job with nothing to move
  struct Case {
    const char* name;
    bool jobInfo;
  };
  for (const Case& c : {Case{"untouched", false}, Case{"Job Info pressed", true}}) {
    SCOPED_TRACE(c.name);
    // Each flag starts opposite to what a passing run gives, so a script that never ran fails the
    // checks.
    bool ranAt2999 = true, ranAt3000 = false, ranAfterStart = false;
    ui.ScriptDialog("", [&](fw::Dialog& d) {
      CTransferDlg& w = Window(d);
      // Job Info opens the info dialog counted at the end of this test, and that case expects no
      // automatic start.
      if (c.jobInfo) w.UserPress(CTransferDlg::kJobInfo);
      // AdvanceTime drives the backend's timers: 2999 ms is one short of the start, and the next 1
      // ms reaches 3000.
      ui.AdvanceTime(2999);
      ranAt2999 = w.running;
      ui.AdvanceTime(1);
      ranAt3000 = w.running;
      // Start is pressed only if the window is still open, which is the Job Info case, where the
      // timer started nothing.
      if (w.IsOpen()) {
        w.UserPress(CTransferDlg::kStart);
        ranAfterStart = w.running;
      }
    });
    CTransferDlg window(session, job, false, /*autoStart=*/true, [this] { return now; });
    // The window ends with OK in both cases, because the run finishes it rather than a cancel.
    EXPECT_EQ(window.DoModal(), fw::kIdOk);
    EXPECT_FALSE(ranAt2999);
    EXPECT_EQ(ranAt3000, !c.jobInfo);
    if (c.jobInfo) {
      EXPECT_TRUE(ranAfterStart);
    }
    EXPECT_FALSE(window.errorFlag) << "all records skipped: no error";
    // With every record skipped, the estimate text ends as "0".
    EXPECT_EQ(window.GetText(CTransferDlg::kEstimateText), "0");
  }
  int jobInfoShown = 0;
  // dialogs() logs every dialog shown over both cases; only the Job Info case opens this one. The
  // caption is matched with its double space exactly.
  for (const auto& d : ui.dialogs()) jobInfoShown += d.caption == "Additional  Info";
  EXPECT_EQ(jobInfoShown, 1);
}

TEST_F(TransferWindowTest, FtpTAtZeroStartsTheWindowByItself) {
  // With this setting at 0 the window starts itself, although ShowTransferWindow is called with
  // autoStart false.
  ASSERT_TRUE(app.settings().WriteInt("Confirmations", "Ftp_T", 0));
  job.writeRecord(RecordKind::Upload, "/x", "x", 0, 0);
  job.setStatus(RecordStatus::Skipped);
  ui.ScriptDialog("", [&](fw::Dialog&) { ui.AdvanceTime(3000); });
  // The completed runs in the server tests also return false, while a broken-off job returns true.
  EXPECT_FALSE(ShowTransferWindow(session, job, false, false));
  ASSERT_FALSE(ui.dialogs().empty());
  EXPECT_EQ(ui.dialogs().back().result, fw::kIdOk) << "closed by the run, not cancelled";
}

// Cancelling before Start just closes the window. Cancelling in the middle of a download instead
// asks a question (see the server test).
TEST_F(TransferWindowTest, CancelBeforeTheJobClosesAndAnimationFollowsTheDirection) {
  ui.ScriptDialog("", [](fw::Dialog& d) { d.UserPress(fw::kIdCancel); });
  CTransferDlg window(session, job, false, false, [this] { return now; });
  EXPECT_EQ(window.DoModal(), fw::kIdCancel);
  EXPECT_TRUE(ui.messages().empty()) << "no question before the job runs";

  // Each new second shows the next frame: an upload runs 178, 174 ... 177,
  // 178 and pauses two ticks; a download runs the same frames backwards. The
  // frame carries on from the last job, so a full cycle is compared as a
  // rotation.
  struct Case {
    int direction;
    std::vector<int> cycle;
  };
  for (const Case& c : {Case{1, {178, 174, 175, 176, 177, 178, 178, 178}},
                        Case{0, {178, 177, 176, 175, 174, 178, 178, 178}}}) {
    CTransferDlg w(session, job, false, false, [this] { return now; });
    // 1 runs the frames as an upload, 0 as a download.
    w.direction = c.direction;
    std::vector<int> shown;
    // Each tick is a new second. Only the last 8 of the 16 ticks are recorded, which is one full
    // cycle starting at whatever frame the earlier window left.
    for (int tick = 0; tick < 16; ++tick) {
      ++now;
      w.UpdateProgress(false, false);
      if (tick >= 8) shown.push_back(w.shownFrameIcon());
      int visible = 0;
      // Every icon id from the first frame to the last is checked, so at most one frame is ever
      // visible.
      for (int icon = CTransferDlg::kFirstFrameIcon; icon <= CTransferDlg::kLastFrameIcon; ++icon)
        visible += w.IsVisible(icon);
      EXPECT_LE(visible, 1) << "one frame at a time";
    }
    bool rotation = false;
    // Tries the 8 start offsets. For example, start 2 of the upload cycle gives 175, 176, 177,
    // 178, 178, 178, 178, 174.
    for (int start = 0; start < 8 && !rotation; ++start) {
      std::vector<int> rotated(c.cycle.begin() + start, c.cycle.end());
      rotated.insert(rotated.end(), c.cycle.begin(), c.cycle.begin() + start);
      rotation = rotated == shown;
    }
    EXPECT_TRUE(rotation) << "direction " << c.direction << ": " << ::testing::PrintToString(shown);
  }
}

// --- Against real servers ------------------------------------------------------

class TransferWindowServerTest : public RealServerFixture {
 protected:
  // 8 << 20 = 8388608 bytes, so the download moves in many blocks and a cancel can land before it
  // ends.
  static constexpr size_t kSize = size_t{8} << 20;

  void SetUp() override {
    RealServerFixture::SetUp();
    // Returns early when the base left no server, so no file is written and no login is tried.
    if (!server) return;
    // The same pattern and seed are used later to compare the downloaded bytes.
    WriteFile(Served("big.bin"), PatternBytes(kSize, 7));
    LogIn();
    ASSERT_TRUE(job.openJobFile(true, false));
    ASSERT_TRUE(job.writeHeader({"l", "l", "l", 0}));
    ASSERT_TRUE(job.writeRecord(RecordKind::Download, "/big.bin", "big.bin", kSize, 0));
  }

  // Runs the window; `during` acts once the download has moved some bytes.
  bool RunWindow(bool recovery, std::function<void(CTransferDlg&)> during) {
    // Set again on every run, because the recovery run is checked for having reduced it.
    session.downloadTotal = static_cast<int64_t>(kSize);
    ui.ScriptDialog("", [this, during](fw::Dialog& d) {
      CTransferDlg& w = Window(d);
      w.progress.refreshInterval = std::chrono::milliseconds(0);  // refresh at every block
      // The check queues itself again until bytes have moved; it holds
      // itself weakly, so it is freed with this script.
      auto check = std::make_shared<std::function<void()>>();
      if (during) {
        std::weak_ptr<std::function<void()>> self = check;
        *check = [this, &w, during, self] {
          // Once bytes have moved, `during` is called a single time and the check stops queueing
          // itself.
          if (w.progress.downloadedBytes > 0) {
            during(w);
          } else if (auto again = self.lock()) {
            ui.QueueEvent(*again);
          }
        };
        ui.QueueEvent(*check);
      }
      // The check is queued before Start, so it is already pending when the transfer begins.
      w.UserPress(CTransferDlg::kStart);
    });
    // Returns true when the job was broken off and false when it ran to the end, as the tests
    // below expect.
    return ShowTransferWindow(session, job, recovery, false);
  }

  int64_t LocalSize() { return static_cast<int64_t>(fs::file_size(sandbox.Device("big.bin"))); }

  TransactionFile job;
};

TEST_P(TransferWindowServerTest, CancelKeepsThePartialFileAtStatus4AndRecoveryFinishesIt) {
  // Answers the confirmation the cancel raises, so the transaction is cancelled.
  ui.ScriptAnswers({fw::Answer::Yes});  // "User Break. Cancel the transaction?"
  EXPECT_TRUE(RunWindow(false, [](CTransferDlg& w) { w.UserPress(fw::kIdCancel); }));
  ASSERT_FALSE(ui.messages().empty());
  EXPECT_EQ(ui.messages()[0].text, "User Break. Cancel the transaction?");
  EXPECT_EQ(ui.messages()[0].icon, fw::Icon::Stop);
  EXPECT_EQ(StatusOfRecord(job, 0), RecordStatus::Failed);
  // The partial file must lie strictly between empty and complete; otherwise the cancel did not
  // land in the middle.
  const int64_t partial = LocalSize();
  EXPECT_GT(partial, 0);
  EXPECT_LT(partial, static_cast<int64_t>(kSize));
  EXPECT_FALSE(app.cancel.Requested()) << "the cancel ended with its job";

  // Recovery mode resumes the failed record where the partial file ends.
  EXPECT_FALSE(RunWindow(true, nullptr));
  EXPECT_EQ(StatusOfRecord(job, 0), RecordStatus::Done);
  EXPECT_EQ(ReadFile(sandbox.Device("big.bin")), PatternBytes(kSize, 7));
  // Recovery mode labels itself differently from the "Copy all" a normal run shows.
  EXPECT_EQ(ui.dialogs().back().controls.at(CTransferDlg::kModeLabel).text, "Copy if newer!");
  // For example, if 3145728 bytes were kept, the total becomes 8388608 − 3145728 = 5242880.
  EXPECT_EQ(session.downloadTotal, static_cast<int64_t>(kSize) - partial)
      << "the resumed part is taken off the job's total";
}

TEST_P(TransferWindowServerTest, StopOnTheMainFrameEndsTheJobAndTheNextJobRuns) {
  // Requesting cancel through the app stands for Stop on the main frame, as the test name says.
  EXPECT_TRUE(RunWindow(false, [this](CTransferDlg&) { app.cancel.Request(); }));
  EXPECT_EQ(StatusOfRecord(job, 0), RecordStatus::Failed);
  EXPECT_TRUE(ui.messages().empty()) << "Stop asks nothing";
  EXPECT_FALSE(app.cancel.Requested());

  EXPECT_FALSE(RunWindow(false, nullptr));  // from the start: not recovery
  EXPECT_EQ(StatusOfRecord(job, 0), RecordStatus::Done);
  EXPECT_EQ(ReadFile(sandbox.Device("big.bin")), PatternBytes(kSize, 7));
}

// Each server test runs once per server kind, and ServerName names the instances.
INSTANTIATE_TEST_SUITE_P(Servers, TransferWindowServerTest,
                         ::testing::Values(Kind::Vsftpd, Kind::Pyftpdlib), ServerName);

}  // namespace
}  // namespace tallow::test
