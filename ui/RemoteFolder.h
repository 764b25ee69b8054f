#pragma once
// One read of an FTP folder for the views: the listing of the remote
// directory model (cached, or fetched from the server), split into its
// sub-folders and files, each with its listing line's size and time. Lines
// of 34 characters or fewer and names that cannot be one path component are
// left out (a hostile listing never becomes a path).
#include <cstdint>
#include <string>
#include <vector>

namespace tallow {

class FtpSession;

struct RemoteEntry {
  std::string name;
  int64_t size = 0;  // 0 when the listing gives none
  int64_t time = 0;  // 0 when the listing gives none
};

struct RemoteFolderContents {
  bool read = false;  // false: the folder could not be listed
  std::vector<RemoteEntry> folders;
  std::vector<RemoteEntry> files;
};

// The remote form of a view's folder path: every "\" turned into "/", and
// the server's root ("/" or "") as the empty path.
std::string RemoteFolderPath(std::string viewPath);

// Lists the folder `viewPath` (a view path, see RemoteFolderPath).
RemoteFolderContents ReadRemoteFolder(FtpSession& session, const std::string& viewPath);

}  // namespace tallow
