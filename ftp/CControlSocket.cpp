/*
 * Shows text that the server sends while the client is idle. PollArrivals and HasArrivals test
 * readiness with a zero wait, and only PollArrivals reads, through OnReceive, when ftpBusy is
 * clear. OnReceive shows what it read in a message box and marks a 221 reply as the server
 * closing.
 */
#include "ftp/CControlSocket.h"

#include <string>

#include "app/StringTable.h"
#include "fw/Backend.h"

namespace tallow {

void CControlSocket::PollArrivals() {
  if (app_.ftpBusy || !socket_.IsOpen()) return;
  if (socket_.Wait(platform::Readiness::Readable, 0) != platform::WaitResult::Ready) return;
  OnReceive();
}

bool CControlSocket::HasArrivals() const {
  return socket_.IsOpen() &&
         socket_.Wait(platform::Readiness::Readable, 0) == platform::WaitResult::Ready;
}

void CControlSocket::OnReceive() {
  char buffer[1000] = {};
  // One byte is held back, so the zeroed buffer always ends in a terminator.
  platform::IoResult result = socket_.Receive(buffer, sizeof buffer - 1);
  // A closed connection or an error is not server text; the next exchange reports it.
  if (result.status != platform::IoStatus::Done || result.count == 0) return;
  std::string text(buffer, result.count);
  fw::ShowMessage(text, LoadResString(IDS_FTP_SERVER_MESSAGE), fw::Icon::None, fw::Buttons::Ok);
  if (text.rfind("221", 0) == 0) app_.serverClosed = true;
}

}  // namespace tallow
