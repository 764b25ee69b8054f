#pragma once
// The one FTP session: the control connection and its last reply, log-in and
// log-out, data connections, and the members the rest of the program hangs on
// it (the remote directory model, the listing parser, the job totals). Its
// operations live in one file per job: FtpControl.cpp (connection, commands,
// replies), FtpLogIn.cpp (log-in walk, log-out), FtpDataPort.cpp (data
// connection mode, PORT, listings), FtpFileSize.cpp (SIZE and local sizes),
// FtpRemoteCommands.cpp (DELE, RMD, MKD, RNFR/RNTO), FtpSession.cpp (the
// rest). Every data connection is a DataChannel (DataChannel.h); file
// transfers are FileTransfer's (FileTransfer.h).
#include <cstdint>
#include <memory>
#include <string>

#include "accounts/PasswordPrompt.h"
#include "accounts/PasswordRequiredDialog.h"
#include "app/CBrindleApp.h"
#include "ftp/CControlSocket.h"
#include "ftp/CommandWriter.h"
#include "ftp/FtpReply.h"
#include "ftp/LogInMethods.h"
#include "ftp/ReplyReader.h"
#include "ftp/SocketStream.h"
#include "model/ListingParser.h"
#include "model/RemoteDirectory.h"
#include "model/RemoteServer.h"

namespace tallow {

class FtpSession : public RemoteServer, public RemoteSizeSource {
 public:
  explicit FtpSession(CBrindleApp& app, WaitPolicy waits = {});
  ~FtpSession() override;
  FtpSession(const FtpSession&) = delete;
  FtpSession& operator=(const FtpSession&) = delete;

  // --- Control connection (FtpControl.cpp) --------------------------------
  // Opens the control connection with its reader and writer; reads nothing.
  // `host` is a name (each of its IPv4 and IPv6 addresses tried in the
  // resolver's order) or a numeric address; one still holding a bracket
  // ("[::1") is refused at once with "Invalid server address: " and the text.
  bool Connect(const std::string& host, int port);
  // Writes one command line (its UTF-8 bytes and CR LF). A text holding CR, LF
  // or NUL, or too long for the writer, is refused: nothing is sent.
  bool SendCommand(const std::string& text);
  // Reads one reply line into lastMessage and sets replyClass.
  bool ReadLine();
  // Reads a complete reply, single- or multi-line, into lastReply;
  // lastMessage holds its last line.
  bool ReadReply();
  // The closing reply of a data transfer that was stopped or broke: waited
  // for at most `graceMs`. When it has not come, the
  // next command first puts the connection back in step (NOOP, skipping
  // replies until its 200), and idle arrivals are not shown as server
  // messages. True when a reply was read.
  bool ReadLateReply(int graceMs);
  // SendCommand (unless `text` is empty), then ReadReply: true on a class 2 reply.
  bool Command(const std::string& text) override;
  // Releases writer, reader, stream and socket. Sends nothing.
  void Close();
  bool IsConnected() const { return controlSocket != nullptr; }

  // Text the server sends while no exchange runs is shown to the user; the
  // explorer's one-second timer calls this (see CControlSocket).
  void PollServerMessages();

  // --- Log-in (FtpLogIn.cpp) -----------------------------------------------
  // Logs in to `host` with the firewall settings of the application; updates
  // loggedIn, ftpRootCaption and the views. On false lastMessage says why
  // (unless the password prompt was cancelled).
  bool LogIn(const std::string& host, int port, const std::string& user,
             const std::string& password);
  // Connects and walks the step row of `p.method`; true when logged in.
  bool LogInSequence(LogInParameters p);
  // Sends QUIT (its reply is not read), tells the views and closes the connection.
  void LogOut();

  // --- Data connections (FtpDataPort.cpp, DataChannel) ----------------------
  // "TYPE I": every transfer and listing is binary. True on a class 2 reply.
  bool UseBinaryType();
  // Tells the server where to connect (PORT; EPRT on an IPv6 control
  // connection): `listener` is made to listen on a free local port of the
  // control connection's address. True on a class 2 reply.
  bool OpenDataPort(CFixedSocket& listener);
  // The data-connection mode: active (the server connects to us, the
  // default) or passive (we connect to the server). The session starts with
  // the setting "Ftp"/"PassiveMode"; a log-in with an account's own mode sets it.
  void SetPassive(bool passive) { passive_ = passive; }
  bool passive() const { return passive_; }
  // Passive when so set, or when active mode failed on this connection and
  // passive mode worked.
  bool UsesPassiveMode() const { return passive_ || passiveAfterActiveFailed_; }
  // LIST of the working folder over a data connection: the number of bytes
  // appended to `sink`, or -1. Shows "Communication Error 15" / "16". Runs as
  // an operation: "Stop" ends it (-1, nothing shown).
  int64_t ListWorkingFolder(ListingSink& sink) override;

