// The time the explorer takes to show a big folder in its file list: a local
// folder of 100,000 files and an FTP folder of 10,000 entries on a loopback
// vsftpd (pyftpdlib when not root). The whole explorer runs on the headless
// backend: the time is the folder's reading (and, for FTP, its listing over
// the data connection), the type look-ups, the sort and the fill of the
// list, without the toolkit's drawing.
#include <benchmark/benchmark.h>


#include <memory>
#include <string>

#include "app/CBrindleApp.h"
#include "bench/BigFolder.h"
#include "fw/Backend.h"
#include "fw/headless/HeadlessBackend.h"
#include "ftp/FtpSession.h"
#include "tests/support/RealFtpServer.h"
#include "tests/support/TempFolder.h"
#include "ui/Explorer.h"
#include "ui/RemoteFolder.h"

namespace {

using tallow::test::RealFtpServer;

constexpr int kLocalFiles = 100000;
constexpr int kRemoteEntries = 10000;

struct Explorer {
  tallow::test::Sandbox sandbox;
  fw::headless::HeadlessBackend ui;
  std::unique_ptr<tallow::CBrindleApp> app;
  std::unique_ptr<tallow::Explorer> explorer;

  Explorer() {
    fw::SetBackend(&ui);
    app = std::make_unique<tallow::CBrindleApp>();
    explorer = std::make_unique<tallow::Explorer>(*app);
    app->InitInstance([this] { return explorer->Create(); });
  }
  ~Explorer() {
    explorer.reset();
    app.reset();
    fw::SetBackend(nullptr);
  }
};

void BM_ShowLocalFolderOf100000Files(benchmark::State& state) {
  Explorer e;
  tallow::bench::MakeBigFolder(e.sandbox.Device("Big"), kLocalFiles);
  tallow::CBrindleListView& list = e.explorer->listView();
  for (auto _ : state) {
    list.pathParts = {"", "Big"};
    list.FillLocalFolder();
  }
  if (list.itemCount != kLocalFiles) state.SkipWithError("not every file was shown");
  state.counters["items"] = list.itemCount;
}
BENCHMARK(BM_ShowLocalFolderOf100000Files)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_ShowFtpFolderOf10000Entries(benchmark::State& state) {
  const RealFtpServer::Kind kind = RealFtpServer::Preferred();
  if (std::string why = RealFtpServer::Unavailable(kind); !why.empty())
    return state.SkipWithError(why.c_str());
  Explorer e;
  RealFtpServer server(kind);
  tallow::bench::MakeBigFolder(server.root() + "/big", kRemoteEntries);
  server.HandRootToServerUser();
  if (!e.app->ftpSession->LogIn("127.0.0.1", server.port(), RealFtpServer::kUser,
                                RealFtpServer::kPassword))
    return state.SkipWithError(e.app->ftpSession->lastMessage.c_str());
  tallow::CBrindleListView& list = e.explorer->listView();
  for (auto _ : state) {
    // Every round lists the folder on the server again.
    e.app->ftpSession->remoteDirectory.DropFolder("big");
    list.pathParts = {"", "big"};
    list.FillFtpFolder();
  }
  if (list.itemCount != kRemoteEntries) state.SkipWithError("not every entry was shown");
  state.counters["items"] = list.itemCount;
  state.SetLabel(RealFtpServer::Name(kind));
  e.app->ftpSession->LogOut();
}
BENCHMARK(BM_ShowFtpFolderOf10000Entries)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace

BENCHMARK_MAIN();
