// One large file down and up on loopback against vsftpd (pyftpdlib when not
// root), in active mode (and Tallow in passive mode too), with curl and lftp
// moving the same file against the same server in the same run. Each run
// logs in, moves the file and logs out, as each peer's command does. The same
// run also times the raw ceiling: the same file moved over one loopback
// connection with no protocol at all (bench/LoopbackCeiling.h), so each tool
// can be read as a fraction of it. The server runs on one core, the clients
// (and the ceiling's receiver) on the other. Put TMPDIR on tmpfs (/dev/shm)
// so that the disk does not decide the result; bench/transfer_compare.sh does
// that, runs the repetitions and prints medians, best runs and ratios.
//
// TALLOW_BENCH_FILE_MIB sets the file size (default 1024).
#include <benchmark/benchmark.h>
#include <sched.h>
#include <sys/stat.h>

#include <algorithm>
#include <cstdlib>
#include <fstream>
#include <memory>
#include <string>
#include <thread>

#include "app/CBrindleApp.h"
#include "bench/LoopbackCeiling.h"
#include "ftp/FileTransfer.h"
#include "ftp/FtpSession.h"
#include "ftp/TransferProgress.h"
#include "platform/NetworkInit.h"
#include "tests/support/RealFtpServer.h"
#include "tests/support/TempFolder.h"

namespace {

using tallow::test::RealFtpServer;

int64_t FileBytes() {
  const char* mib = std::getenv("TALLOW_BENCH_FILE_MIB");
  return (mib != nullptr ? std::atoll(mib) : 1024) << 20;
}

int64_t SizeOf(const std::string& posixPath) {
  struct stat st {};
  return ::stat(posixPath.c_str(), &st) == 0 ? st.st_size : -1;
}

// Whether the server gets a core of its own and the clients the other, as
// two machines would (TALLOW_BENCH_SPLIT=0 turns it off). Left to the
// scheduler, the two sides of a loopback transfer sometimes share one core,
// which made single runs up to twice as slow for every tool alike.
bool SplitCores() {
  const char* split = std::getenv("TALLOW_BENCH_SPLIT");
  return std::thread::hardware_concurrency() >= 2 && !(split != nullptr && split[0] == '0');
}

// Keeps this process (and what it starts from now on) to `core`.
void KeepToCore(int core) {
  cpu_set_t cores;
  CPU_ZERO(&cores);
  CPU_SET(core, &cores);
  sched_setaffinity(0, sizeof cores, &cores);
}

// Writes `bytes` bytes of a repeating non-trivial pattern.
void WriteBigFile(const std::string& posixPath, int64_t bytes) {
  std::string block(1 << 20, '\0');
  for (size_t i = 0; i < block.size(); ++i) block[i] = static_cast<char>((i * 2654435761u) >> 13);
  std::ofstream out(posixPath, std::ios::binary);
  for (int64_t left = bytes; left > 0; left -= static_cast<int64_t>(block.size())) {
    out.write(block.data(), static_cast<std::streamsize>(std::min<int64_t>(left, block.size())));
  }
}

// The server with "big.bin" in its root, and "big.bin" on the device, for the whole run.
struct Stage {
  tallow::test::Sandbox sandbox;
  std::unique_ptr<RealFtpServer> server;
  std::string why;
  bool split = false;
  int64_t bytes = FileBytes();