  // --- Sizes (FtpFileSize.cpp) ---------------------------------------------
  // The size in bytes of a local file (`remote` false, a device path) or of a
  // remote file (SIZE; "\" counts as "/" and a leading "/" is added); -1 when
  // the file cannot be opened or the server gives no size.
  int64_t FileSize(const std::string& path, bool remote);
  // The listing parser's size query: FileSize of the remote path.
  int64_t QueryRemoteSize(const std::string& remotePath) override;

  // --- Remote file commands (FtpRemoteCommands.cpp) -------------------------
  // Each succeeds only on the reply code the server gives for success of its
  // command (DELE, RMD and RNTO 250, MKD 257, RNFR 350); lastMessage holds the
  // server's last reply or the network error. DeleteFile, RemoveFolder and
  // RenameItem take paths relative to the server's root and send "/" + path.
  bool DeleteFile(const std::string& path);
  bool RemoveFolder(const std::string& path);
  // Enters `parent`, then creates `name` in it; the parent's cached listing is
  // dropped on success. Nothing but the folder change is sent when the parent
  // cannot be entered.
  bool MakeFolder(const std::string& parent, const std::string& name);
  // RNFR, and RNTO only when the server accepted RNFR.
  bool RenameItem(const std::string& oldPath, const std::string& newPath);

  // --- Job report (FtpSession.cpp) -----------------------------------------
  // Appends "ERROR: " + text + CR LF to the job report while reportEnabled is set.
  void ReportError(const std::string& text);

  const std::string& LastMessage() const override { return lastMessage; }
  int LastReplyCode() const override { return lastReply.code; }
  CBrindleApp& app() override { return app_; }
  // How long this session's blocking calls wait; data connections wait the same.
  const WaitPolicy& waits() const { return waits_; }
  // The parser of this server's listings; its size-column learning is reset
  // at every log-in and log-out.
  ListingParser& listingParser() override { return listingParser_; }

  // Control connection: absent (all four null) or open.
  std::unique_ptr<CControlSocket> controlSocket;
  std::unique_ptr<SocketStream> socketStream;
  std::unique_ptr<ReplyReader> replyReader;
  std::unique_ptr<CommandWriter> commandWriter;

  // The last whole reply read from the server.
  FtpReply lastReply;
  // The last reply line read from the server, or the text of the last error.
  std::string lastMessage;
  // First digit of the last reply line: 1 preliminary, 2 completion,
  // 3 intermediate, 4 and 5 negative.
  int replyClass = 0;

  // Server, user name and password of the last successful log-in.
  std::string connectedHost;
  std::string connectedUser;
  std::string connectedPassword;

  // The running transaction's report: errors are appended to the file at the
  // device path `reportPath` while `reportEnabled` is set.
  bool reportEnabled = false;
  std::string reportPath;

  // Asks for the password of an account saved without one (not owned): the
  // Password Required dialog unless a caller puts another prompt here. Without
  // a prompt such a log-in is abandoned as if it had been cancelled.
  PasswordPrompt* passwordPrompt = &passwordDialog_;

  // The bytes the running job's downloads and uploads will move: filled by
  // the copy engine before the job, lowered by resumed transfers.
  int64_t downloadTotal = 0;
  int64_t uploadTotal = 0;

  RemoteDirectory remoteDirectory{*this};

 private:
  friend class DataChannel;

  // SendCommand without putting the connection back in step first.
  bool WriteCommandLine(const std::string& text);
  // NOOP, then replies up to its 200: the given-up replies are behind us.
  bool Resync();
  // lastMessage for a read that gave no reply; false.
  bool ReadFailed(ReplyReader::Status status);

  // Forgets what the session knew of the server's folders and listing layout
  // (log-in and log-out).
  void ResetListingState();
  // Command, with `ftpBusy` set; true when the reply's code is `code`.
  bool CommandAnswers(const std::string& text, int code);

  CBrindleApp& app_;
  WaitPolicy waits_;
  DialogPasswordPrompt passwordDialog_;
  ListingParser listingParser_{RemoteDirectory::SystemNow};
  bool binaryType_ = false;  // "TYPE I" was accepted on this connection
  bool passive_ = false;
  // This connection's server: active mode failed and passive mode worked.
  bool passiveAfterActiveFailed_ = false;
  bool epsvRefused_ = false;  // this connection's server: PASV, not EPSV
  // A reply was given up (Stop, a broken transfer): it may still come, so the
  // next command first puts the connection in step (Resync).
  bool outOfStep_ = false;
  int pendingNoops_ = 0;  // resync NOOPs whose 200 has not been read
};

}  // namespace tallow
