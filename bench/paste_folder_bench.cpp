// A paste of a folder of 1,000 files of 4 KiB, down and up, on loopback
// against vsftpd (pyftpdlib when not root) in active mode, beside lftp's
// `mirror` (one connection) moving the same folder against the same server in
// the same run. Each run logs in, pastes the folder and logs out, as one lftp
// command does. tallow-run, the program, runs a recorded transaction of the
// same copy in the same run, process start and all, as lftp's does. Put TMPDIR on tmpfs (/dev/shm) so that the disk does not
// decide the result; bench/paste_compare.sh does that, runs the repetitions
// and prints medians and ratios.
//
// After the timed runs one more paste each way goes through a counting relay
// on the control connection, and the commands Tallow sent per file are
// printed (the transcript, not the timing).
//
// TALLOW_BENCH_FILES sets the number of files (default 1000).
#include <arpa/inet.h>
#include <benchmark/benchmark.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <atomic>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "app/CBrindleApp.h"
#include "ftp/FtpSession.h"
#include "fw/ScopedBackend.h"
#include "fw/headless/HeadlessBackend.h"
#include "model/Clipboard.h"
#include "ops/CTransferDlg.h"
#include "ops/JobEngine.h"
#include "tests/support/RealFtpServer.h"
#include "tests/support/TempFolder.h"
#include "transactions/TransactionCommands.h"
#include "transactions/TransactionRun.h"

namespace {

namespace fs = std::filesystem;
using tallow::test::RealFtpServer;

int FileCount() {
  const char* files = std::getenv("TALLOW_BENCH_FILES");
  return files != nullptr ? std::atoi(files) : 1000;
}

void MakeFolder(const std::string& posixFolder, int files) {
  fs::create_directories(posixFolder);
  const std::string bytes(4096, 'x');
  for (int i = 0; i < files; ++i)
    tallow::test::WriteFile(posixFolder + "/f" + std::to_string(i) + ".dat", bytes);
}

int CountFiles(const std::string& posixFolder) {
  std::error_code error;
  int count = 0;
  for (const auto& entry : fs::directory_iterator(posixFolder, error))
    count += entry.is_regular_file();
  return count;
}

// The server with the folder "pubdir" in its root and the device folder
// "updir", for the whole run.
struct Stage {
  tallow::test::Sandbox sandbox;
  std::unique_ptr<RealFtpServer> server;
  std::string why;
  int files = FileCount();

