// Building the records of one clipboard entry for a paste destination: one
// record per file, folders expanded now (their folder trees are created on
// the destination side while the records are written).
#include <algorithm>

#include "ftp/FolderExpansion.h"
#include "model/LocalTreeWalker.h"
#include "ops/JobEngine.h"

namespace tallow {
namespace {

std::string Slashes(std::string path) {
  std::replace(path.begin(), path.end(), '\\', '/');
  return path;
}

// The server path of a file named `name` pasted into the server folder
// `folder`: absolute, "/" separators, never beginning with "//".
std::string UploadDestination(const std::string& folder, const std::string& name) {
  std::string path = folder + "\\" + name;
  if (!path.starts_with('\\') && !path.starts_with('/')) path.insert(0, "\\");
  path = Slashes(std::move(path));
  if (path.starts_with("//")) path.erase(0, 1);
  return path;
}

// A clipboard FTP file path as the transfers take it: absolute, "/" separators.
std::string DownloadSource(const std::string& path) {
  std::string result = Slashes(path);
  if (!result.starts_with('/')) result.insert(0, "/");
  return result;
}

}  // namespace

bool JobEngine::BuildEntryRecords(std::size_t index, const std::string& destination, Side side) {
  const std::string& path = clipboard_.path(index);
  const std::string& name = clipboard_.name(index);
  const ItemKind kind = clipboard_.kind(index);
  const bool cut = clipboard_.cutMode;
  const bool onlyIfNewer = clipboard_.onlyIfNewer;
  RecordFlags flags = 0;
  if (cut) flags |= kRemoveSource;
  if (onlyIfNewer) flags |= kOnlyIfNewer;

  if (side == Side::Local) {
    switch (kind) {
      case kLocalFile:
        return jobFile.writeRecord(RecordKind::LocalCopy, path, destination + "\\" + name, 0,
                                   flags);
      case kLocalFolder: {
        LocalTreeWalker walker;
        walker.SetCopyRoots(path, destination);
        return walker.ExpandLocalCopy(jobFile, cut, onlyIfNewer);
      }
      case kFtpFile: {
        const std::string local = destination.empty() ? name : destination + "\\" + name;
        return jobFile.writeRecord(RecordKind::Download, DownloadSource(path), local, 0, flags);
      }
      case kFtpFolder: {
        FolderExpansion expansion(session_, jobFile, cut, onlyIfNewer);
        return expansion.DownloadFolder(path, destination, name);
      }
      default:
        return true;
    }
  }
  // An FTP destination: only local entries make records; FTP to FTP is not done.
  switch (kind) {
    case kLocalFile:
      return jobFile.writeRecord(RecordKind::Upload, UploadDestination(destination, name), path, 0,
                                 flags);
    case kLocalFolder: {
      FolderExpansion expansion(session_, jobFile, cut, onlyIfNewer);
      return expansion.UploadFolder(path, destination, name);
    }
    default:
      return true;
  }
}

}  // namespace tallow
