// FtpSession: the control connection, command lines and replies.
#include <string_view>

#include "accounts/ServerAddress.h"
#include "app/BusyScope.h"
#include "app/StringTable.h"
#include "ftp/FtpSession.h"

namespace tallow {
namespace {

std::string TrimBlanks(const std::string& text) {
  constexpr std::string_view kBlanks = " \t\r\n";
  size_t first = text.find_first_not_of(kBlanks);
  if (first == std::string::npos) return {};
  size_t last = text.find_last_not_of(kBlanks);
  return text.substr(first, last - first + 1);
}

// The command that puts an out-of-step connection back in step: its reply,
// 200, is one no transfer ever ends with.
constexpr const char* kResyncCommand = "NOOP";
constexpr int kResyncReplyCode = 200;

}  // namespace

bool FtpSession::Connect(const std::string& host, int port) {
  Close();              // reader and writer must never outlive the socket they read
  binaryType_ = false;  // a new connection starts in the server's default type
  outOfStep_ = false;
  pendingNoops_ = 0;
  passiveAfterActiveFailed_ = false;  // a new connection may be another server's
  epsvRefused_ = false;
  const std::string hostText = TrimBlanks(host);
  if (IsMalformedHost(hostText)) {
    lastMessage = LoadResString(IDS_INVALID_SERVER_ADDRESS) + hostText;
    ReportError(lastMessage);
    return false;
  }
  lastMessage = LoadResString(IDS_UNABLE_TO_CREATE_SOCKET_1);
  controlSocket = std::make_unique<CControlSocket>(app_, waits_);
  if (!controlSocket->Create()) {
    ReportError(lastMessage);
    return false;
  }
  lastMessage = LoadResString(IDS_UNABLE_TO_CONNECT_TO_THE_SERVER);
  // "Stop" ends the name lookup and the connection. Replies are always read
  // to their end (or their waits' end): a reply given up could be taken for
  // the next command's.
  controlSocket->SetCancelToken(&app_.cancel);
  const bool connected = controlSocket->Connect(hostText, port);
  controlSocket->SetCancelToken(nullptr);
  if (!connected) {
    ReportError(lastMessage);
    return false;
  }
  lastMessage = LoadResString(IDS_UNABLE_TO_CREATE_SOCKET_2);
  socketStream = std::make_unique<SocketStream>(*controlSocket);
  replyReader = std::make_unique<ReplyReader>(*socketStream);
  commandWriter = std::make_unique<CommandWriter>(*socketStream);
  return true;
}

bool FtpSession::SendCommand(const std::string& text) {
  if ((outOfStep_ || pendingNoops_ > 0) && !Resync()) return false;
  return WriteCommandLine(text);
}

bool FtpSession::WriteCommandLine(const std::string& text) {
  lastReply = FtpReply{};  // the reply to this command is still to come
  lastMessage = LoadResString(IDS_NETWORK_ERROR);
  if (!commandWriter || !IsSingleLineCommand(text)) return false;
  if (!commandWriter->Write(text + "\r\n")) return false;
  return commandWriter->Flush();
}

bool FtpSession::Resync() {
  // The server answers in order: the replies it still owes come before the
  // NOOP's 200, or never come at all. Either way the 200 ends the skipping;
  // a resync that was itself stopped leaves its NOOP's 200 to the next one.
  outOfStep_ = false;
  if (!WriteCommandLine(kResyncCommand)) return false;
  ++pendingNoops_;
  while (pendingNoops_ > 0) {
    if (!ReadReply()) return false;
    if (lastReply.Is(kResyncReplyCode)) --pendingNoops_;
  }
  return true;
}

bool FtpSession::ReadLine() {
  std::string line;
  ReplyReader::Status status =
      replyReader ? replyReader->ReadLine(line) : ReplyReader::Status::Failed;
  if (status != ReplyReader::Status::Line) return ReadFailed(status);
  lastMessage = std::move(line);
  replyClass = lastMessage[0] - '0';
  return true;
}

bool FtpSession::ReadReply() {
  lastReply = FtpReply{};
  ReplyReader::Status status =
      replyReader ? replyReader->ReadReply(lastReply) : ReplyReader::Status::Failed;
  if (!lastReply.lines.empty()) {
    lastMessage = lastReply.LastLine();
    replyClass = lastMessage[0] - '0';
  }
  if (status != ReplyReader::Status::Line) return ReadFailed(status);
  return true;
}

bool FtpSession::ReadFailed(ReplyReader::Status status) {
  switch (status) {
    case ReplyReader::Status::Cancelled:
      // A reader with a cancel token (not the control connection's): the
      // reply will still come and belongs to no one.
      outOfStep_ = true;
      lastMessage = LoadResString(IDS_USER_BREAK);
      return false;
    case ReplyReader::Status::NoReply:
      lastMessage = LoadResString(IDS_NO_REPLY_FROM_SERVER);
      break;
    case ReplyReader::Status::Failed:
    case ReplyReader::Status::Line:
      lastMessage = LoadResString(IDS_NETWORK_ERROR);
      break;
  }
  ReportError(lastMessage);
  return false;
}

bool FtpSession::ReadLateReply(int graceMs) {
  if (!controlSocket || !replyReader) return false;
  if (!replyReader->HasBufferedBytes()) {
    // Not cancellable: this runs right after Stop, to take the server's word
    // on what was stopped.
    WaitEnd end = WaitDispatching(controlSocket->socket(), platform::Readiness::Readable, graceMs);
    if (end != WaitEnd::Ready) {
      outOfStep_ = true;
      return false;
    }
  }
  return ReadReply();
}

bool FtpSession::Command(const std::string& text) {
  if (!text.empty() && !SendCommand(text)) return false;
  app_.PumpMessages();
  if (!ReadReply()) return false;
  return replyClass == 2;
}

void FtpSession::Close() {
  commandWriter.reset();
  replyReader.reset();
  socketStream.reset();
  controlSocket.reset();
}

void FtpSession::PollServerMessages() {
  if (!controlSocket) return;
  if ((outOfStep_ || pendingNoops_ > 0) && !app_.ftpBusy && controlSocket->HasArrivals()) {
    // The late word on an exchange that was given up: not news for the user.
    // The next command still puts the connection in step first.
    BusyScope busy(app_);
    if (ReadReply() && pendingNoops_ > 0 && lastReply.Is(kResyncReplyCode)) --pendingNoops_;
    return;
  }
  controlSocket->PollArrivals();
}

}  // namespace tallow
