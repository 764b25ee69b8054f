// ops_transfer_show: runs a real job in the Transfer window on the wx backend,
// so that show_transfer.sh can shoot it mid-job as a person would see it.
// The job uploads the device file "up.bin" to the server and then downloads
// the server file "/big.bin" into the device; the window starts by itself.
// With "--prompt" or "--local-copy" it shows the overwrite prompt or the
// "Local Copy" dialog (waiting for Start) instead, until it is closed.
//
//   ops_transfer_show PORT USER PASSWORD
//   ops_transfer_show --prompt | --local-copy
//
// The device and data folders are those of the environment.
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>

#include "app/CBrindleApp.h"
#include "ftp/FtpSession.h"
#include "fw/Backend.h"
#include "fw/Timer.h"
#include "fw/wx/RunApplication.h"
#include "model/TransactionFile.h"
#include "ops/CTransferDlg.h"
#include "ops/LocalCopyDialog.h"
#include "ops/OverwritePrompt.h"

namespace tallow {
namespace {

class ShowTransfer : public fw::Application {
 public:
  ShowTransfer(int port, std::string user, std::string password)
      : port_(port), user_(std::move(user)), password_(std::move(password)) {}
  explicit ShowTransfer(std::string dialog) : dialog_(std::move(dialog)) {}

  bool OnInit() override {
    start_ = std::make_unique<fw::Timer>([this] { fw::backend().PostQuit(Run()); });
    start_->Start(10, true);
    return true;
  }

 private:
  int Run() {
    if (dialog_ == "--prompt") {
      OverwritePrompt prompt("Local File:", "Documents\\Reports\\2024\\quarterly figures.txt");
      prompt.DoModal();
      return 0;
    }
    if (dialog_ == "--local-copy") return ShowLocalCopy();
    CBrindleApp app;
    FtpSession session(app);
    if (!session.LogIn("127.0.0.1", port_, user_, password_)) {
      std::fprintf(stderr, "log-in failed: %s\n", session.lastMessage.c_str());
      return 3;
    }
    TransactionFile job;
    if (!job.openJobFile(true, true) || !job.writeHeader({"l", "l", "l", 0})) return 4;
    // Records and totals as the copy engine's preparation leaves them.
    session.uploadTotal = session.FileSize("up.bin", false);
    session.downloadTotal = session.FileSize("/big.bin", true);
    job.writeRecord(RecordKind::Upload, "/up.bin", "up.bin", session.uploadTotal, 0);
    job.writeRecord(RecordKind::Download, "/big.bin", "big.bin", session.downloadTotal, 0);
    const bool errors = ShowTransferWindow(session, job, false, /*autoStart=*/true);
    session.LogOut();
    return errors ? 5 : 0;
  }

  int ShowLocalCopy() {
    CBrindleApp app;
    app.settings().WriteInt("Confirmations", "Local_T", 1);  // waits for Start
    TransactionFile job;
    if (!job.openJobFile(true, true) || !job.writeHeader({"l", "l", "l", 0})) return 4;
    job.writeRecord(RecordKind::LocalCopy, "up.bin", "copy.bin", 0, 0);
    LocalCopyDialog dialog(job, 0, false, app.settings());
    dialog.DoModal();
    return 0;
  }

  std::string dialog_;
  int port_ = 0;
  std::string user_;
  std::string password_;
  std::unique_ptr<fw::Timer> start_;
};

}  // namespace
}  // namespace tallow

int main(int argc, char** argv) {
  if (argc == 2) {
    tallow::ShowTransfer show(argv[1]);
    return fw::wx::RunApplication(show, 1, argv);
  }
  if (argc < 4) {
    std::fprintf(stderr, "usage: %s PORT USER PASSWORD\n", argv[0]);
    return 2;
  }
  tallow::ShowTransfer show(std::atoi(argv[1]), argv[2], argv[3]);
  return fw::wx::RunApplication(show, 1, argv);
}
