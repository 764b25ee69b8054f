#pragma once
// The copy and move engine: turns the clipboard into work on local folders
// and the FTP server, and keeps the list of folders the work changed. For now
// it performs the deletion of the clipboard.
#include <cstddef>
#include <string>

#include "ftp/FtpSession.h"
#include "model/Clipboard.h"
#include "ops/RefreshFolderList.h"

namespace tallow {

class JobEngine {
 public:
  JobEngine(FtpSession& session, Clipboard& clipboard);

  // Deletes the clipboard's entries in clipboard order: local files, local
  // folder trees, FTP files (DELE) and empty FTP folders (RMD). The first
  // failure is shown ("Can not delete file", "Can not delete folder", or the
  // server's reply) and ends the deletion; what was deleted stays deleted.
  // The parent folder of every deleted item goes into the refresh list.
  // True when every entry was deleted.
  bool deleteClipboard();

  // Folders the last job changed.
  RefreshFolderList RefreshList;

 private:
  // Deletes entry `index`; on failure returns false with the text to show.
  bool DeleteEntry(std::size_t index, std::string& failure);
  // Adds the folder that holds `itemPath`; an FTP folder's cached listing is
  // dropped so that it is fetched afresh.
  void AddParentToRefresh(const std::string& itemPath, Side side);

  FtpSession& session_;
  Clipboard& clipboard_;
};

}  // namespace tallow
