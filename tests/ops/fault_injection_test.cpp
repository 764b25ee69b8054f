// A job of transfers run by the Transfer window against a scripted server
// that misbehaves on purpose, one fault per row: it falls silent in the
// middle of a reply or of the data, resets the data connection, says 421
// between two transfers, sends its replies a byte at a time or cut inside
// CR LF, never makes the data connection, or closes right after 150. Each
// row checks that the job ends within its time-outs (one second per blocking
// call here), that Stop ends a running transfer within about a second, that
// a fault is reported as a failed record and never as success, and that no
// byte already on disk is lost: a destination the server never sent data
// for keeps its old content, a partial download keeps what arrived, an
// upload's source stays as it was.
// The time each row took is printed, for the record.
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "app/CBrindleApp.h"
#include "ftp/FtpSession.h"
#include "fw/ScopedBackend.h"
#include "fw/headless/HeadlessBackend.h"
#include "model/TransactionFile.h"
#include "ops/CTransferDlg.h"
#include "tests/ftp/PatternBytes.h"
#include "tests/support/ScriptedFtpServer.h"
#include "tests/support/TempFolder.h"

namespace tallow::test {
namespace {

using Clock = std::chrono::steady_clock;
using Milliseconds = std::chrono::milliseconds;

// One second per blocking call: four waits of a quarter second.
constexpr WaitPolicy kShortWaits{250, 4};
// Far above what the waits of one job add up to; only a wait that never
// ends would pass it.
constexpr auto kNoHang = std::chrono::seconds(15);
// Stop ends a running transfer within about a second; twice that only a
// transfer that ignores Stop would pass.
constexpr auto kStopAnswers = std::chrono::seconds(2);

const std::string kOldContent = "the file as it was before the job\n";
const std::string kNewA = PatternBytes(300000, 1);
const std::string kNewB = PatternBytes(1000, 2);
// More than the sockets' buffers hold, so that a server that stops reading
// stops the upload.
const std::string kUpload = PatternBytes(size_t{32} << 20, 3);
constexpr size_t kBytesBeforeFault = 5000;

enum class Stop { Never, OnceBytesArrived, OnceRetrSent };

// What a record's destination holds afterwards.
enum class Local {
  Whole,    // the new file, whole
  Kept,     // the old content: no data came
  Partial,  // a prefix of the new file, at least one byte, short of all
};

struct Expected {
  RecordStatus status;
  Local local;
};

struct FaultCase {
  const char* name;
  bool passive;
  // Scripts the server for the job's downloads of "/a.bin" (then "/b.bin"),
  // or its upload of "a.bin".
  std::function<void(ScriptedFtpServer&)> script;
  std::vector<Expected> records;  // a.bin, then b.bin when given
  Stop stop = Stop::Never;
  bool upload = false;
};

const char* kOpening = "150 Opening BINARY mode data connection.\r\n";
const char* kComplete = "226 Transfer complete.\r\n";

ServerReply Download(const std::string& bytes) { return ServerReply::SendData(kOpening, bytes, kComplete); }

// The bytes, then silence with the data connection open.
ServerReply StallAfter(const std::string& bytes) {
  ServerReply reply = ServerReply::SendData(kOpening, bytes, kComplete);
  reply.stallAfter = true;
  return reply;
}

// Receives nothing: silence with the data connection open.
ServerReply StallReceiving() {
  ServerReply reply = ServerReply::ReceiveData(kOpening, kComplete);
  reply.stallAfter = true;
  return reply;
}

// Everything one case needs, fresh for each row.
struct Rig {
  Rig() : app(folder / "settings.ini"), session(app, kShortWaits) {}
  ~Rig() { session.Close(); }

