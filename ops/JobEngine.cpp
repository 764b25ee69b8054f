#include "ops/JobEngine.h"

#include <algorithm>

#include "app/StringTable.h"
#include "fw/Backend.h"
#include "model/PathUtils.h"
#include "platform/FileOps.h"

namespace tallow {
namespace {

// A clipboard FTP path as the remote commands take it: "/" separators, and
// the root as the empty path.
std::string ServerPath(const std::string& path) {
  std::string result = path;
  std::replace(result.begin(), result.end(), '\\', '/');
  if (result == "/") result.clear();
  return result;
}

}  // namespace

JobEngine::JobEngine(FtpSession& session, Clipboard& clipboard)
    : session_(session), clipboard_(clipboard) {}

bool JobEngine::deleteClipboard() {
  RefreshList.clear();
  for (std::size_t i = 0; i < clipboard_.count(); ++i) {
    std::string failure;
    if (!DeleteEntry(i, failure)) {
      fw::ShowMessage(failure, LoadResString(IDS_TALLOW), fw::Icon::None);
      return false;
    }
  }
  return true;
}

bool JobEngine::DeleteEntry(std::size_t index, std::string& failure) {
  const std::string& path = clipboard_.path(index);
  switch (clipboard_.kind(index)) {
    case kLocalFile:
      if (!platform::DeleteFile(path)) {
        failure = LoadResString(IDS_CAN_NOT_DELETE_FILE);
        return false;
      }
      AddParentToRefresh(path, Side::Local);
      return true;
    case kLocalFolder:
      if (!DeleteLocalTree(path)) {
        failure = LoadResString(IDS_CAN_NOT_DELETE_FOLDER);
        return false;
      }
      AddParentToRefresh(path, Side::Local);
      return true;
    case kFtpFile:
    case kFtpFolder: {
      const std::string serverPath = ServerPath(path);
      const bool deleted = clipboard_.kind(index) == kFtpFile ? session_.DeleteFile(serverPath)
                                                              : session_.RemoveFolder(serverPath);
      if (!deleted) {
        failure = session_.lastMessage;
        return false;
      }
      AddParentToRefresh(serverPath, Side::Ftp);
      return true;
    }
    default:
      return true;  // not an item that can be deleted: passed over
  }
}

void JobEngine::AddParentToRefresh(const std::string& itemPath, Side side) {
  std::string parent = SplitRemotePath(itemPath).folder;
  if (parent.starts_with('\\') || parent.starts_with('/')) parent.erase(0, 1);
  if (side == Side::Ftp) session_.remoteDirectory.DropFolder(parent);
  RefreshList.add(parent, side);
}

}  // namespace tallow
