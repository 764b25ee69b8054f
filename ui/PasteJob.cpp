#include "ui/PasteJob.h"

#include <algorithm>
#include <vector>

#include "app/OperationScope.h"
#include "app/StringTable.h"
#include "fw/Backend.h"
#include "ftp/FileTransfer.h"
#include "ftp/FtpSession.h"
#include "platform/FileAttributes.h"
#include "platform/FileCopy.h"
#include "platform/FileFind.h"
#include "platform/FileOps.h"
#include "ui/RemoteFolder.h"

namespace tallow {
namespace {

// Remote paths as the transfers take them: absolute, "/" separators.
std::string ServerPath(const std::string& viewPath) {
  std::string path = RemoteFolderPath(viewPath);
  if (path.empty() || path.front() != '/') path.insert(path.begin(), '/');
  return path;
}

std::string Join(const std::string& folder, const std::string& name, char separator) {
  if (folder.empty()) return name;
  if (folder.back() == separator) return folder + name;
  return folder + separator + name;
}

class InterimPaste {
 public:
  InterimPaste(FtpSession& session, const Clipboard& clipboard, RefreshFolderList& changed)
      : session_(session), clipboard_(clipboard), changed_(changed), transfer_(session, progress_) {
    progress_.onRefresh = [this] { session_.app().PumpMessages(); };
  }

  bool Run(const std::string& destFolder, ItemKind destKind) {
    const bool toLocal = WithoutRoot(destKind) == kLocalFolder;
    for (std::size_t i = 0; i < clipboard_.count() && !Stopped(); ++i) {
      const ItemKind kind = clipboard_.kind(i);
      const std::string& path = clipboard_.path(i);
      const std::string& name = clipboard_.name(i);
      if (name.empty()) {
        failures_.push_back(path.empty() ? LoadResString(IDS_FTP) : path);  // a whole root
        continue;
      }
      const bool fromLocal = IsLocalKind(kind);
      if (!fromLocal && !toLocal) {
        failures_.push_back(name);  // server to server needs the copy engine
        continue;
      }
      Copy(path, name, kind, destFolder, toLocal);
    }
    if (!failures_.empty()) {
      std::string text = LoadResString(IDS_CAN_NOT_COPY_FILE);
      const std::size_t shown = std::min<std::size_t>(failures_.size(), 10);
      for (std::size_t i = 0; i < shown; ++i) text += "\n" + failures_[i];
      if (failures_.size() > shown) text += "\n...";
      fw::ShowMessage(text, LoadResString(IDS_TALLOW), fw::Icon::Exclamation);
    }
    return failures_.empty();
  }

 private:
  bool Stopped() const { return session_.app().cancel.Requested() || progress_.cancelRequested; }

  // One item (file or folder tree) from `source` into the folder `dest`.
  void Copy(const std::string& source, const std::string& name, ItemKind kind,
            const std::string& dest, bool toLocal) {
    if (Stopped()) return;
    const bool fromLocal = IsLocalKind(kind);
    const bool folder = IsFolderKind(kind);
    const std::string target = toLocal ? Join(dest, name, '\\') : Join(dest, name, '/');
    if (folder) {
      if (!MakeFolder(dest, name, target, toLocal)) return;
      for (const auto& [childName, childFolder] : Children(source, fromLocal)) {
        const ItemKind childKind = fromLocal ? (childFolder ? kLocalFolder : kLocalFile)
                                             : (childFolder ? kFtpFolder : kFtpFile);
        Copy(Join(source, childName, '\\'), childName, childKind, target, toLocal);
      }
      return;
    }
    if (Exists(target, toLocal)) {
      failures_.push_back(target);  // never over an existing item
      return;
    }
    bool copied = false;
    if (fromLocal && toLocal) {
      copied = platform::CopyFile(source, target, false);
    } else if (fromLocal) {
      progress_.StartFile(source);
      copied = transfer_.Upload(ServerPath(target), source, false, clipboard_.onlyIfNewer) !=
               TransferResult::Failed;
      session_.remoteDirectory.DropFolder(RemoteFolderPath(dest));
    } else {
      progress_.StartFile(target);
      copied = transfer_.Download(ServerPath(source), target, false, clipboard_.onlyIfNewer) !=
               TransferResult::Failed;
    }
    if (!copied) {
      failures_.push_back(name);
      return;
    }
    changed_.add(dest, toLocal ? Side::Local : Side::Ftp);
    if (clipboard_.cutMode) RemoveSource(source, fromLocal);
  }

  bool MakeFolder(const std::string& dest, const std::string& name, const std::string& target,
                  bool toLocal) {
    if (toLocal) {
      if (platform::FolderExists(target) || platform::CreateFolder(target)) {
        changed_.add(dest, Side::Local);
        return true;
      }
    } else {
      // An existing folder is entered, not made again.
      if (session_.remoteDirectory.ChangeFolder(RemoteFolderPath(target)) ||
          session_.MakeFolder(RemoteFolderPath(dest), name)) {
        changed_.add(dest, Side::Ftp);
        return true;
      }
    }
    failures_.push_back(name);
    return false;
  }

  // The entries of a source folder: name and whether it is a folder.
  std::vector<std::pair<std::string, bool>> Children(const std::string& folder, bool local) {
    std::vector<std::pair<std::string, bool>> children;
    if (local) {
      platform::FileFinder finder(Join(folder, "*.*", '\\'));
      platform::FindRecord record;
      while (finder.Next(record))
        children.emplace_back(record.name,
                              (record.attributes & platform::kAttributeDirectory) != 0);
      return children;
    }
    const RemoteFolderContents contents = ReadRemoteFolder(session_, folder);
    for (const RemoteEntry& entry : contents.folders) children.emplace_back(entry.name, true);
    for (const RemoteEntry& entry : contents.files) children.emplace_back(entry.name, false);
    return children;
  }

  bool Exists(const std::string& target, bool local) {
    if (local) return platform::PathExists(target);
    return session_.remoteDirectory.RemoteFileExists(ServerPath(target));
  }

  void RemoveSource(const std::string& source, bool local) {
    if (local) {
      platform::DeleteFile(source);
      return;
    }
    session_.DeleteFile(RemoteFolderPath(source));
  }

  FtpSession& session_;
  const Clipboard& clipboard_;
  RefreshFolderList& changed_;
  TransferProgress progress_;
  FileTransfer transfer_;
  std::vector<std::string> failures_;
};

}  // namespace

bool RunPasteJob(FtpSession& session, const Clipboard& clipboard, const std::string& destFolder,
                 ItemKind destKind, RefreshFolderList& changed) {
  OperationScope operation(session.app());
  changed.clear();
  InterimPaste paste(session, clipboard, changed);
  return paste.Run(destFolder, destKind);
}

}  // namespace tallow
