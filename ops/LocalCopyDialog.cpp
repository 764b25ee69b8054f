/*
 * Runs a job file's LocalCopy records in a dialog with a current-file field, a progress bar, and
 * Job Info, Start and Cancel buttons. Start, or a one-shot timer when the Local_T confirmation
 * setting reads 0, calls RunCopies. RunCopies walks every record, copies each pending local copy,
 * writes its status and advances the bar by the record's size, and the dialog then closes with
 * kIdOk. Messages are pumped between records, so Cancel during a run only sets cancelFlag, which
 * ends the loop after the current file. errorFlag and answerState carry the outcome and the
 * error-prompt choice from record to record.
 */
#include "ops/LocalCopyDialog.h"

#include "app/StringTable.h"
#include "fw/Backend.h"
#include "ops/JobInfoDialog.h"
#include "ops/LocalFileCopy.h"
#include "platform/FileOps.h"
#include "platform/LastError.h"

namespace tallow {
namespace {

fw::DialogTemplate CopyTemplate() {
  return {LoadResString(IDS_LOCAL_COPY),
          {
              fw::Label(LoadResString(IDS_CURRENT_FILE)),
              fw::Edit(LocalCopyDialog::kCurrentFile).ReadOnly().Width(360),
              fw::Progress(LocalCopyDialog::kProgressBar),
              fw::Button(LocalCopyDialog::kJobInfo, LoadResString(IDS_JOB_INFO)),
              fw::DefaultButton(fw::kIdOk, LoadResString(IDS_START)),
              fw::Button(fw::kIdCancel, LoadResString(IDS_CANCEL)),
          }};
}

}  // namespace

LocalCopyDialog::LocalCopyDialog(TransactionFile& jobFile, int64_t localCopyTotal, bool runSilently,
                                 const Settings& settings)
    : Dialog(CopyTemplate()),
      jobFile_(jobFile),
      localCopyTotal_(localCopyTotal),
      runSilently_(runSilently),
      settings_(settings) {}

void LocalCopyDialog::OnInitDialog() {
  SetRange(kProgressBar, 0, 100);
  SetPos(kProgressBar, 0);
  SetFocus(fw::kIdOk);
  // With this confirmation turned off the copy starts by itself, and Job Info is disabled so it
  // cannot be opened first.
  if (settings_.ReadInt("Confirmations", "Local_T") == 0) {
    Enable(kJobInfo, false);
    StartTimer(kStartTimer, kStartDelayMs, /*oneShot=*/true);
  }
}

void LocalCopyDialog::OnTimer(int timerId) {
  // A timer tick that arrives through the message pump during a run must not start a nested run.
  if (timerId != kStartTimer || running_) return;
  StopTimer(kStartTimer);
  RunCopies();
  EndDialog(fw::kIdOk);
}

void LocalCopyDialog::OnOK() {
  // Start can also be pressed through the pump during a run; the guard prevents a second, nested
  // run.
  if (running_) return;
  StopTimer(kStartTimer);
  RunCopies();
  EndDialog(fw::kIdOk);
}

void LocalCopyDialog::OnButton(int id) {
  // Buttons other than Job Info go to the base handling.
  if (id != kJobInfo) return Dialog::OnButton(id);
  if (running_) return;
  StopTimer(kStartTimer);
  JobInfoDialog info(jobFile_);
  info.DoModal();
}

void LocalCopyDialog::OnCancel() {
  if (running_) {
    cancelFlag = true;  // the run stops after the current file
    return;
  }
  StopTimer(kStartTimer);
  EndDialog(fw::kIdCancel);  // nothing copied
}

void LocalCopyDialog::GiveMessagesATurn() {
  // Cancel is pressed through the pump; a quit request stays pending for the
  // main loop while the run goes on.
  fw::backend().DispatchPending();
}

void LocalCopyDialog::RunCopies() {
  running_ = true;
  errorFlag = cancelFlag = false;
  bytesDone = 0;
  // Yes means failures are asked about; each run starts asking again.
  answerState = ErrorAnswer::Yes;
  if (jobFile_.rewind()) {
    while (auto record = jobFile_.readRecord()) {
      GiveMessagesATurn();
      // The field is set before the skip checks, so it also shows records that are passed over.
      SetText(kCurrentFile, record->firstPath);
      if (record->has(kScheme) || record->status == RecordStatus::Skipped) continue;
      if (record->kind != RecordKind::LocalCopy) continue;
      CopyRecord(*record);
      if (cancelFlag || answerState == ErrorAnswer::Cancel) break;
    }
  }
  // The bar is filled even when the run was cancelled.
  SetPos(kProgressBar, 100);
  running_ = false;
}

void LocalCopyDialog::CopyRecord(const JobRecord& record) {
  jobFile_.setStatus(RecordStatus::Broken);  // stays so when the run is interrupted
  const LocalCopyResult result =
      CopyOneLocalFile(record.firstPath, record.secondPath, record.has(kOnlyIfNewer));
  RecordStatus status = RecordStatus::Done;
  if (result == LocalCopyResult::DestinationNewer) status = RecordStatus::DestinationNewer;
  if (result == LocalCopyResult::Failed) {
    status = RecordStatus::Failed;
    AskAboutFailure(record);
  }
  // A newer destination also counts as an error, so the report is offered.
  if (status != RecordStatus::Done) errorFlag = true;
  // The source is deleted only after a real copy that was not cancelled. If that deletion fails,
  // the record becomes DoneSourceKept.
  if (record.has(kRemoveSource) && result == LocalCopyResult::Copied && !cancelFlag &&
      !platform::DeleteFile(record.firstPath)) {
    status = RecordStatus::DoneSourceKept;
    errorFlag = true;
  }
  jobFile_.setStatus(status);

  // record.size is the value computeTotals wrote. For example, with a total of 2000 and 500 bytes
  // done, the bar shows 25.
  bytesDone += static_cast<int64_t>(record.size);
  // A zero total, e.g. all sizes unknown, would divide by zero, so the bar stays put until the
  // final 100.
  if (localCopyTotal_ != 0) {
    SetPos(kProgressBar,
           static_cast<int>(std::min<int64_t>(bytesDone * 100 / localCopyTotal_, 100)));
  }
}

void LocalCopyDialog::AskAboutFailure(const JobRecord& record) {
  // Once the answer is No, or when running silently, every later failure is recorded without a
  // prompt.
  if (runSilently_ || answerState != ErrorAnswer::Yes) {
    answerState = ErrorAnswer::No;
    return;
  }
  const std::string caption = LoadResString(IDS_ERROR);
  const std::string reason = platform::LastErrorText();
  if (!reason.empty()) fw::ShowMessage(reason, caption, fw::Icon::Exclamation);
  const std::string question = LoadResString(IDS_CAN_NOT_COPY_FILE) + " " + record.firstPath +
                               LoadResString(IDS_ARROW) + record.secondPath +
                               LoadResString(IDS_DO_YOU_WANT_TO_SEE_THIS_MESSAGE_FOR);
  switch (fw::ShowMessage(question, caption, fw::Icon::None, fw::Buttons::YesNoCancel)) {
    case fw::Answer::Yes:
      answerState = ErrorAnswer::Yes;
      break;
    case fw::Answer::No:
      answerState = ErrorAnswer::No;
      break;
    // Any other answer, including closing the box, stops RunCopies after this record.
    default:
      answerState = ErrorAnswer::Cancel;
      break;
  }
}

}  // namespace tallow