  Stage() {
    platform::InitializeNetwork();  // as the program does at its start (SIGPIPE ignored)
    RealFtpServer::Kind kind = RealFtpServer::Preferred();
    why = RealFtpServer::Unavailable(kind);
    if (!why.empty()) return;
    split = SplitCores();
    if (split) KeepToCore(1);  // the server and the sessions it forks
    server = std::make_unique<RealFtpServer>(kind);
    if (split) KeepToCore(0);  // this process, and the curl and lftp it starts
    WriteBigFile(server->root() + "/big.bin", bytes);
    server->HandRootToServerUser();
    WriteBigFile(sandbox.Device("big.bin"), bytes);
  }
  std::string Url(const std::string& name) const {
    return std::string("ftp://") + RealFtpServer::kUser + ":" + RealFtpServer::kPassword +
           "@127.0.0.1:" + std::to_string(server->port()) + "/" + name;
  }
  std::string Lftp(const std::string& command) const {
    return std::string("lftp -u ") + RealFtpServer::kUser + "," + RealFtpServer::kPassword +
           " -p " + std::to_string(server->port()) +
           " -e 'set ftp:passive-mode off; set ftp:ssl-allow no; set xfer:clobber on; " + command +
           "; bye' 127.0.0.1 >/dev/null";
  }
};

// The stage, or nothing (and the benchmark skipped) when no server can run here.
Stage* ReadyStage(benchmark::State& state) {
  static Stage stage;
  if (!stage.server) {
    state.SkipWithError(stage.why.c_str());
    return nullptr;
  }
  return &stage;
}

// Runs `move` once per iteration; it must leave a file of the stage's size at
// the POSIX path `result`.
template <typename Move>
void Measure(benchmark::State& state, Stage& stage, const std::string& result, Move move) {
  for (auto _ : state) {
    std::string error = move();
    if (!error.empty()) return state.SkipWithError(error.c_str());
    state.PauseTiming();
    const bool complete = SizeOf(result) == stage.bytes;
    state.ResumeTiming();
    if (!complete) return state.SkipWithError("the moved file has the wrong size");
  }
  state.SetBytesProcessed(state.iterations() * stage.bytes);
  state.SetLabel(RealFtpServer::Name(stage.server->kind()));
}

// Log-in, one transfer, log-out: what one curl or lftp command does.
std::string TallowMoves(Stage& stage, bool download, const std::string& remote,
                        const std::string& local, bool passive = false) {
  tallow::test::TempFolder folder;
  tallow::CBrindleApp app(folder / "settings.ini");
  tallow::FtpSession session(app);
  session.SetPassive(passive);
  tallow::TransferProgress progress;
  tallow::FileTransfer transfer(session, progress);
  if (!session.LogIn("127.0.0.1", stage.server->port(), RealFtpServer::kUser,
                     RealFtpServer::kPassword)) {
    return session.lastMessage;
  }
  tallow::TransferResult result = download ? transfer.Download(remote, local, false, false)
                                           : transfer.Upload(remote, local, false, false);
  std::string error = result == tallow::TransferResult::Moved ? "" : session.lastMessage;
  session.LogOut();
  return error;
}

std::string Run(const std::string& command) {
  return std::system(command.c_str()) == 0 ? "" : "command failed: " + command;
}

void BM_DownloadTallow(benchmark::State& state) {
  Stage* s = ReadyStage(state);
  if (s == nullptr) return;
  Measure(state, *s, s->sandbox.Device("down_tallow.bin"),
          [s] { return TallowMoves(*s, true, "/big.bin", "\\down_tallow.bin"); });
}
void BM_DownloadTallowPassive(benchmark::State& state) {
  Stage* s = ReadyStage(state);
  if (s == nullptr) return;
  Measure(state, *s, s->sandbox.Device("down_passive.bin"),
          [s] { return TallowMoves(*s, true, "/big.bin", "\\down_passive.bin", true); });
}
void BM_DownloadCurl(benchmark::State& state) {
  Stage* s = ReadyStage(state);
  if (s == nullptr) return;
  const std::string result = s->sandbox.Device("down_curl.bin");
  Measure(state, *s, result, [s, &result] {
    return Run("curl -s --ftp-port 127.0.0.1 --disable-eprt -o " + result + " " +
               s->Url("big.bin"));
  });
}
void BM_DownloadLftp(benchmark::State& state) {
  Stage* s = ReadyStage(state);
  if (s == nullptr) return;
  const std::string result = s->sandbox.Device("down_lftp.bin");
  Measure(state, *s, result, [s, &result] { return Run(s->Lftp("get /big.bin -o " + result)); });
}
void BM_UploadTallow(benchmark::State& state) {
  Stage* s = ReadyStage(state);
  if (s == nullptr) return;
  Measure(state, *s, s->server->root() + "/up_tallow.bin",
          [s] { return TallowMoves(*s, false, "/up_tallow.bin", "\\big.bin"); });
}
void BM_UploadTallowPassive(benchmark::State& state) {
  Stage* s = ReadyStage(state);
  if (s == nullptr) return;
  Measure(state, *s, s->server->root() + "/up_passive.bin",
          [s] { return TallowMoves(*s, false, "/up_passive.bin", "\\big.bin", true); });
}
void BM_UploadCurl(benchmark::State& state) {
  Stage* s = ReadyStage(state);
  if (s == nullptr) return;
  Measure(state, *s, s->server->root() + "/up_curl.bin", [s] {
    return Run("curl -s --ftp-port 127.0.0.1 --disable-eprt -T " + s->sandbox.Device("big.bin") +
               " " + s->Url("up_curl.bin"));
  });
}
void BM_UploadLftp(benchmark::State& state) {
  Stage* s = ReadyStage(state);
  if (s == nullptr) return;
  Measure(state, *s, s->server->root() + "/up_lftp.bin",
          [s] { return Run(s->Lftp("put " + s->sandbox.Device("big.bin") + " -o /up_lftp.bin")); });
}

// The ceiling, its sender on the server's core, sending from the file or
// through a block (which of the two the receiver takes faster varies).
void Ceiling(benchmark::State& state, bench::Sender sender) {
  Stage* s = ReadyStage(state);
  if (s == nullptr) return;
  const std::string result = s->sandbox.Device("ceiling.bin");
  Measure(state, *s, result, [s, &result, sender] {
    return bench::MoveOverLoopback(s->sandbox.Device("big.bin"), result, sender, s->split ? 1 : -1);
  });
}
void BM_CeilingFromFile(benchmark::State& state) { Ceiling(state, bench::Sender::FromFile); }
void BM_CeilingBlocks(benchmark::State& state) { Ceiling(state, bench::Sender::Blocks); }

BENCHMARK(BM_CeilingFromFile)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(1);
BENCHMARK(BM_CeilingBlocks)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(1);
BENCHMARK(BM_DownloadTallow)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(1);
BENCHMARK(BM_DownloadTallowPassive)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(1);
BENCHMARK(BM_DownloadCurl)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(1);
BENCHMARK(BM_DownloadLftp)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(1);
BENCHMARK(BM_UploadTallow)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(1);
BENCHMARK(BM_UploadTallowPassive)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(1);
BENCHMARK(BM_UploadCurl)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(1);
BENCHMARK(BM_UploadLftp)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(1);

}  // namespace

BENCHMARK_MAIN();
