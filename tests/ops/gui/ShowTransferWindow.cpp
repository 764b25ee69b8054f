// ops_transfer_show: runs a real job in the Transfer window on the wx backend,
// so that show_transfer.sh can shoot it mid-job as a person would see it.
// The job uploads the device file "up.bin" to the server and then downloads
// the server file "/big.bin" into the device; the window starts by itself.
//
//   ops_transfer_show PORT USER PASSWORD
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

namespace tallow {
namespace {

class ShowTransfer : public fw::Application {
 public:
  ShowTransfer(int port, std::string user, std::string password)
      : port_(port), user_(std::move(user)), password_(std::move(password)) {}

  bool OnInit() override {
    start_ = std::make_unique<fw::Timer>([this] { fw::backend().PostQuit(Run()); });
    start_->Start(10, true);
    return true;
  }

 private:
  int Run() {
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

  int port_;
  std::string user_;
  std::string password_;
  std::unique_ptr<fw::Timer> start_;
};

}  // namespace
}  // namespace tallow

int main(int argc, char** argv) {
  if (argc < 4) {
    std::fprintf(stderr, "usage: %s PORT USER PASSWORD\n", argv[0]);
    return 2;
  }
  tallow::ShowTransfer show(std::atoi(argv[1]), argv[2], argv[3]);
  return fw::wx::RunApplication(show, 1, argv);
}
