// The edit commands of the document: gathering the marked items into the
// clipboard, Copy, Cut, Paste, Delete, Rename with RenameViewItem, Only If
// Newer, and the properties routine.
#include "accounts/FilePropertiesDialog.h"
#include "accounts/MultipleFilesDialog.h"
#include "app/StringTable.h"
#include "fw/Backend.h"
#include "ftp/FtpSession.h"
#include "ops/DeleteConfirmation.h"
#include "ops/JobEngine.h"
#include "platform/FileOps.h"
#include "platform/LastError.h"
#include "ui/BusyOperation.h"
#include "ui/CBrindleDoc.h"
#include "ui/FtpAccess.h"
#include "ui/PasteJob.h"
#include "ui/RemoteFolder.h"

namespace tallow {
namespace {

std::string Caption() { return LoadResString(IDS_TALLOW); }

// A string-table text with its "%d" replaced by `count`.
std::string WithCount(StringId id, int count) {
  std::string text = LoadResString(id);
  if (const auto at = text.find("%d"); at != std::string::npos)
    text.replace(at, 2, std::to_string(count));
  return text;
}

}  // namespace

// The views add their marked items for `hint`. If none are marked, the selected item is taken
// instead. When even that leaves the clipboard empty, the user is told and false is returned.
bool CBrindleDoc::Gather(int hint) {
  clipboard.clear();
  UpdateAllViews(nullptr, hint);
  if (clipboard.isEmpty()) UpdateAllViews(nullptr, HINT_TAKE_SELECTED);
  if (!clipboard.isEmpty()) return true;
  fw::ShowMessage(LoadResString(IDS_YOU_MUST_SELECT_FILE_S_AND_OR_FOLDER), Caption(),
                  fw::Icon::Exclamation);
  return false;
}

void CBrindleDoc::OnCopy() {
  clipboard.onlyIfNewer = onlyIfNewer != 0;
  clipboard.cutMode = false;
  Gather(HINT_COPY);
  // cutMode is false both before and after the gather, and Gather's result is not needed because
  // it has already warned on an empty selection.
  clipboard.cutMode = false;
}

void CBrindleDoc::OnCut() {
  app_.cancel.Reset();
  clipboard.onlyIfNewer = onlyIfNewer != 0;
  if (!Gather(HINT_CUT)) return;
  // Cut mode is set only after the gather succeeds, and any refused root below clears the
  // clipboard, so a later paste has nothing to move.
  clipboard.cutMode = true;
  for (std::size_t i = 0; i < clipboard.count(); ++i) {
    if (!clipboard.path(i).empty()) continue;  // only a root has an empty path
    const ItemKind kind = clipboard.kind(i);
    if (WithoutRoot(kind) == kLocalFolder) {
      fw::ShowMessage(LoadResString(IDS_YOU_CANT_CUT_ENTIRE_LOCAL_ROOT), Caption(),
                      fw::Icon::Stop);
      clipboard.clear();
      return;
    }
    if (WithoutRoot(kind) == kFtpFolder &&
        fw::ShowMessage(LoadResString(IDS_ARE_YOU_SURE_YOU_WANT_TO_CUT_ENTIRE), Caption(),
                        fw::Icon::Stop, fw::Buttons::YesNo) != fw::Answer::Yes) {
      clipboard.clear();
      return;
    }
  }
}

void CBrindleDoc::OnPaste() {
  // The active view names the destination (destFolder, destKind) before the busy scope begins.
  UpdateAllViews(nullptr, HINT_PASTE_BEGIN);
  {
    // The scope ends the busy state on every early return below.
    BusyOperation operation(app_, setBusy);
    clipboard.onlyIfNewer = onlyIfNewer != 0;
    if (clipboard.cutMode && app_.settings().ReadInt("Confirmations", "Cut") == 1 &&
        fw::ShowMessage(LoadResString(IDS_CUT_COMMAND_REMOVES_SOURCE_FILES_BUT_LEAVES_DIRECTORIES),
                        Caption(), fw::Icon::Question, fw::Buttons::YesNo) != fw::Answer::Yes)
      return;
    if (!app_.loggedIn && WithoutRoot(destKind) == kFtpFolder) {
      fw::ShowMessage(LoadResString(IDS_NOT_LOGGED_IN_FTP_SITE), Caption(),
                      fw::Icon::Exclamation);
      return;
    }
    // The tree refuses a paste without a destination by clearing the flag.
    pasteRunning = true;
    UpdateAllViews(nullptr, HINT_PASTE);
    // A view that has no destination clears pasteRunning during HINT_PASTE, which ends the paste
    // here.
    if (!pasteRunning) return;
    if (app_.ftpSession != nullptr)
      RunPasteJob(*app_.ftpSession, clipboard, destFolder, destKind, jobChanges);
    // Views are told the job is done even when there is no session, so they stay in step.
    UpdateAllViews(nullptr, HINT_JOB_DONE);
    pasteRunning = false;
    // The clipboard is emptied after every paste, so a cut cannot be pasted a second time.
    clipboard.clear();
    UpdateAllViews(nullptr, HINT_DESELECT_ALL);
  }
}

void CBrindleDoc::OnDelete() {
  BusyOperation operation(app_, setBusy);
  clipboard.onlyIfNewer = onlyIfNewer != 0;
  clipboard.cutMode = false;
  if (!Gather(HINT_DELETE)) return;
  // jobChanges records what the engine reports as changed, for the views' refresh under
  // HINT_JOB_DONE, which is also sent when the user declines.
  if (ConfirmClipboardDeletion(clipboard, app_.settings()) && app_.ftpSession != nullptr) {
    JobEngine engine(*app_.ftpSession, clipboard);
    engine.deleteClipboard();
    jobChanges = engine.RefreshList;
  }
  UpdateAllViews(nullptr, HINT_JOB_DONE);
  clipboard.clear();
}

void CBrindleDoc::OnRename() {
  app_.cancel.Reset();
  UpdateAllViews(nullptr, HINT_RENAME);
}

void CBrindleDoc::OnUpdateOnlyIfNewer(fw::CommandUi& ui) {
  ui.Enable(!pasteRunning);
  ui.SetCheck(onlyIfNewer == 1);
}

bool CBrindleDoc::RenameViewItem(std::string folder, const std::string& oldName,
                                 const std::string& newName, ItemKind kind) {
  app_.cancel.Reset();
  // Adds a trailing "\" to folders longer than one character, so "\A" becomes "\A\" while "\"
  // stays as it is.
  if (folder.size() > 1 && folder.back() != '\\') folder += '\\';
  switch (WithoutRoot(kind)) {
    case kLocalFile:
    case kLocalFolder: {
      // The existence check comes first, so MoveFile never replaces an item that already has the
      // new name.
      if (platform::PathExists(folder + newName)) {
        fw::ShowMessage(LoadResString(IDS_NAME_ALREADY_EXISTS), Caption(), fw::Icon::Exclamation);
        return false;
      }
      if (platform::MoveFile(folder + oldName, folder + newName)) return true;
      fw::ShowMessage(platform::LastErrorText(), LoadResString(IDS_ERROR), fw::Icon::Exclamation);
      return false;
    }
    case kFtpFile:
    case kFtpFolder: {
      FtpSession* session = app_.ftpSession;
      const std::string from = RemoteFolderPath(folder + oldName);
      const std::string to = RemoteFolderPath(folder + newName);
      if (session != nullptr && session->RenameItem(from, to)) {
        // The parent folder's cached listing is dropped, so its next read asks the server again.
        session->remoteDirectory.DropFolder(RemoteFolderPath(folder));
        return true;
      }
      fw::ShowMessage(LoadResString(WithoutRoot(kind) == kFtpFile ? IDS_CANT_RENAME_FTP_FILE
                                                                 : IDS_CANT_RENAME_FTP_FOLDER),
                      Caption(), fw::Icon::Exclamation);
      return false;
    }
    default:
      // Any kind that is neither local nor FTP is renamed as a virtual shortcut.
      return renameVirtualShortcut(oldName, newName);
  }
}

bool CBrindleDoc::RunPropertiesRoutine() {
  clipboard.onlyIfNewer = false;
  clipboard.cutMode = false;
  clipboard.clear();
  // Items are gathered as for Copy, but with onlyIfNewer and cut mode off.
  UpdateAllViews(nullptr, HINT_COPY);
  // With two or more items, they are counted by kind; for example, two local files and one FTP
  // folder give counts {0,2,1,0} and a two-line summary.
  if (clipboard.count() >= 2) {
    int counts[4] = {0, 0, 0, 0};
    const ItemKind kinds[4] = {kLocalFolder, kLocalFile, kFtpFolder, kFtpFile};
    const StringId texts[4] = {IDS_D_LOCAL_FOLDER_S, IDS_D_LOCAL_FILE_S, IDS_D_FTP_FOLDER_S,
                               IDS_D_FTP_FILE_S};
    for (std::size_t i = 0; i < clipboard.count(); ++i)
      for (int k = 0; k < 4; ++k)
        if (WithoutRoot(clipboard.kind(i)) == kinds[k]) ++counts[k];
    std::string summary;
    for (int k = 0; k < 4; ++k) {
      if (counts[k] == 0) continue;
      if (!summary.empty()) summary += "\r\n";
      summary += WithCount(texts[k], counts[k]);
    }
    std::unique_ptr<SessionItemInfo> remote;
    if (app_.ftpSession != nullptr) remote = std::make_unique<SessionItemInfo>(*app_.ftpSession);
    MultipleFilesDialog dialog(clipboard, summary, counts[2], counts[3], remote.get());
    dialog.DoModal();
    clipboard.clear();
    // The dialog may have changed the items, so the views refresh.
    UpdateAllViews(nullptr, HINT_REFRESH);
    return true;
  }
  if (clipboard.count() == 1) {
    const std::string path = clipboard.path(0);
    const ItemKind kind = clipboard.kind(0);
    // The path and kind are copied before the clipboard is cleared.
    clipboard.clear();
    ShowItemProperties(path, kind);
    return true;
  }
  // An empty selection returns false without a message.
  clipboard.clear();
  return false;
}

void CBrindleDoc::ShowItemProperties(const std::string& path, ItemKind kind) {
  const ItemKind plain = WithoutRoot(kind);
  const bool local = plain == kLocalFolder || plain == kLocalFile;
  const bool file = plain == kLocalFile || plain == kFtpFile;
  std::unique_ptr<SessionItemInfo> remote;
  if (app_.ftpSession != nullptr) remote = std::make_unique<SessionItemInfo>(*app_.ftpSession);
  // remote stays null without a session. An FTP path is converted to its server form, while a
  // local path is passed as it is.
  FilePropertiesDialog dialog(local ? path : RemoteFolderPath(path), local, file, remote.get(),
                              navigator);
  dialog.DoModal();
}

}  // namespace tallow
