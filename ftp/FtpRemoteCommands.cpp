// FtpSession: the remote file commands. Success is the reply code that the
// command's success carries; an exchange that brought no reply has no code,
// so it counts as failure.
#include "app/BusyScope.h"
#include "ftp/FtpSession.h"

namespace tallow {

bool FtpSession::CommandAnswers(const std::string& text, int code) {
  BusyScope busy(app_);
  Command(text);
  return lastReply.Is(code);
}

bool FtpSession::DeleteFile(const std::string& path) {
  return CommandAnswers("DELE /" + path, 250);
}

bool FtpSession::RemoveFolder(const std::string& path) {
  return CommandAnswers("RMD /" + path, 250);
}

bool FtpSession::MakeFolder(const std::string& parent, const std::string& name) {
  if (!remoteDirectory.ChangeFolder(parent)) return false;
  if (!CommandAnswers("MKD " + name, 257)) return false;
  remoteDirectory.DropFolder(parent);
  return true;
}

bool FtpSession::RenameItem(const std::string& oldPath, const std::string& newPath) {
  if (!CommandAnswers("RNFR /" + oldPath, 350)) return false;
  return CommandAnswers("RNTO /" + newPath, 250);
}

}  // namespace tallow
