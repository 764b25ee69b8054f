// Log-in and the listing of a folder of 1,000 entries on loopback, against
// vsftpd (pyftpdlib when not root), in active mode; curl doing the same
// (log in, LIST, quit) is the yardstick.
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <memory>
#include <string>

#include "app/CBrindleApp.h"
#include "ftp/FtpSession.h"
#include "tests/support/RealFtpServer.h"
#include "tests/support/TempFolder.h"

namespace {

using tallow::test::RealFtpServer;

// Each LIST against this server returns one line per file, so the listing size grows with this
// count.
constexpr int kEntries = 1000;

// Keeps the retrieved listing in memory by appending each chunk to text, accepting every chunk.
class StringSink : public tallow::ListingSink {
 public:
  bool Append(const char* bytes, size_t count) override {
    text.append(bytes, count);
    return true;
  }
  std::string text;
};

// One server with a folder of kEntries files for the whole run.
RealFtpServer* Server(std::string& why) {
  // Both statics live for the whole run, so the server is started and filled once and then shared
  // by all three benchmarks; a recorded startError stops later calls from trying again.
  static std::unique_ptr<RealFtpServer> server;
  static std::string startError;
  if (!server && startError.empty()) {
    RealFtpServer::Kind kind = RealFtpServer::Preferred();
    startError = RealFtpServer::Unavailable(kind);
    if (startError.empty()) {
      server = std::make_unique<RealFtpServer>(kind);
      // The files are written first, and only then is the root handed to the server's user.
      for (int i = 0; i < kEntries; ++i) {
        tallow::test::WriteFile(server->root() + "/file" + std::to_string(i) + ".txt", "data\n");
      }
      server->HandRootToServerUser();
    }
  }
  // Every caller gets the stored error, which is empty whenever a server exists.
  why = startError;
  return server.get();
}

// Members initialise in declaration order: the folder first, then the app with its settings file
// inside it, then the session bound to the app. Reordering them would use members that are not yet
// built.
struct Client {
  tallow::test::TempFolder folder;
  tallow::CBrindleApp app{folder / "settings.ini"};
  tallow::FtpSession session{app};

  bool LogIn(const RealFtpServer& server) {
    return session.LogIn("127.0.0.1", server.port(), RealFtpServer::kUser,
                         RealFtpServer::kPassword);
  }
  // The sink lives only for this call; the result is the value RetrieveListing returns, which the
  // benchmarks treat as failed when it is zero or less.
  int64_t List() {
    StringSink sink;
    return session.remoteDirectory.RetrieveListing(sink);
  }
};

// The Client is reused across iterations, so each iteration times a full log in, LIST and log out;
// bytes keeps the last iteration's count for the counter.
void BM_LogInListLogOut(benchmark::State& state) {
  std::string why;
  RealFtpServer* server = Server(why);
  if (server == nullptr) return state.SkipWithError(why.c_str());
  Client client;
  int64_t bytes = 0;
  for (auto _ : state) {
    // Returning SkipWithError ends the benchmark at the first failure and reports the session's
    // last server message.
    if (!client.LogIn(*server)) return state.SkipWithError(client.session.lastMessage.c_str());
    bytes = client.List();
    if (bytes <= 0) return state.SkipWithError("listing failed");
    client.session.LogOut();
  }
  state.SetLabel(RealFtpServer::Name(server->kind()));
  state.counters["listing_bytes"] = static_cast<double>(bytes);
}
BENCHMARK(BM_LogInListLogOut)->Unit(benchmark::kMillisecond)->UseRealTime();

// Logging in happens before the loop and logging out after it, so only the LIST exchanges are
// timed.
void BM_ListWhileLoggedIn(benchmark::State& state) {
  std::string why;
  RealFtpServer* server = Server(why);
  if (server == nullptr) return state.SkipWithError(why.c_str());
  Client client;
  if (!client.LogIn(*server)) return state.SkipWithError(client.session.lastMessage.c_str());
  for (auto _ : state) {
    if (client.List() <= 0) return state.SkipWithError("listing failed");
  }
  client.session.LogOut();
  state.SetLabel(RealFtpServer::Name(server->kind()));
}
BENCHMARK(BM_ListWhileLoggedIn)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_CurlLogInListLogOut(benchmark::State& state) {
  std::string why;
  RealFtpServer* server = Server(why);
  if (server == nullptr) return state.SkipWithError(why.c_str());
  // --ftp-port with --disable-eprt keeps curl in active mode with PORT, and the URL ending in "/"
  // makes it list the root folder; -o /dev/null discards the listing.
  const std::string command =
      std::string("curl -s --ftp-port 127.0.0.1 --disable-eprt -o /dev/null ") + "ftp://" +
      RealFtpServer::kUser + ":" + RealFtpServer::kPassword +
      "@127.0.0.1:" + std::to_string(server->port()) + "/";
  for (auto _ : state) {
    // Any nonzero status from std::system, including a shell that cannot find curl, skips the
    // benchmark.
    if (std::system(command.c_str()) != 0) return state.SkipWithError("curl failed");
  }
  state.SetLabel(RealFtpServer::Name(server->kind()));
}
BENCHMARK(BM_CurlLogInListLogOut)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace

BENCHMARK_MAIN();
