#pragma once
// What the property dialogs need to know of remote items, from the FTP
// session in the layer above: the size the server reports and what the
// current listing says of the item. The explorer implements it over
// FtpSession (FileSize, and RemoteDirectory::GetRemoteFileInfo).
#include <cstdint>
#include <string>

namespace tallow {

struct ListedItem {
  int64_t time = 0;       // seconds since 1970; 0 when the listing does not show the item
  bool readOnly = false;  // the listing says it cannot be written
};

class RemoteItemInfo {
 public:
  virtual ~RemoteItemInfo() = default;
  // The size of the remote file at `path`; -1 when the server gives none.
  virtual int64_t RemoteFileSize(const std::string& path) = 0;
  // The item at `path` as its folder's listing shows it.
  virtual ListedItem FindListedItem(const std::string& path) = 0;
};

// How "Find Target" asks the explorer to show a shortcut's target.
class ExplorerNavigator {
 public:
  virtual ~ExplorerNavigator() = default;
  // Opens the local folder `folder` (a device path, "" for the root) and
  // selects `name` in it.
  virtual void ShowLocalItem(const std::string& folder, const std::string& name) = 0;
};

}  // namespace tallow
