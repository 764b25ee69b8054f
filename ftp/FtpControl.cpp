// FtpSession: the control connection, command lines and replies.
#include <string_view>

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

// The decimal number a reply line starts with (0 when none). Digits past the
// ninth are ignored, so a hostile line cannot overflow it.
int LeadingCode(const std::string& line) {
  int code = 0;
  for (size_t i = 0; i < line.size() && i < 9; ++i) {
    if (line[i] < '0' || line[i] > '9') break;
    code = code * 10 + (line[i] - '0');
  }
  return code;
}

bool IsContinuationLine(const std::string& line) { return line.size() >= 4 && line[3] == '-'; }

bool EndsReply(const std::string& line, int code) {
  return line.size() >= 4 && line[3] == ' ' && LeadingCode(line) == code;
}

}  // namespace

bool FtpSession::Connect(const std::string& host, int port) {
  Close();              // reader and writer must never outlive the socket they read
  binaryType_ = false;  // a new connection starts in the server's default type
  lastMessage = LoadResString(IDS_UNABLE_TO_CREATE_SOCKET_1);
  controlSocket = std::make_unique<CControlSocket>(app_, waits_);
  if (!controlSocket->Create()) {
    ReportError(lastMessage);
    return false;
  }
  lastMessage = LoadResString(IDS_UNABLE_TO_CONNECT_TO_THE_SERVER);
  if (!controlSocket->Connect(TrimBlanks(host), port)) {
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
  lastMessage = LoadResString(IDS_NETWORK_ERROR);
  if (!commandWriter || !IsSingleLineCommand(text)) return false;
  if (!commandWriter->Write(text + "\r\n")) return false;
  return commandWriter->Flush();
}

bool FtpSession::ReadLine() {
  lastMessage.clear();
  ReplyReader::Status status =
      replyReader ? replyReader->ReadLine(lastMessage) : ReplyReader::Status::Failed;
  if (status == ReplyReader::Status::Failed) {
    lastMessage = LoadResString(IDS_NETWORK_ERROR);
    ReportError(lastMessage);
    return false;
  }
  if (status == ReplyReader::Status::NoReply) {
    lastMessage = LoadResString(IDS_NO_REPLY_FROM_SERVER);
    ReportError(lastMessage);
    return false;
  }
  replyClass = lastMessage[0] - '0';
  return true;
}

bool FtpSession::ReadReply() {
  if (!ReadLine()) return false;
  if (!IsContinuationLine(lastMessage)) return true;
  const int code = LeadingCode(lastMessage);
  do {
    if (!ReadLine()) return false;
  } while (!EndsReply(lastMessage, code));
  return true;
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
  if (controlSocket) controlSocket->PollArrivals();
}

}  // namespace tallow
