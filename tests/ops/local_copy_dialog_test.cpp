// The "Local Copy" dialog over a job file on the headless backend: statuses
// per record, the copy-error question and its answer state, silent runs,
// waiting for Start, and a file never copied onto itself.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <filesystem>

#include "app/CBrindleApp.h"
#include "fw/ScopedBackend.h"
#include "fw/headless/HeadlessBackend.h"
#include "ops/LocalCopyDialog.h"
#include "tests/support/TempFolder.h"

namespace tallow::test {
namespace {

namespace fs = std::filesystem;
using ::testing::ElementsAre;
using ::testing::ElementsAreArray;

class LocalCopyDialogTest : public ::testing::Test {
 protected:
  // Each test starts with a job file that has a header and no records, and with empty src and dst
  // folders in the device sandbox.
  LocalCopyDialogTest() {
    job.openJobFile(true, false);
    job.writeHeader({"l", "l", "l", 0});
    fs::create_directories(sandbox.Device("src"));
    fs::create_directories(sandbox.Device("dst"));
  }

  // Adds one LocalCopy record. Its size is the byte count that the progress bar counts against.
  void Record(const std::string& from, const std::string& to, uint64_t size,
              RecordFlags flags = 0) {
    ASSERT_TRUE(job.writeRecord(RecordKind::LocalCopy, from, to, size, flags));
  }
  // Reads back the status of each record in file order.
  std::vector<RecordStatus> Statuses() {
    std::vector<RecordStatus> statuses;
    for (const JobRecord& r : job.readAllRecords()) statuses.push_back(r.status);
    return statuses;
  }
  std::vector<std::string> Texts() const {
    std::vector<std::string> texts;
    for (const auto& m : ui.messages()) texts.push_back(m.text);
    return texts;
  }
  // Runs the dialog; it starts on its one-second timer.
  LocalCopyDialog& Run(fw::headless::HeadlessBackend& backend, bool silent = false) {
    // The dialog is kept in a member so that the returned reference stays valid after Run.
    dialog = std::make_unique<LocalCopyDialog>(job, 0, silent, app.settings());
    // Advancing the headless clock by 1000 ms fires the dialog's start timer from inside the modal
    // loop.
    backend.ScriptDialog("Local Copy", [&backend](fw::Dialog&) { backend.AdvanceTime(1000); });
    dialog->DoModal();
    return *dialog;
  }
  // Builds the exact text of the Yes/No/Cancel box for a failed copy.
  static std::string Question(const std::string& from, const std::string& to) {
    return "Can not copy file: " + from + " -> " + to +
           ". Do you want to see this message for other files in this transaction?";
  }