  Stage() {
    RealFtpServer::Kind kind = RealFtpServer::Preferred();
    why = RealFtpServer::Unavailable(kind);
    if (!why.empty()) return;
    server = std::make_unique<RealFtpServer>(kind);
    MakeFolder(server->root() + "/pubdir", files);
    server->HandRootToServerUser();
    MakeFolder(sandbox.Device("updir"), files);
  }
  std::string Lftp(const std::string& command) const {
    return std::string("lftp -u ") + RealFtpServer::kUser + "," + RealFtpServer::kPassword +
           " -p " + std::to_string(server->port()) +
           " -e 'set ftp:passive-mode off; set ftp:ssl-allow no; set "
           "mirror:parallel-transfer-count 1; " +
           command + "; bye' 127.0.0.1 >/dev/null";
  }
};

Stage* ReadyStage(benchmark::State& state) {
  static Stage stage;
  if (!stage.server) {
    state.SkipWithError(stage.why.c_str());
    return nullptr;
  }
  return &stage;
}

// Log-in, one paste of the clipboard entry onto the destination, log-out.
std::string TallowPastes(int port, const std::string& name, const std::string& path,
                         tallow::ItemKind kind, const std::string& destination, tallow::Side side) {
  tallow::test::TempFolder folder;
  tallow::CBrindleApp app(folder / "settings.ini");
  fw::headless::HeadlessBackend ui;
  fw::ScopedBackend use(ui);
  ui.ScriptDialog("", [](fw::Dialog& d) { d.UserPress(tallow::CTransferDlg::kStart); });
  ui.ScriptAnswers({fw::Answer::No});  // no report
  tallow::FtpSession session(app);
  if (!session.LogIn("127.0.0.1", port, RealFtpServer::kUser, RealFtpServer::kPassword))
    return session.lastMessage;
  tallow::Clipboard clipboard;
  clipboard.add(name, path, kind);
  tallow::JobEngine engine(session, clipboard);
  const bool pasted = engine.paste(destination, side);
  session.LogOut();
  if (!pasted) return "the paste was refused";
  return engine.transferErrors ? "a transfer failed" : "";
}

std::string Run(const std::string& command) {
  return std::system(command.c_str()) == 0 ? "" : "command failed: " + command;
}

// Records a transaction on the device file `plan` (e.g. "\\down.ftx") that
// copies the clipboard entry onto the destination, for tallow-run.
class NoLogIn : public tallow::SessionLogIn {
 public:
  tallow::FtpAccount& currentAccount() override { return account; }
  tallow::LogInOutcome LogIn(const tallow::LogInRequest&) override {
    return tallow::LogInOutcome::Failed;
  }
  const std::string& LastMessage() const override { return message; }
  tallow::FtpAccount account;
  std::string message;
};

std::string RecordPlan(int port, const std::string& plan, const std::string& name,
                       const std::string& path, tallow::ItemKind kind,
                       const std::string& destination, tallow::Side side) {
  tallow::test::TempFolder folder;
  tallow::CBrindleApp app(folder / "settings.ini");
  fw::headless::HeadlessBackend ui;
  fw::ScopedBackend use(ui);
  tallow::FtpSession session(app);
  tallow::Clipboard clipboard;
  tallow::JobEngine engine(session, clipboard);
  tallow::TransactionCommands transaction;
  NoLogIn recorder;
  recorder.account = {"127.0.0.1:" + std::to_string(port), RealFtpServer::kUser,
                      RealFtpServer::kPassword};
  tallow::TransactionRunner runner(session, recorder, engine, clipboard, transaction);
  ui.ScriptFileChoice(plan);
  if (!transaction.newTransaction(recorder.account)) return "cannot create " + plan;
  ui.ScriptDialog("Append Transaction", [](fw::Dialog& d) { d.UserPress(fw::kIdOk); });
  clipboard.add(name, path, kind);
  if (!runner.appendTransaction(destination, side, false)) return "cannot record " + plan;
  return "";
}

// tallow-run (beside this program in the build's bin folder) on a device file,
// from the device root; its messages are kept in `log`.
std::string TallowRuns(const std::string& deviceRoot, const std::string& plan,
                       const std::string& log) {
  const fs::path program = fs::read_symlink("/proc/self/exe").parent_path() / "tallow-run";
  return Run("cd '" + deviceRoot + "' && '" + program.string() + "' -q " + plan + " >'" + log +
             "' 2>&1 </dev/null");
}

// Runs `paste` once per iteration after `clear` (not timed); `result` must
// then hold every file.
template <typename Clear, typename Paste>
void Measure(benchmark::State& state, Stage& stage, const std::string& result, Clear clear,
             Paste paste) {
  for (auto _ : state) {
    state.PauseTiming();
    clear();
    state.ResumeTiming();
    std::string error = paste();
    if (!error.empty()) return state.SkipWithError(error.c_str());
    state.PauseTiming();
    const bool complete = CountFiles(result) == stage.files;
    state.ResumeTiming();
    if (!complete) return state.SkipWithError("files are missing after the paste");
  }
  state.SetItemsProcessed(state.iterations() * stage.files);
  state.SetLabel(RealFtpServer::Name(stage.server->kind()));
}

void BM_DownTallow(benchmark::State& state) {
  Stage* s = ReadyStage(state);
  if (s == nullptr) return;
  const std::string local = s->sandbox.Device("down_tallow");
  Measure(
      state, *s, local + "/pubdir",
      [&] {
        fs::remove_all(local);
        fs::create_directories(local);
      },
      [&] {
        return TallowPastes(s->server->port(), "pubdir", "/pubdir", tallow::kFtpFolder,
                            "down_tallow", tallow::Side::Local);
      });
}
void BM_DownLftp(benchmark::State& state) {
  Stage* s = ReadyStage(state);
  if (s == nullptr) return;
  const std::string local = s->sandbox.Device("down_lftp");
  Measure(
      state, *s, local, [&] { fs::remove_all(local); },
      [&] { return Run(s->Lftp("mirror /pubdir " + local)); });
}
void BM_UpTallow(benchmark::State& state) {
  Stage* s = ReadyStage(state);
  if (s == nullptr) return;
  const std::string remote = s->server->root() + "/updir";
  Measure(
      state, *s, remote, [&] { fs::remove_all(remote); },
      [&] {
        return TallowPastes(s->server->port(), "updir", "updir", tallow::kLocalFolder, "",
                            tallow::Side::Ftp);
      });
}
void BM_UpLftp(benchmark::State& state) {
  Stage* s = ReadyStage(state);
  if (s == nullptr) return;
  const std::string remote = s->server->root() + "/up_lftp";
  Measure(
      state, *s, remote, [&] { fs::remove_all(remote); },
      [&] { return Run(s->Lftp("mirror -R " + s->sandbox.Device("updir") + " /up_lftp")); });
}

// The recorded plans, made once per run.
Stage* ReadyPlans(benchmark::State& state) {
  Stage* s = ReadyStage(state);
  if (s == nullptr) return nullptr;
  static const std::string error = [s] {
    fs::create_directories(s->sandbox.Device("down_run"));
    std::string failed = RecordPlan(s->server->port(), "\\down.ftx", "pubdir", "/pubdir",
                                    tallow::kFtpFolder, "down_run", tallow::Side::Local);
    if (failed.empty()) {
      failed = RecordPlan(s->server->port(), "\\up.ftx", "updir", "updir", tallow::kLocalFolder,
                          "", tallow::Side::Ftp);
    }
    return failed;
  }();
  if (!error.empty()) {
    state.SkipWithError(error.c_str());
    return nullptr;
  }
  return s;
}

void BM_DownTallowRun(benchmark::State& state) {
  Stage* s = ReadyPlans(state);
  if (s == nullptr) return;
  const std::string local = s->sandbox.Device("down_run");
  Measure(
      state, *s, local + "/pubdir",
      [&] {
        fs::remove_all(local);
        fs::create_directories(local);
      },
      [&] { return TallowRuns(s->sandbox.deviceRoot(), "down.ftx", local + ".log"); });
}
void BM_UpTallowRun(benchmark::State& state) {
  Stage* s = ReadyPlans(state);
  if (s == nullptr) return;
  const std::string remote = s->server->root() + "/updir";
  Measure(
      state, *s, remote, [&] { fs::remove_all(remote); },
      [&] {
        return TallowRuns(s->sandbox.deviceRoot(), "up.ftx", s->sandbox.Device("up_run.log"));
      });
}

BENCHMARK(BM_DownTallow)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(1);
BENCHMARK(BM_DownLftp)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(1);
BENCHMARK(BM_UpTallow)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(1);
BENCHMARK(BM_UpLftp)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(1);
BENCHMARK(BM_DownTallowRun)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(1);
BENCHMARK(BM_UpTallowRun)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(1);

// --- The transcript ------------------------------------------------------------

// A relay on 127.0.0.1 between the client and the server's control port that
// keeps the verb of every command line the client sends. Data connections
// (active mode: the server connects to the client) do not pass through it.
class CountingRelay {
 public:
  explicit CountingRelay(int serverPort) : serverPort_(serverPort) {
    listener_ = ::socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    ::bind(listener_, reinterpret_cast<sockaddr*>(&address), sizeof address);
    ::listen(listener_, 4);
    socklen_t length = sizeof address;
    ::getsockname(listener_, reinterpret_cast<sockaddr*>(&address), &length);
    port_ = ntohs(address.sin_port);
    thread_ = std::thread([this] { Serve(); });
  }
  ~CountingRelay() {
    stop_ = true;
    thread_.join();
    ::close(listener_);
  }
  int port() const { return port_; }
  std::map<std::string, int> Verbs() {
    std::lock_guard<std::mutex> lock(mutex_);
    return verbs_;
  }

