#pragma once
// The control connection's socket. Besides the blocking calls of CFixedSocket
// it notices text the server sends on its own, while no exchange is running.
//
// There are no socket notifications on this platform, so the explorer asks:
// the folder tree view's one-second timer calls FtpSession::PollServerMessages,
// which calls PollArrivals here. While `ftpBusy` is set the bytes belong to the
// exchange that waits for them and are left alone.
#include "app/CBrindleApp.h"
#include "ftp/CFixedSocket.h"

namespace tallow {

class CControlSocket : public CFixedSocket {
 public:
  explicit CControlSocket(CBrindleApp& app, WaitPolicy policy = {})
      : CFixedSocket(policy), app_(app) {}

  // When bytes have arrived and no exchange is running, takes up to 999 of
  // them and shows them in a "FTP Server Message" box; a text that begins with
  // "221" (the server is closing) sets `serverClosed`. Never waits.
  void PollArrivals();
  // True when bytes (or the server's close) are waiting to be read. Never waits.
  bool HasArrivals() const;

 private:
  void OnReceive();

  CBrindleApp& app_;
};

}  // namespace tallow
