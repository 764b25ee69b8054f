// FtpSession: the binary type, the PORT and EPRT commands and the folder listing.
#include <vector>

#include "app/BusyScope.h"
#include "app/OperationScope.h"
#include "app/StringTable.h"
#include "ftp/DataChannel.h"
#include "ftp/FtpSession.h"
#include "ftp/PortArgument.h"
#include "fw/Backend.h"

namespace tallow {
namespace {

constexpr int kListenBacklog = 5;
constexpr size_t kDataBlockSize = 64 * 1024;

void ShowCommunicationError(int textId) {
  fw::ShowMessage(LoadResString(textId), LoadResString(IDS_TALLOW), fw::Icon::Exclamation);
}

}  // namespace

bool FtpSession::UseBinaryType() {
  binaryType_ = Command("TYPE I");
  return binaryType_;
}

bool FtpSession::OpenDataPort(CFixedSocket& listener) {
  if (!controlSocket) return false;
  // The server reaches us at the address its control connection ends at.
  std::optional<std::string> address = controlSocket->LocalAddress();
  if (!address) return false;
  if (!listener.CreateListening(kListenBacklog, *address)) return false;
  std::optional<int> port = listener.LocalPort();
  if (!port) return false;
  // PORT carries IPv4 addresses only; every server takes it for them.
  if (controlSocket->IsIPv6()) return Command("EPRT " + EprtArgument(*address, *port));
  return Command("PORT " + PortArgument(*address, *port));
}

int64_t FtpSession::ListWorkingFolder(ListingSink& sink) {
  OperationScope operation(app_);
  BusyScope busy(app_);
  DataChannel channel(*this);
  if (!channel.Open("LIST")) {
    busy.End();
    switch (channel.failure()) {
      case DataChannel::Failure::Refused:
        ShowCommunicationError(IDS_COMMUNICATION_ERROR_15);
        break;
      case DataChannel::Failure::NoConnection:
        ShowCommunicationError(IDS_COMMUNICATION_ERROR_16);
        break;
      default:
        break;
    }
    return -1;
  }

  // Until the server closes the data connection. The completion reply may
  // already be waiting on the control connection; it is read afterwards, also
  // after a failure, so that the next command does not take it for its own.
  std::vector<char> block(kDataBlockSize);
  int64_t total = 0;
  bool failed = false;
  for (;;) {
    std::ptrdiff_t got = channel.Receive(block.data(), block.size());
    if (got == 0) break;
    if (got < 0 || !sink.Append(block.data(), static_cast<size_t>(got))) {
      failed = true;
      break;
    }
    total += got;
    app_.PumpMessages();
  }
  const bool stopped = channel.Cancelled();
  const bool completed = channel.Finish(failed);
  if (stopped) return -1;
  if (failed) {
    lastMessage = LoadResString(IDS_SOCKET_ERROR);
    return -1;
  }
  return completed ? total : -1;
}

}  // namespace tallow