 private:
  void Serve() {
    while (!stop_) {
      pollfd waiting{listener_, POLLIN, 0};
      if (::poll(&waiting, 1, 100) <= 0) continue;
      const int client = ::accept(listener_, nullptr, nullptr);
      const int server = ::socket(AF_INET, SOCK_STREAM, 0);
      sockaddr_in address{};
      address.sin_family = AF_INET;
      address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
      address.sin_port = htons(static_cast<uint16_t>(serverPort_));
      if (::connect(server, reinterpret_cast<sockaddr*>(&address), sizeof address) == 0)
        Pump(client, server);
      ::close(client);
      ::close(server);
    }
  }
  void Pump(int client, int server) {
    std::string line;
    char buffer[65536];
    while (!stop_) {
      pollfd ends[2] = {{client, POLLIN, 0}, {server, POLLIN, 0}};
      if (::poll(ends, 2, 100) <= 0) continue;
      for (int i = 0; i < 2; ++i) {
        if ((ends[i].revents & (POLLIN | POLLHUP | POLLERR)) == 0) continue;
        const ssize_t count = ::read(ends[i].fd, buffer, sizeof buffer);
        if (count <= 0) return;
        if (::write(ends[1 - i].fd, buffer, static_cast<size_t>(count)) != count) return;
        if (i == 0) Count(line, std::string_view(buffer, static_cast<size_t>(count)));
      }
    }
  }
  void Count(std::string& line, std::string_view bytes) {
    for (char c : bytes) {
      if (c != '\n') {
        line += c;
        continue;
      }
      std::lock_guard<std::mutex> lock(mutex_);
      ++verbs_[line.substr(0, line.find_first_of(" \r"))];
      line.clear();
    }
  }

