// The remote file commands against the scripted server: the exact commands
// each sends, and the reply codes that make it succeed.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "ftp/FtpSession.h"
#include "tests/ftp/SessionFixture.h"

namespace tallow::test {
namespace {

using Strings = std::vector<std::string>;

// Uses the scripted server, so each reply, and each command received, can be set and checked
// exactly.
class RemoteCommandsTest : public SessionFixture {};

TEST_F(RemoteCommandsTest, SuccessIsTheCommandsOwnReplyCode) {
  struct Case {
    const char* name;
    std::function<bool(FtpSession&)> run;
    // Replies queued per verb; each one answers the next command with that verb.
    std::vector<std::pair<const char*, const char*>> replies;  // verb, reply
    bool succeeds;
    // The exact command lines the server must receive, in order; empty means nothing may be sent.
    Strings commands;
  } cases[] = {
      {"DELE 250",
       [](FtpSession& s) { return s.DeleteFile("pub/a.txt"); },
       {{"DELE", "250 Delete operation successful.\r\n"}},
       true,
       {"DELE /pub/a.txt"}},
      {"DELE 550",
       [](FtpSession& s) { return s.DeleteFile("pub/a.txt"); },
       {{"DELE", "550 Delete operation failed.\r\n"}},
       false,
       {"DELE /pub/a.txt"}},
      {"RMD 250",
       [](FtpSession& s) { return s.RemoveFolder("pub/old"); },
       {{"RMD", "250 Remove directory operation successful.\r\n"}},
       true,
       {"RMD /pub/old"}},
      {"RMD 200 is no removal",
       [](FtpSession& s) { return s.RemoveFolder("pub/old"); },
       {{"RMD", "200 Fine.\r\n"}},
       false,
       {"RMD /pub/old"}},
      {"RMD 550",
       [](FtpSession& s) { return s.RemoveFolder("pub/old"); },
       {{"RMD", "550 Remove directory operation failed.\r\n"}},
       false,
       {"RMD /pub/old"}},
      {"MKD 257 after CWD 250",
       [](FtpSession& s) { return s.MakeFolder("/pub", "new"); },
       {{"CWD", "250 Directory successfully changed.\r\n"},
        {"MKD", "257 \"/pub/new\" created\r\n"}},
       true,
       {"CWD /pub/", "MKD new"}},
      {"MKD 250 is no creation",
       [](FtpSession& s) { return s.MakeFolder("/pub", "new"); },
       {{"CWD", "250 Directory successfully changed.\r\n"}, {"MKD", "250 Ok.\r\n"}},
       false,
       {"CWD /pub/", "MKD new"}},
      {"no MKD when the parent cannot be entered",
       [](FtpSession& s) { return s.MakeFolder("/missing", "new"); },
       {{"CWD", "550 Failed to change directory.\r\n"}},
       false,
       {"CWD /missing/"}},
      {"RNFR 350, RNTO 250",
       [](FtpSession& s) { return s.RenameItem("pub/a", "pub/b"); },
       {{"RNFR", "350 Ready for RNTO.\r\n"}, {"RNTO", "250 Rename successful.\r\n"}},
       true,
       {"RNFR /pub/a", "RNTO /pub/b"}},
      {"no RNTO after a refused RNFR",
       [](FtpSession& s) { return s.RenameItem("pub/a", "pub/b"); },
       {{"RNFR", "550 RNFR command failed.\r\n"}},
       false,
       {"RNFR /pub/a"}},
      {"RNTO refused",
       [](FtpSession& s) { return s.RenameItem("pub/a", "pub/b"); },
       {{"RNFR", "350 Ready for RNTO.\r\n"}, {"RNTO", "553 Could not rename.\r\n"}},
       false,
       {"RNFR /pub/a", "RNTO /pub/b"}},
      {"a name holding a line break is never sent",
       [](FtpSession& s) { return s.DeleteFile("a\r\nDELE b"); },
       {},
       false,
       {}},
  };
  // One log-in serves every case in the table.
  LogInToServer();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Reset before each case, so no case depends on the remote directory state left by the one
    // before.
    session.remoteDirectory.Reset();
    for (const auto& [verb, reply] : c.replies) server.On(verb, ServerReply::Text(reply));
    // The server's command log keeps growing across cases; only commands after this mark belong to
    // the current case.
    const size_t before = server.commands().size();

    EXPECT_EQ(c.run(session), c.succeeds);
    const Strings all = server.commands();
    EXPECT_EQ(Strings(all.begin() + static_cast<std::ptrdiff_t>(before), all.end()), c.commands);
    // The session reports the last scripted reply. The line-break case has no reply and sends
    // nothing, so it expects "Network error".
    EXPECT_EQ(session.lastMessage, c.replies.empty() ? "Network error" : c.replies.back().second);
    EXPECT_FALSE(app.ftpBusy);
  }
}

TEST_F(RemoteCommandsTest, ACreatedFolderIsListedAfreshAndALostConnectionFails) {
  LogInToServer();
  server.On("CWD", ServerReply::Text("250 Directory successfully changed.\r\n"));
  server.On("LIST", ServerReply::SendData("150 Here.\r\n", "before\r\n", "226 Done.\r\n"));
  std::string listing;
  // 8 is the byte length of "before\r\n".
  ASSERT_EQ(session.remoteDirectory.GetListing("/pub", listing), 8);

  // MakeFolder sends CWD to the parent first, so a reply to that is queued again.
  server.On("CWD", ServerReply::Text("250 Directory successfully changed.\r\n"));
  server.On("MKD", ServerReply::Text("257 \"/pub/new\" created\r\n"));
  ASSERT_TRUE(session.MakeFolder("/pub", "new"));
  server.On("CWD", ServerReply::Text("250 Directory successfully changed.\r\n"));
  server.On("LIST", ServerReply::SendData("150 Here.\r\n", "after\r\n", "226 Done.\r\n"));
  // A second CWD and LIST are queued and expected: the created folder makes the listing be fetched
  // anew rather than served from the earlier fetch. 7 is the byte length of "after\r\n"; the
  // trailing slash names the same folder.
  ASSERT_EQ(session.remoteDirectory.GetListing("/pub/", listing), 7);
  EXPECT_EQ(listing, "after\r\n");

  // The connection closes without any reply to DELE.
  server.On("DELE", ServerReply::CloseAfter(""));
  EXPECT_FALSE(session.DeleteFile("pub/a.txt"));
  EXPECT_EQ(session.lastMessage, "No reply from server!");
  EXPECT_FALSE(app.ftpBusy);
}

}  // namespace
}  // namespace tallow::test
