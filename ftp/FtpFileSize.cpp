// FtpSession: the size of a local file, and of a remote one through SIZE.
#include "app/BusyScope.h"
#include "ftp/FtpSession.h"
#include "platform/FileOps.h"

namespace tallow {
namespace {

// The size in a SIZE reply ("213 1234"): the decimal number that starts at
// the fifth character, leading blanks skipped; -1 when there is none. The
// reply is server text: a number of more digits than any file size has (over
// 18) is no size either, and cannot overflow.
int64_t SizeInReply(const std::string& reply) {
  constexpr size_t kMostDigits = 18;
  size_t at = 4;
  while (at < reply.size() && (reply[at] == ' ' || reply[at] == '\t')) ++at;
  const size_t first = at;
  int64_t size = 0;
  for (; at < reply.size() && reply[at] >= '0' && reply[at] <= '9'; ++at) {
    if (at - first == kMostDigits) return -1;
    size = size * 10 + (reply[at] - '0');
  }
  return at == first ? -1 : size;
}

}  // namespace

int64_t FtpSession::FileSize(const std::string& path, bool remote) {
  BusyScope busy(app_);
  if (!remote) return platform::FileSize(path);

  std::string remotePath = path;
  for (char& c : remotePath) {
    if (c == '\\') c = '/';
  }
  if (remotePath.empty()) return -1;
  if (remotePath.front() != '/') remotePath.insert(remotePath.begin(), '/');
  // The size that matters is the binary one, and some servers refuse SIZE in
  // ASCII mode, the default of a new connection.
  if (!binaryType_) UseBinaryType();
  if (!Command("SIZE " + remotePath)) return -1;
  return SizeInReply(lastMessage);
}

int64_t FtpSession::QueryRemoteSize(const std::string& remotePath) {
  return FileSize(remotePath, true);
}

}  // namespace tallow