  int serverPort_;
  int listener_ = -1;
  int port_ = 0;
  std::atomic<bool> stop_{false};
  std::thread thread_;
  std::mutex mutex_;
  std::map<std::string, int> verbs_;
};

void PrintTranscript(const char* direction, const std::map<std::string, int>& verbs, int files) {
  int total = 0;
  std::string list;
  for (const auto& [verb, count] : verbs) {
    total += count;
    list += " " + verb + " " + std::to_string(count);
  }
  std::printf("%s: %d commands for %d files = %.2f per file;%s\n", direction, total, files,
              static_cast<double>(total) / files, list.c_str());
}

}  // namespace

int main(int argc, char** argv) {
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();

  // The transcript runs on a stage of its own, so the timed runs stay as they were.
  Stage stage;
  if (!stage.server) return 0;
  const std::string local = stage.sandbox.Device("down_count");
  fs::create_directories(local);
  {
    CountingRelay relay(stage.server->port());
    const std::string error = TallowPastes(relay.port(), "pubdir", "/pubdir", tallow::kFtpFolder,
                                           "down_count", tallow::Side::Local);
    if (!error.empty()) std::fprintf(stderr, "download: %s\n", error.c_str());
    PrintTranscript("download", relay.Verbs(), stage.files);
  }
  {
    CountingRelay relay(stage.server->port());
    const std::string error =
        TallowPastes(relay.port(), "updir", "updir", tallow::kLocalFolder, "", tallow::Side::Ftp);
    if (!error.empty()) std::fprintf(stderr, "upload: %s\n", error.c_str());
    PrintTranscript("upload", relay.Verbs(), stage.files);
  }
  return 0;
}