  Sandbox sandbox;
  TempFolder folder;
  CBrindleApp app{folder / "settings.ini"};
  fw::headless::HeadlessBackend ui;
  fw::ScopedBackend use{ui};
  TransactionFile job;
  std::unique_ptr<LocalCopyDialog> dialog;
};

constexpr auto kFailed = RecordStatus::Failed;
constexpr auto kDone = RecordStatus::Done;
constexpr auto kPending = RecordStatus::NotProcessed;

TEST_F(LocalCopyDialogTest, TheAnswerToTheCopyErrorQuestionDecidesWhatFollows) {
  struct Case {
    const char* name;
    fw::Answer answer;
    std::vector<RecordStatus> statuses;
    int questions;
    LocalCopyDialog::ErrorAnswer state;
  };
  // Yes asks again at gone2, giving two questions. No copies on without boxes, so gone2 still ends
  // Failed. Cancel stops after gone1, so both later records stay NotProcessed.
  const Case cases[] = {
      {"Yes: asked again for the next failure",
       fw::Answer::Yes,
       {kFailed, kDone, kFailed},
       2,
       LocalCopyDialog::ErrorAnswer::Yes},
      {"No: the job goes on without boxes",
       fw::Answer::No,
       {kFailed, kDone, kFailed},
       1,
       LocalCopyDialog::ErrorAnswer::No},
      {"Cancel: stops after the current file",
       fw::Answer::Cancel,
       {kFailed, kPending, kPending},
       1,
       LocalCopyDialog::ErrorAnswer::Cancel},
  };
  WriteFile(sandbox.Device("src/ok.txt"), "ok");
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Reopening and writing a new header leaves only this case's three records, as the three
    // statuses checked below show.
    ASSERT_TRUE(job.openJobFile(true, false));
    job.writeHeader({"l", "l", "l", 0});
    Record("src\\gone1.txt", "dst\\gone1.txt", 0);
    Record("src\\ok.txt", "dst\\ok.txt", 2);
    Record("src\\gone2.txt", "dst\\gone2.txt", 0);
    // A backend per case keeps the message count and the scripted answers to this case only.
    fw::headless::HeadlessBackend caseUi;
    fw::ScopedBackend useCase(caseUi);
    // Each failure shows the system's reason, then the question.
    caseUi.ScriptAnswers({fw::Answer::Ok, c.answer, fw::Answer::Ok, c.answer});

    LocalCopyDialog& d = Run(caseUi);

    EXPECT_THAT(Statuses(), ElementsAreArray(c.statuses));
    // errorFlag is set by any failed copy, whatever the answer.
    EXPECT_TRUE(d.errorFlag);
    EXPECT_EQ(d.answerState, c.state);
    int questions = 0;
    for (const auto& m : caseUi.messages()) {
      EXPECT_EQ(m.caption, "Error");
      // Only the question box has YesNoCancel buttons, so counting them counts the questions.
      if (m.buttons == fw::Buttons::YesNoCancel) ++questions;
    }
    EXPECT_EQ(questions, c.questions);
    ASSERT_GE(caseUi.messages().size(), 2u);
    // The first box carries the system's reason for the missing source.
    EXPECT_EQ(caseUi.messages()[0].text, "No such file or directory");
    EXPECT_EQ(caseUi.messages()[0].icon, fw::Icon::Exclamation);
    EXPECT_EQ(caseUi.messages()[1].text, Question("src\\gone1.txt", "dst\\gone1.txt"));
  }
}

TEST_F(LocalCopyDialogTest, SilentRunsShowNoBoxesAndAFileIsNeverCopiedOntoItself) {
  WriteFile(sandbox.Device("src/self.txt"), "whole");
  Record("src\\gone.txt", "dst\\gone.txt", 0);
  // The source and destination are the same path. The record must end Failed, and the file must
  // keep its contents.
  Record("src\\self.txt", "src\\self.txt", 5);

  LocalCopyDialog& d = Run(ui, /*silent=*/true);

  EXPECT_THAT(Statuses(), ElementsAre(kFailed, kFailed));
  EXPECT_TRUE(ui.messages().empty());
  // A silent run acts as if No had been answered: it goes on without boxes.
  EXPECT_EQ(d.answerState, LocalCopyDialog::ErrorAnswer::No);
  EXPECT_EQ(ReadFile(sandbox.Device("src/self.txt")), "whole");
}

TEST_F(LocalCopyDialogTest, ProgressFollowsTheRecordSizesAndEndsAt100) {
  WriteFile(sandbox.Device("src/a.txt"), std::string(300, 'a'));
  WriteFile(sandbox.Device("src/b.txt"), std::string(100, 'b'));
  Record("src\\a.txt", "dst\\a.txt", 300);
  Record("src\\b.txt", "dst\\b.txt", 100);
  std::vector<int> positions;
  // The second argument, 400, is the job total. After a.txt the bar is at 300 * 100 / 400 = 75.
  dialog = std::make_unique<LocalCopyDialog>(job, 400, false, app.settings());
  ui.ScriptDialog("Local Copy", [this, &positions](fw::Dialog& d) {
    // A pen tap between files: the dispatch between records records the bar.
    for (int i = 0; i < 3; ++i)
      ui.QueueEvent(
          [&positions, &d] { positions.push_back(d.GetPos(LocalCopyDialog::kProgressBar)); });
    ui.AdvanceTime(1000);
  });
  dialog->DoModal();
  EXPECT_THAT(positions, ElementsAre(0, 75));
  EXPECT_EQ(dialog->bytesDone, 400);
  // Once all 400 bytes are copied, the bar ends at 100.
  EXPECT_EQ(ui.dialogs().back().controls.at(LocalCopyDialog::kProgressBar).position, 100);
  EXPECT_EQ(ReadFile(sandbox.Device("dst/b.txt")), std::string(100, 'b'));
}

TEST_F(LocalCopyDialogTest, WithLocalTAtOneItWaitsForStartAndCancelCopiesNothing) {
  ASSERT_TRUE(app.settings().WriteInt("Confirmations", "Local_T", 1));
  WriteFile(sandbox.Device("src/a.txt"), "a");
  Record("src\\a.txt", "dst\\a.txt", 1);

  ui.ScriptDialog("Local Copy", [this](fw::Dialog& d) {
    ui.AdvanceTime(5000);  // no automatic start
    // While waiting for Start, the Job Info button can already be used.
    EXPECT_TRUE(d.IsEnabled(LocalCopyDialog::kJobInfo));
    d.UserPress(fw::kIdCancel);
  });
  LocalCopyDialog first(job, 1, false, app.settings());
  EXPECT_EQ(first.DoModal(), fw::kIdCancel);
  // Cancel before Start leaves the record NotProcessed and creates no destination file.
  EXPECT_THAT(Statuses(), ElementsAre(kPending));
  EXPECT_FALSE(fs::exists(sandbox.Device("dst/a.txt")));

  ui.ScriptDialog("Local Copy", [](fw::Dialog& d) {
    // Job Info opens the "Additional  Info" dialog. OK then runs the copy, and the record ends
    // Done.
    d.UserPress(LocalCopyDialog::kJobInfo);
    d.UserPress(fw::kIdOk);
  });
  LocalCopyDialog second(job, 1, false, app.settings());
  EXPECT_EQ(second.DoModal(), fw::kIdOk);
  EXPECT_THAT(Statuses(), ElementsAre(kDone));
  EXPECT_EQ(ui.dialogs()[1].caption, "Additional  Info");
}

}  // namespace
}  // namespace tallow::test
