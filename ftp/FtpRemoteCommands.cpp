// FtpSession: the remote file commands. Success is the reply code that the
// command's success carries, read from the start of lastMessage; an error
// text of the session never starts with a digit, so it counts as failure.
#include "app/BusyScope.h"
#include "ftp/FtpSession.h"

namespace tallow {

bool FtpSession::CommandAnswers(const std::string& text, std::string_view code) {
  BusyScope busy(app_);
  Command(text);
  return lastMessage.starts_with(code);
}

bool FtpSession::DeleteFile(const std::string& path) {
  return CommandAnswers("DELE /" + path, "250");
}

bool FtpSession::RemoveFolder(const std::string& path) {
  return CommandAnswers("RMD /" + path, "250");
}

bool FtpSession::MakeFolder(const std::string& parent, const std::string& name) {
  if (!remoteDirectory.ChangeFolder(parent)) return false;
  if (!CommandAnswers("MKD " + name, "257")) return false;
  remoteDirectory.DropFolder(parent);
  return true;
}

bool FtpSession::RenameItem(const std::string& oldPath, const std::string& newPath) {
  if (!CommandAnswers("RNFR /" + oldPath, "350")) return false;
  return CommandAnswers("RNTO /" + newPath, "250");
}

}  // namespace tallow
