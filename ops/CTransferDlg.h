#pragma once
// The Transfer window: runs the uploads and downloads of a job file, one
// record after the other, with FileTransfer; writes each record's outcome
// into its status, removes the sources of a cut, and shows two progress bars
// (the current file, the whole job), the bytes moved each way, a small
// direction animation and an estimate of the time left.
//
// It waits for "Start" unless it starts by itself 3 s after opening (the
// caller's autoStart, or "Confirmations"/"Ftp_T" at 0); "Job Info..." stops
// that automatic start. Cancel before the run closes it; during the run it
// asks "User Break. Cancel the transaction?" and on Yes requests the
// application's one cancel token, which ends the running transfer and the
// walk (the main frame's Stop does the same).
#include <cstdint>

#include "ftp/FtpSession.h"
#include "ftp/TransferProgress.h"
#include "fw/Dialog.h"
#include "model/TransactionFile.h"
#include "ops/TransferEstimate.h"

namespace tallow {

class CTransferDlg : public fw::Dialog {
 public:
  // Controls.
  static constexpr int kFileBar = 1501;
  static constexpr int kFileBox = 1502;
  static constexpr int kTotalBar = 1503;
  static constexpr int kDownloadText = 1504;
  static constexpr int kUploadText = 1505;
  static constexpr int kModeLabel = 1506;
  static constexpr int kJobInfo = 1507;
  static constexpr int kEstimateText = 1508;
  static constexpr int kStart = fw::kIdOk;
  // The five animation frames, one picture control each, shown one at a time.
  static constexpr int kFirstFrameIcon = 174;
  static constexpr int kLastFrameIcon = 178;

  static constexpr int kAutoStartTimer = 1;
  static constexpr int kAutoStartMs = 3000;

  // `jobFile` stays open while the window runs; `clock` gives whole seconds.
  CTransferDlg(FtpSession& session, TransactionFile& jobFile, bool recoveryMode, bool autoStart,
               TransferEstimate::Clock clock = TransferEstimate::SteadySeconds);

  // The job run over the job file (once; later calls do nothing).
  void Run();
  // Puts the counters on the bars and texts; see the window's refresh rules.
  void UpdateProgress(bool forceTexts, bool suppressEstimate);

  // What the transfers count into (owned here; FileTransfer counts blocks).
  TransferProgress progress;

  bool running = false;
  bool cancelRequested = false;
  // At least one record ended with an error or a warning.
  bool errorFlag = false;
  int direction = 0;  // 1 while an upload runs, 0 while a download runs
  int64_t currentFileSize = 0;

  const TransferEstimate& estimate() const { return estimate_; }
  // The animation picture shown now (kFirstFrameIcon..kLastFrameIcon), 0 before any.
  int shownFrameIcon() const;

 protected:
  void OnInitDialog() override;
  void OnButton(int id) override;
  void OnOK() override { Run(); }
  void OnCancel() override;
  void OnTimer(int timerId) override;

 private:
  bool Cancelled() const;
  RecordStatus TransferRecord(const JobRecord& record, class FileTransfer& transfer);
  void Animate();
  void ResetCounters();

  FtpSession& session_;
  TransactionFile& jobFile_;
  bool recoveryMode_;
  bool autoStart_;
  TransferEstimate estimate_;
  int64_t estimateShownAt_ = 0;
};

// Runs the Transfer window modally over the job file; autoStart is also set
// when "Confirmations"/"Ftp_T" is 0. True when a record ended with an error
// or a warning.
bool ShowTransferWindow(FtpSession& session, TransactionFile& jobFile, bool recoveryMode,
                        bool autoStart);

}  // namespace tallow
