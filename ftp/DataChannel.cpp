#include "ftp/DataChannel.h"

#include <optional>

#include "app/StringTable.h"
#include "ftp/FtpSession.h"
#include "ftp/PassiveReply.h"

namespace tallow {
namespace {

// How long the closing reply of a stopped or broken transfer is waited for
// before it is left for later: a server notices a closed data connection at
// its next write, which a trickling server may not make for a long time.
constexpr int kLateReplyGraceMs = 500;
// "Can't open data connection": the server could not reach us.
constexpr int kCannotOpenDataConnection = 425;

}  // namespace

DataChannel::DataChannel(FtpSession& session) : session_(session), data_(session.waits()) {
  data_.SetCancelToken(&session_.app().cancel);
}

DataChannel::~DataChannel() {
  if (open_) Finish(true);
}

bool DataChannel::Cancelled() const { return session_.app().cancel.Requested(); }

bool DataChannel::Open(const std::string& command, int64_t restartOffset) {
  failure_ = Failure::None;
  restartAccepted_ = false;
  if (!session_.controlSocket || !session_.UseBinaryType()) {
    failure_ = Cancelled() ? Failure::Cancelled : Failure::Setup;
    return false;
  }
  Attempt attempt = session_.UsesPassiveMode() ? OpenPassive(command, restartOffset)
                                               : OpenActive(command, restartOffset);
  if (attempt == Attempt::TryPassive) {
    failure_ = Failure::None;
    attempt = OpenPassive(command, restartOffset);
    // The way to this server is through passive mode: stay with it.
    if (attempt == Attempt::Opened) session_.passiveAfterActiveFailed_ = true;
  }
  open_ = attempt == Attempt::Opened;
  return open_;
}

DataChannel::Attempt DataChannel::OpenActive(const std::string& command, int64_t restartOffset) {
  session_.lastMessage = LoadResString(IDS_CAN_NOT_GET_SOCKET_NAME);
  CFixedSocket listener(session_.waits());
  listener.SetCancelToken(&session_.app().cancel);
  if (!session_.OpenDataPort(listener)) {
    if (Cancelled()) {
      failure_ = Failure::Cancelled;
      return Attempt::Failed;
    }
    // A server that refuses active mode outright (vsftpd's port_enable=NO).
    if (session_.lastReply.Class() == 5) return Attempt::TryPassive;
    failure_ = Failure::Setup;
    return Attempt::Failed;
  }
  if (!SendTransferCommand(command, restartOffset)) {
    if (!Cancelled() && session_.lastReply.Is(kCannotOpenDataConnection)) {
      return Attempt::TryPassive;
    }
    return Attempt::Failed;
  }
  // A reply that came right behind the preliminary one is the server giving
  // up already (150, then 425): its connection is not waited for.
  const bool replyWaiting = session_.replyReader->HasBufferedBytes();
  if (replyWaiting ? listener.AcceptWaiting(data_)
                   : listener.Accept(data_, session_.controlSocket.get())) {
    return Attempt::Opened;
  }
  switch (replyWaiting ? CFixedSocket::Failure::ServerGaveUp : listener.failure()) {
    case CFixedSocket::Failure::ServerGaveUp:
      // The server spoke first: 425 when it could not reach us, or it closed.
      if (session_.ReadReply() && session_.lastReply.Class() == 4) return Attempt::TryPassive;
      failure_ = Failure::NoConnection;
      return Attempt::Failed;
    case CFixedSocket::Failure::TimedOut:
      // Its connection never came: something between us drops it.
      session_.ReadLateReply(kLateReplyGraceMs);
      return Attempt::TryPassive;
    case CFixedSocket::Failure::Cancelled:
      session_.lastMessage = LoadResString(IDS_USER_BREAK);
      session_.ReadLateReply(kLateReplyGraceMs);
      failure_ = Failure::Cancelled;
      return Attempt::Failed;
    default:
      session_.ReadLateReply(kLateReplyGraceMs);
      failure_ = Failure::NoConnection;
      return Attempt::Failed;
  }
}

DataChannel::Attempt DataChannel::OpenPassive(const std::string& command, int64_t restartOffset) {
  if (Attempt connected = ConnectPassive(); connected != Attempt::Opened) return connected;
  if (!SendTransferCommand(command, restartOffset)) {
    data_.Close();
    return Attempt::Failed;
  }
  return Attempt::Opened;
}

DataChannel::Attempt DataChannel::ConnectPassive() {
  std::optional<std::string> peer = session_.controlSocket->PeerAddress();
  if (!peer) {
    session_.lastMessage = LoadResString(IDS_CAN_NOT_GET_SOCKET_NAME);
    failure_ = Failure::Setup;
    return Attempt::Failed;
  }
  // PASV names IPv4 addresses only: over IPv6 the port comes from EPSV or
  // not at all.
  const bool epsvOnly = session_.controlSocket->IsIPv6();
  std::optional<PassiveTarget> target;
  if (epsvOnly || !session_.epsvRefused_) {
    if (session_.Command("EPSV")) {
      if (std::optional<int> port = EpsvPort(session_.lastMessage)) target = {*peer, *port};
    }
    if (Cancelled() || (!target && (epsvOnly || session_.lastReply.code == 0))) {
      failure_ = Cancelled() ? Failure::Cancelled : Failure::Setup;
      return Attempt::Failed;
    }
    // Not understood or not readable: PASV from now on.
    if (!target) session_.epsvRefused_ = true;
  }
  if (!target) {
    if (!session_.Command("PASV")) {
      failure_ = Cancelled() ? Failure::Cancelled : Failure::Setup;
      return Attempt::Failed;
    }
    std::optional<PassiveTarget> reported = PasvTarget(session_.lastMessage);
    if (!reported) {
      failure_ = Failure::Setup;
      return Attempt::Failed;
    }
    target = PassiveTarget{PassiveConnectAddress(reported->address, *peer), reported->port};
  }
  if (data_.Connect(target->address, target->port)) return Attempt::Opened;
  data_.Close();
  if (data_.failure() == CFixedSocket::Failure::Cancelled) {
    failure_ = Failure::Cancelled;
  } else {
    session_.lastMessage = LoadResString(IDS_UNABLE_TO_CONNECT_TO_THE_SERVER);
    failure_ = Failure::NoConnection;
  }
  return Attempt::Failed;
}

bool DataChannel::SendTransferCommand(const std::string& command, int64_t restartOffset) {
  // The restart request goes right before the transfer command: a server may
  // forget the offset at any other command.
  if (restartOffset > 0) {
    session_.Command("REST " + std::to_string(restartOffset));
    restartAccepted_ = session_.lastReply.Is(350);
  }
  if (!session_.SendCommand(command)) {
    failure_ = Failure::Setup;
    return false;
  }
  // 150, or 125 from servers that connected at PORT already.
  if (!session_.ReadReply() || session_.lastReply.Class() != 1) {
    failure_ = Cancelled() ? Failure::Cancelled : Failure::Refused;
    return false;
  }
  return true;
}

std::ptrdiff_t DataChannel::Receive(char* buffer, size_t capacity) {
  if (Cancelled()) return -1;
  return data_.Receive(buffer, capacity);
}

bool DataChannel::Send(const char* bytes, size_t count) {
  if (Cancelled()) return false;
  return data_.Send(bytes, count) == static_cast<std::ptrdiff_t>(count);
}

bool DataChannel::Finish(bool abandoned) {
  if (!open_) return false;
  open_ = false;
  data_.Close();
  if (abandoned || Cancelled()) {
    return session_.ReadLateReply(kLateReplyGraceMs) && session_.lastReply.Class() == 2;
  }
  return session_.Command("");
}

}  // namespace tallow