  Sandbox sandbox;
  TempFolder folder;
  CBrindleApp app;
  fw::headless::HeadlessBackend ui;
  fw::ScopedBackend useBackend{ui};
  ScriptedFtpServer server;  // lenient: what a row does not script gets 502
  FtpSession session;
  TransactionFile job;
};

const std::vector<FaultCase>& Cases() {
  static const std::vector<FaultCase> cases = {
      {"stall mid-reply", false,
       [](ScriptedFtpServer& s) { s.On("RETR", ServerReply::Stall("150 Opening BINARY mo")); },
       {{RecordStatus::Failed, Local::Kept}}},
      {"stall mid-data", false,
       [](ScriptedFtpServer& s) { s.On("RETR", StallAfter(kNewA.substr(0, kBytesBeforeFault))); },
       {{RecordStatus::Failed, Local::Partial}}},
      {"stall mid-data, Stop", false,
       [](ScriptedFtpServer& s) { s.On("RETR", StallAfter(kNewA.substr(0, kBytesBeforeFault))); },
       {{RecordStatus::Failed, Local::Partial}},
       Stop::OnceBytesArrived},
      {"reset mid-data", false,
       [](ScriptedFtpServer& s) {
         ServerReply reply = ServerReply::SendData(kOpening, kNewA.substr(0, kBytesBeforeFault),
                                                   "426 Connection reset.\r\n");
         reply.resetData = true;
         s.On("RETR", reply);
       },
       {{RecordStatus::Failed, Local::Partial}}},
      {"421 mid-job", false,
       [](ScriptedFtpServer& s) {
         ServerReply first = Download(kNewA);
         first.completion += "421 Service not available, closing control connection.\r\n";
         first.closeAfter = true;
         s.On("RETR", first);
       },
       {{RecordStatus::Done, Local::Whole}, {RecordStatus::Failed, Local::Kept}}},
      {"byte-at-a-time replies", false,
       [](ScriptedFtpServer& s) {
         s.SetByteAtATime(1);
         s.On("RETR", Download(kNewA));
         s.On("RETR", Download(kNewB));
       },
       {{RecordStatus::Done, Local::Whole}, {RecordStatus::Done, Local::Whole}}},
      {"reply split inside CR LF", false,
       [](ScriptedFtpServer& s) {
         ServerReply first = Download(kNewA);
         first.pieces = {"150 Opening BINARY mode data connection.\r", "\n"};
         first.pauseMs = 100;
         s.On("RETR", first);
         s.On("TYPE", ServerReply::Split({"200 Switching to Binary mode.\r", "\n"}, 100));
         s.On("RETR", Download(kNewB));
       },
       {{RecordStatus::Done, Local::Whole}, {RecordStatus::Done, Local::Whole}}},
      {"active: data connection never made", false,
       [](ScriptedFtpServer& s) { s.On("RETR", ServerReply::Text(kOpening)); },
       {{RecordStatus::Failed, Local::Kept}}},
      {"active: data connection never made, Stop", false,
       [](ScriptedFtpServer& s) { s.On("RETR", ServerReply::Text(kOpening)); },
       {{RecordStatus::Failed, Local::Kept}},
       Stop::OnceRetrSent},
      {"passive: port never accepts", true,
       [](ScriptedFtpServer& s) {
         s.On("EPSV", ServerReply::Epsv());
         s.On("RETR", ServerReply::Text(kOpening));
       },
       {{RecordStatus::Failed, Local::Kept}}},
      {"passive: port never accepts, Stop", true,
       [](ScriptedFtpServer& s) {
         s.On("EPSV", ServerReply::Epsv());
         s.On("RETR", ServerReply::Text(kOpening));
       },
       {{RecordStatus::Failed, Local::Kept}},
       Stop::OnceRetrSent},
      {"active: closes right after 150", false,
       [](ScriptedFtpServer& s) { s.On("RETR", ServerReply::CloseAfter(kOpening)); },
       {{RecordStatus::Failed, Local::Kept}}},
      {"passive: closes right after 150", true,
       [](ScriptedFtpServer& s) {
         s.On("EPSV", ServerReply::Epsv());
         s.On("RETR", ServerReply::CloseAfter(kOpening));
       },
       {{RecordStatus::Failed, Local::Kept}}},
      {"upload: stall mid-data", false,
       [](ScriptedFtpServer& s) { s.On("STOR", StallReceiving()); },
       {{RecordStatus::Failed, Local::Whole}}, Stop::Never, true},
      {"upload: stall mid-data, Stop", false,
       [](ScriptedFtpServer& s) { s.On("STOR", StallReceiving()); },
       {{RecordStatus::Failed, Local::Whole}}, Stop::OnceBytesArrived, true},
      {"upload: reset mid-data", false,
       [](ScriptedFtpServer& s) {
         ServerReply reply = ServerReply::ReceiveData(kOpening, "426 Connection reset.\r\n");
         reply.resetData = true;
         s.On("STOR", reply);
       },
       {{RecordStatus::Failed, Local::Whole}}, Stop::Never, true},
  };
  return cases;
}

// Requests Stop (as the main frame's Stop does) once `ready` says so, and
// notes when; the check runs again at each dispatch until then.
void StopWhen(Rig& rig, std::function<bool()> ready, Clock::time_point& stoppedAt) {
  rig.ui.QueueEvent([&rig, ready, &stoppedAt] {
    if (!ready()) {
      StopWhen(rig, ready, stoppedAt);
      return;
    }
    stoppedAt = Clock::now();
    rig.app.cancel.Request();
  });
}

long long MillisecondsSince(Clock::time_point start, Clock::time_point end = Clock::now()) {
  return std::chrono::duration_cast<Milliseconds>(end - start).count();
}

void ExpectDestination(const std::string& content, Local local, const std::string& whole) {
  switch (local) {
    case Local::Whole:
      EXPECT_TRUE(content == whole) << "size " << content.size() << " of " << whole.size();
      break;
    case Local::Kept:
      EXPECT_EQ(content, kOldContent) << "a destination no data came for is not touched";
      break;
    case Local::Partial:
      EXPECT_GE(content.size(), 1u);
      EXPECT_LT(content.size(), whole.size());
      EXPECT_TRUE(whole.starts_with(content)) << "what arrived is kept, in order";
      break;
  }
}

TEST(FaultInjectionTest, EveryFaultEndsInTimeAsAFailureAndLosesNothingOnDisk) {
  for (const FaultCase& c : Cases()) {
    SCOPED_TRACE(c.name);
    Rig rig;
    c.script(rig.server);
    rig.server.On("USER", ServerReply::Text("230 Logged in.\r\n"));
    ASSERT_TRUE(rig.session.LogIn("127.0.0.1", rig.server.port(), "bob", "secret"))
        << rig.session.lastMessage;
    rig.session.SetPassive(c.passive);

    // The destinations of downloads exist: the job overwrites them.
    const std::vector<std::string> names = {"a.bin", "b.bin"};
    const std::vector<std::string> wholes =
        c.upload ? std::vector<std::string>{kUpload} : std::vector<std::string>{kNewA, kNewB};
    ASSERT_TRUE(rig.job.openJobFile(true, false));
    ASSERT_TRUE(rig.job.writeHeader({"l", "l", "l", 0}));
    for (size_t i = 0; i < c.records.size(); ++i) {
      WriteFile(rig.sandbox.Device(names[i]), c.upload ? kUpload : kOldContent);
      ASSERT_TRUE(rig.job.writeRecord(c.upload ? RecordKind::Upload : RecordKind::Download,
                                      "/" + names[i], names[i], wholes[i].size(), 0));
    }
    (c.upload ? rig.session.uploadTotal : rig.session.downloadTotal) =
        static_cast<int64_t>(c.upload ? kUpload.size() : kNewA.size() + kNewB.size());

    Clock::time_point stoppedAt{};
    rig.ui.ScriptDialog("", [&](fw::Dialog& d) {
      auto& window = dynamic_cast<CTransferDlg&>(d);
      window.progress.refreshInterval = Milliseconds(0);
      if (c.stop == Stop::OnceBytesArrived) {
        StopWhen(
            rig,
            [&window] {
              return window.progress.downloadedBytes > 0 || window.progress.uploadedBytes > 0;
            },
            stoppedAt);
      } else if (c.stop == Stop::OnceRetrSent) {
        StopWhen(
            rig,
            [&rig] {
              const auto sent = rig.server.commands();
              return std::find(sent.begin(), sent.end(), "RETR /a.bin") != sent.end() ||
                     std::find(sent.begin(), sent.end(), "STOR /a.bin") != sent.end();
            },
            stoppedAt);
      }
      window.UserPress(CTransferDlg::kStart);
    });

    const auto start = Clock::now();
    const bool errors = ShowTransferWindow(rig.session, rig.job, false, false);
    const auto end = Clock::now();

    std::printf("[ fault    ] %-42s %6lld ms", c.name, MillisecondsSince(start, end));
    if (c.stop != Stop::Never && stoppedAt != Clock::time_point{}) {
      std::printf("  (Stop answered in %lld ms)", MillisecondsSince(stoppedAt, end));
    }
    std::printf("\n");

    EXPECT_LT(end - start, kNoHang);
    if (c.stop != Stop::Never) {
      ASSERT_NE(stoppedAt, Clock::time_point{}) << "Stop was never requested";
      EXPECT_LT(end - stoppedAt, kStopAnswers);
    }
    const bool allDone = std::all_of(c.records.begin(), c.records.end(),
                                     [](const Expected& e) { return e.status == RecordStatus::Done; });
    EXPECT_EQ(errors, !allDone) << "a fault is reported, a clean job is not";
    const auto records = rig.job.readAllRecords();
    ASSERT_EQ(records.size(), c.records.size());
    for (size_t i = 0; i < c.records.size(); ++i) {
      SCOPED_TRACE(names[i]);
      EXPECT_EQ(records[i].status, c.records[i].status);
      ExpectDestination(ReadFile(rig.sandbox.Device(names[i])), c.records[i].local, wholes[i]);
    }
    EXPECT_FALSE(rig.app.cancel.Requested()) << "a Stop ends with its job";
  }
}

}  // namespace
}  // namespace tallow::test
