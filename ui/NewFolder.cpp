/*
 * Makes a new folder in the folder a view shows: on the device under a generated free name, or on
 * the FTP server under a name the user types. Each function shows its own failure message and
 * returns the created name, or nullopt after a failure or a cancel.
 */
#include "ui/NewFolder.h"

#include "app/StringTable.h"
#include "ftp/FtpSession.h"
#include "fw/Backend.h"
#include "ops/EnterNameDialog.h"
#include "platform/FileOps.h"
#include "ui/LocalFolder.h"
#include "ui/NewFolderName.h"
#include "ui/RemoteFolder.h"

namespace tallow {

std::optional<std::string> CreateLocalNewFolder(const std::string& folderPath) {
  const std::string folder = WithBackslash(folderPath);
  const std::string name = FreeNewFolderName(
      [&](const std::string& candidate) { return platform::PathExists(folder + candidate); });
  if (!platform::CreateFolder(folder + name)) {
    fw::ShowMessage(LoadResString(IDS_CAN_NOT_CREATE_FOLDER), LoadResString(IDS_TALLOW),
                    fw::Icon::None);
    return std::nullopt;
  }
  return name;
}

std::optional<std::string> CreateRemoteNewFolder(FtpSession& session, const std::string& viewPath) {
  EnterNameDialog dialog(LoadResString(IDS_ENTER_FOLDER_NAME), LoadResString(IDS_NEWFOLDER), {""});
  if (dialog.DoModal() != fw::kIdOk) return std::nullopt;
  // The view path is turned into the server form first; on refusal the server's reply kept in
  // lastMessage is shown.
  if (!session.MakeFolder(RemoteFolderPath(viewPath), dialog.name())) {
    fw::ShowMessage(session.lastMessage, LoadResString(IDS_TALLOW), fw::Icon::None);
    return std::nullopt;
  }
  return dialog.name();
}

}  // namespace tallow
