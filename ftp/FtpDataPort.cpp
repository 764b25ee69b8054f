// FtpSession: active-mode data connections (PORT) and the folder listing.
#include <vector>

#include "app/BusyScope.h"
#include "app/StringTable.h"
#include "ftp/FtpSession.h"
#include "ftp/PortArgument.h"
#include "fw/Backend.h"

namespace tallow {
namespace {

constexpr int kListenBacklog = 5;
constexpr size_t kDataBlockSize = 64 * 1024;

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
  if (!listener.CreateListening(kListenBacklog)) return false;
  std::optional<int> port = listener.LocalPort();
  if (!port) return false;
  return Command("PORT " + PortArgument(*address, *port));
}

int64_t FtpSession::ListWorkingFolder(ListingSink& sink) {
  BusyScope busy(app_);
  if (!UseBinaryType()) return -1;

  lastMessage = LoadResString(IDS_CAN_NOT_GET_SOCKET_NAME);
  CFixedSocket listener(waits_);
  if (!OpenDataPort(listener)) return -1;
  if (!SendCommand("LIST")) return -1;

  // 150, or 125 from servers that opened the data connection at PORT already.
  if (!ReadReply() || replyClass != 1) {
    busy.End();
    fw::ShowMessage(LoadResString(IDS_COMMUNICATION_ERROR_15), LoadResString(IDS_TALLOW),
                    fw::Icon::Exclamation);
    return -1;
  }
  CFixedSocket data(waits_);
  if (!listener.Accept(data)) {
    busy.End();
    fw::ShowMessage(LoadResString(IDS_COMMUNICATION_ERROR_16), LoadResString(IDS_TALLOW),
                    fw::Icon::Exclamation);
    return -1;
  }
  listener.Close();

  // Until the server closes the data connection. The completion reply may
  // already be waiting on the control connection; it is read afterwards, also
  // after a failure, so that the next command does not take it for its own.
  std::vector<char> block(kDataBlockSize);
  int64_t total = 0;
  bool failed = false;
  for (;;) {
    std::ptrdiff_t got = data.Receive(block.data(), block.size());
    if (got == 0) break;
    if (got < 0 || !sink.Append(block.data(), static_cast<size_t>(got))) {
      failed = true;
      break;
    }
    total += got;
    app_.PumpMessages();
  }
  data.Close();
  bool completed = Command("");
  if (failed) {
    lastMessage = LoadResString(IDS_SOCKET_ERROR);
    return -1;
  }
  return completed ? total : -1;
}

}  // namespace tallow
