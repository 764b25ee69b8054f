/*
 * Hands the clipboard's paste to the JobEngine, choosing the server or local side from the
 * destination kind, and passes back the folders the job changed.
 */
#include "ui/PasteJob.h"

#include "ftp/FtpSession.h"
#include "ops/JobEngine.h"
#include "ui/RemoteFolder.h"

namespace tallow {

bool RunPasteJob(FtpSession& session, Clipboard& clipboard, const std::string& destFolder,
                 ItemKind destKind, RefreshFolderList& changed) {
  // The root bit is ignored; every kind other than an FTP folder pastes locally.
  const bool toServer = WithoutRoot(destKind) == kFtpFolder;
  JobEngine engine(session, clipboard);
  const bool ran = engine.paste(toServer ? RemoteFolderPath(destFolder) : destFolder,
                                toServer ? Side::Ftp : Side::Local);
  changed = engine.RefreshList;
  return ran;
}

}  // namespace tallow
