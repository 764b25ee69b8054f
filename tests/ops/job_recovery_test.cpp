// "Try To Recover..." against a real server: a paste is killed (SIGKILL) in
// the middle of a large transfer in a child process, as a crash or a power
// cut would end it; the parent then finds the job file's broken record and
// the recovery run finishes every file byte-identical.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <random>
#include <thread>

#include "fw/ScopedBackend.h"
#include "ops/CTransferDlg.h"
#include "ops/JobEngine.h"
#include "ops/JobRecovery.h"
#include "tests/ftp/RealServerFixture.h"

namespace tallow::test {
namespace {

namespace fs = std::filesystem;
using namespace std::chrono_literals;

constexpr int64_t kLargeSize = 24 << 20;

std::string Bytes(std::size_t size, unsigned seed) {
  std::mt19937 random(seed);
  std::string bytes(size, '\0');
  for (char& c : bytes) c = static_cast<char>(random());
  return bytes;
}

int64_t SizeOf(const std::string& path) {
  struct stat info {};
  return ::stat(path.c_str(), &info) == 0 ? static_cast<int64_t>(info.st_size) : -1;
}

struct CrashCase {
  const char* name;
  const char* from;   // the clipboard's folder of "small.bin" and "large.bin"
  ItemKind fileKind;  // kFtpFile: a download, kLocalFile: an upload
  const char* destination;
  Side side;
};

class JobRecoveryTest : public RealServerBase, public ::testing::WithParamInterface<CrashCase> {
 protected:
  void SetUp() override {
    StartServer(RealFtpServer::Preferred());
    if (!server) return;
    small = Bytes(100'000, 1);
    large = Bytes(kLargeSize, 2);
    fs::create_directories(Served("pub"));
    fs::create_directories(sandbox.Device("src"));
    for (const char* name : {"small.bin", "large.bin"}) {
      WriteFile(Served(std::string("pub/") + name), name[0] == 's' ? small : large);
      WriteFile(sandbox.Device(std::string("src/") + name), name[0] == 's' ? small : large);
    }
    fs::create_directories(Served("in"));
    fs::create_directories(sandbox.Device("dst"));
  }

  // Where the case's files land: POSIX paths.
  std::string Landed(const CrashCase& c, const std::string& name) const {
    return c.side == Side::Local ? sandbox.Device("dst/" + name) : Served("in/" + name);
  }

  // The child: logs in and pastes both files; its Transfer window is slowed
  // to a few milliseconds a block so that the parent can stop it midway.
  [[noreturn]] void PasteInChild(const CrashCase& c) {
    fw::headless::HeadlessBackend childUi;
    fw::SetBackend(&childUi);
    CBrindleApp childApp{folder / "child.ini"};
    FtpSession childSession{childApp};
    if (!childSession.LogIn("127.0.0.1", server->port(), RealFtpServer::kUser,
                            RealFtpServer::kPassword))
      ::_exit(3);
    childApp.loggedIn = true;
    childUi.ScriptDialog("", [](fw::Dialog& d) {
      auto& window = static_cast<CTransferDlg&>(d);
      window.progress.refreshInterval = 0ms;
      auto shown = window.progress.onRefresh;
      window.progress.onRefresh = [shown] {
        if (shown) shown();
        std::this_thread::sleep_for(3ms);
      };
      d.UserPress(CTransferDlg::kStart);
    });
    Clipboard clipboard;
    const bool download = c.fileKind == kFtpFile;
    for (const char* name : {"small.bin", "large.bin"})
      clipboard.add(name, std::string(c.from) + (download ? "/" : "\\") + name, c.fileKind);
    JobEngine engine(childSession, clipboard);
    engine.paste(c.destination, c.side);
    ::_exit(0);  // the parent counts this as a failure: the paste was not stopped
  }

  std::string small, large;
};

TEST_P(JobRecoveryTest, KilledPasteIsFinishedByTheRecoveryRun) {
  const CrashCase& c = GetParam();
  server->HandRootToServerUser();
  const std::string largeLanded = Landed(c, "large.bin");

  const pid_t child = ::fork();
  ASSERT_GE(child, 0);
  if (child == 0) PasteInChild(c);
  // Stop the child as soon as the large file is partly there; the deadline
  // only guards against a child that hangs.
  const auto deadline = std::chrono::steady_clock::now() + 60s;
  int status = 0;
  bool exited = false;
  while (std::chrono::steady_clock::now() < deadline) {
    const int64_t size = SizeOf(largeLanded);
    if (size >= (1 << 20) && size < kLargeSize) break;
    if (::waitpid(child, &status, WNOHANG) == child) {
      exited = true;
      break;
    }
    std::this_thread::sleep_for(1ms);
  }
  if (!exited) {
    ::kill(child, SIGKILL);
    ::waitpid(child, &status, 0);
  }
  ASSERT_FALSE(exited) << "the paste ended by itself, status " << status;
  ASSERT_TRUE(WIFSIGNALED(status));
  const int64_t partial = SizeOf(largeLanded);
  ASSERT_GT(partial, 0);
  ASSERT_LT(partial, kLargeSize);
  EXPECT_TRUE(TransactionFile::jobFileHasErrors()) << "the record in flight stays broken";

  // The next run: logged in, "Try To Recover..." with "Start" pressed.
  ASSERT_TRUE(
      session.LogIn("127.0.0.1", server->port(), RealFtpServer::kUser, RealFtpServer::kPassword))
      << session.lastMessage;
  app.loggedIn = true;
  app.recoveryAvailable = true;
  bool recoveryMode = false;
  ui.ScriptDialog("", [&recoveryMode](fw::Dialog& d) {
    recoveryMode = d.GetText(CTransferDlg::kModeLabel) == "Copy if newer!";
    d.UserPress(CTransferDlg::kStart);
  });
  ASSERT_TRUE(recoverLastJob(session));
  EXPECT_TRUE(recoveryMode);
  EXPECT_TRUE(ReadFile(Landed(c, "small.bin")) == small);
  EXPECT_TRUE(ReadFile(largeLanded) == large) << "size " << SizeOf(largeLanded);
  EXPECT_FALSE(app.recoveryAvailable);
  EXPECT_FALSE(TransactionFile::jobFileHasErrors());
}

INSTANTIATE_TEST_SUITE_P(Crash, JobRecoveryTest,
                         ::testing::Values(CrashCase{"Download", "/pub", kFtpFile, "dst",
                                                     Side::Local},
                                           CrashCase{"Upload", "src", kLocalFile, "in", Side::Ftp}),
                         [](const auto& param) { return std::string(param.param.name); });

// Without a log-in every transfer would fail and the job's statuses would be
// overwritten: the run is refused and the job file stays as it was.
TEST(JobRecoveryRefusal, NotLoggedInIsRefusedAndTheJobFileKept) {
  Sandbox sandbox;
  TempFolder folder;
  fw::headless::HeadlessBackend ui;
  fw::ScopedBackend backend(ui);
  CBrindleApp app{folder / "settings.ini"};
  FtpSession session{app};
  {
    TransactionFile job;
    ASSERT_TRUE(job.openJobFile(true, true));
    ASSERT_TRUE(job.writeHeader({"l", "l", "l", 0}));
    ASSERT_TRUE(job.writeRecord(RecordKind::Download, "/pub/a", "dst\\a", 5, 0));
    ASSERT_TRUE(job.setStatus(RecordStatus::Broken));
  }
  app.recoveryAvailable = true;
  EXPECT_FALSE(recoverLastJob(session));
  ASSERT_EQ(ui.messages().size(), 1u);
  EXPECT_EQ(ui.messages()[0].text, "Not logged in FTP site!");
  EXPECT_TRUE(TransactionFile::jobFileHasErrors());
  EXPECT_TRUE(app.recoveryAvailable);
}

}  // namespace
}  // namespace tallow::test
