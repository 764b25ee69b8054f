#pragma once
// "Local Copy": runs the pending local copy records (0x11) of the job file,
// file by file, with a progress bar over the job's local bytes. Each record's
// status is written in place: 1 while it copies, then 2 (done), 3 (a move
// whose source could not be removed), 4 (failed) or 5 (destination newer).
//
// With "Confirmations"/"Local_T" at 0 (the default) the copy starts by itself
// one second after the dialog opens; otherwise it waits for "Start", and
// "Job Info..." shows what is to be done. Cancel before the run closes the
// dialog; during it, the run stops after the current file.
#include <cstdint>

#include "app/Settings.h"
#include "fw/Dialog.h"
#include "model/TransactionFile.h"

namespace tallow {

class LocalCopyDialog : public fw::Dialog {
 public:
  static constexpr int kCurrentFile = 1401;
  static constexpr int kProgressBar = 1402;
  static constexpr int kJobInfo = 1403;
  static constexpr int kStartTimer = 1;
  static constexpr int kStartDelayMs = 1000;

  // The answers of the copy-error question ("Do you want to see this message
  // for other files?").
  enum class ErrorAnswer { Yes, No, Cancel };

  // `jobFile` stays open while the dialog runs.
  LocalCopyDialog(TransactionFile& jobFile, int64_t localCopyTotal, bool runSilently,
                  const Settings& settings);

  bool errorFlag = false;   // a copy failed or gave a warning
  bool cancelFlag = false;  // the user pressed Cancel during the run
  int64_t bytesDone = 0;
  ErrorAnswer answerState = ErrorAnswer::Yes;

 protected:
  void OnInitDialog() override;
  void OnButton(int id) override;
  void OnOK() override;
  void OnCancel() override;
  void OnTimer(int timerId) override;

 private:
  void RunCopies();
  void CopyRecord(const JobRecord& record);
  void AskAboutFailure(const JobRecord& record);
  void GiveMessagesATurn();

  TransactionFile& jobFile_;
  int64_t localCopyTotal_;
  bool runSilently_;
  const Settings& settings_;
  bool running_ = false;
};

}  // namespace tallow
