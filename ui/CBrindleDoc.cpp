/*
 * Holds the explorer's shared view state and turns menu commands into update hints for the views.
 * The static table maps each command id to a handler and an optional update handler, and both
 * OnCommand and OnUpdateCommand go through it. View options are read from the settings at
 * construction and written back at destruction only under SaveOnExit. A handler changes a field
 * the views read and then broadcasts a hint. Navigation commands set targetPath, targetName and
 * targetKind before the hint that uses them.
 */
#include "ui/CBrindleDoc.h"

#include "accounts/DialUpLink.h"
#include "app/StringTable.h"
#include "fw/Backend.h"
#include "ftp/FtpSession.h"
#include "ops/ClipboardContentDialog.h"
#include "platform/DialUpNetwork.h"
#include "platform/FileAttributes.h"
#include "platform/OpenDocument.h"
#include "ui/CommandIds.h"

namespace tallow {

const fw::CommandTable<CBrindleDoc> CBrindleDoc::kCommands{
    {kCmdBack, &CBrindleDoc::OnBack, &CBrindleDoc::OnUpdateBack},
    {kCmdLargeIcons, &CBrindleDoc::OnLargeIcons, &CBrindleDoc::OnUpdateLargeIcons},
    {kCmdSmallIcons, &CBrindleDoc::OnSmallIcons, &CBrindleDoc::OnUpdateSmallIcons},
    {kCmdList, &CBrindleDoc::OnList, &CBrindleDoc::OnUpdateList},
    {kCmdDetails, &CBrindleDoc::OnDetails, &CBrindleDoc::OnUpdateDetails},
    {kCmdRefresh, &CBrindleDoc::OnRefresh},
    {kCmdDeselectAll, &CBrindleDoc::OnDeselectAll},
    {kCmdDisplayHiddenFiles, &CBrindleDoc::OnDisplayHiddenFiles,
     &CBrindleDoc::OnUpdateDisplayHiddenFiles},
    {kCmdDisplaySystemFiles, &CBrindleDoc::OnDisplaySystemFiles,
     &CBrindleDoc::OnUpdateDisplaySystemFiles},
    {kCmdSortByName, &CBrindleDoc::OnSortByName, &CBrindleDoc::OnUpdateSortByName},
    {kCmdSortByType, &CBrindleDoc::OnSortByType, &CBrindleDoc::OnUpdateSortByType},
    {kCmdSortBySize, &CBrindleDoc::OnSortBySize, &CBrindleDoc::OnUpdateSortBySize},
    {kCmdSortByDate, &CBrindleDoc::OnSortByDate, &CBrindleDoc::OnUpdateSortByDate},
    {kCmdNoSort, &CBrindleDoc::OnNoSort, &CBrindleDoc::OnUpdateNoSort},
    // Folder sizes need the local tree walker.
    {kCmdShowFolderSize, nullptr, &CBrindleDoc::OnUpdateShowFolderSize},
    {kCmdRefreshAllRemote, &CBrindleDoc::OnRefreshAllRemote},
    {kCmdFindFiles, &CBrindleDoc::OnFindFiles, &CBrindleDoc::OnUpdateFindFiles},
    {kCmdCut, &CBrindleDoc::OnCut, &CBrindleDoc::OnUpdateEditCommand},
    {kCmdCopy, &CBrindleDoc::OnCopy, &CBrindleDoc::OnUpdateEditCommand},
    {kCmdPaste, &CBrindleDoc::OnPaste, &CBrindleDoc::OnUpdatePaste},
    {kCmdOnlyIfNewer, &CBrindleDoc::OnOnlyIfNewer, &CBrindleDoc::OnUpdateOnlyIfNewer},
    {kCmdPasteShortcuts, &CBrindleDoc::OnPasteShortcuts, &CBrindleDoc::OnUpdatePasteShortcuts},
    {kCmdDelete, &CBrindleDoc::OnDelete, &CBrindleDoc::OnUpdateEditCommand},
    {kCmdRename, &CBrindleDoc::OnRename, &CBrindleDoc::OnUpdateRename},
    {kCmdViewClipboardContent, &CBrindleDoc::OnViewClipboardContent},
    {kCmdAccounts, &CBrindleDoc::OnAccounts},
    {kCmdLogIn, &CBrindleDoc::OnLogIn, &CBrindleDoc::OnUpdateLogIn},
    {kCmdLogOut, &CBrindleDoc::OnLogOut, &CBrindleDoc::OnUpdateLogOut},
    {kCmdConnect, &CBrindleDoc::OnConnect, &CBrindleDoc::OnUpdateConnect},
    {kCmdDisconnect, &CBrindleDoc::OnDisconnect, &CBrindleDoc::OnUpdateDisconnect},
    {kCmdUseFirewall, &CBrindleDoc::OnUseFirewall, &CBrindleDoc::OnUpdateUseFirewall},
    {kCmdSettings, &CBrindleDoc::OnSettings},
    {kCmdTryToRecover, &CBrindleDoc::OnTryToRecover, &CBrindleDoc::OnUpdateTryToRecover},
    {kCmdInsertVirtualShortcut, &CBrindleDoc::OnInsertVirtualShortcut,
     &CBrindleDoc::OnUpdateInsertVirtualShortcut},
    {kCmdRemoveVirtualShortcut, &CBrindleDoc::OnRemoveVirtualShortcut,
     &CBrindleDoc::OnUpdateRemoveVirtualShortcut},
    {kCmdNewTransaction, &CBrindleDoc::OnNewTransaction, &CBrindleDoc::OnUpdateTransactionFile},
    {kCmdLoadTransaction, &CBrindleDoc::OnLoadTransaction, &CBrindleDoc::OnUpdateTransactionFile},
    {kCmdCloseTransaction, &CBrindleDoc::OnCloseTransaction,
     &CBrindleDoc::OnUpdateOpenTransaction},
    {kCmdAppendTransaction, &CBrindleDoc::OnAppendTransaction,
     &CBrindleDoc::OnUpdateOpenTransaction},
    {kCmdClearTransaction, &CBrindleDoc::OnClearTransaction,
     &CBrindleDoc::OnUpdateOpenTransaction},
    {kCmdExecuteTransaction, &CBrindleDoc::OnExecuteTransaction,
     &CBrindleDoc::OnUpdateOpenTransaction},
    {kCmdTransactionProperties, &CBrindleDoc::OnTransactionProperties,
     &CBrindleDoc::OnUpdateOpenTransaction},
    {kCmdShowTransaction, &CBrindleDoc::OnShowTransaction, &CBrindleDoc::OnUpdateOpenTransaction},
    {kCmdViewTransactionReport, &CBrindleDoc::OnViewTransactionReport,
     &CBrindleDoc::OnUpdateOpenTransaction},
};

CBrindleDoc::CBrindleDoc(CBrindleApp& app) : app_(app) {
  const Settings& settings = app_.settings();
  // "CalcFilderSize" is the key as stored, so the destructor's write has to spell it the same way.
  showFolderSize = settings.ReadInt("View", "CalcFilderSize");
  listStyle = settings.ReadInt("View", "Type");
  showHidden = settings.ReadInt("View", "HiddenFiles");
  showSystem = settings.ReadInt("View", "SystemFiles");
  loadVirtualShortcuts();
  fileLauncher = [](const std::string& path, std::string* error) {
    return platform::OpenWithDefaultApplication(path, error);
  };
}

CBrindleDoc::~CBrindleDoc() {
  Settings& settings = app_.settings();
  // Any value other than 1 leaves the stored view options untouched.
  if (settings.ReadInt("General", "SaveOnExit") != 1) return;
  settings.WriteInt("View", "CalcFilderSize", showFolderSize);
  settings.WriteInt("View", "Type", listStyle);
  settings.WriteInt("View", "HiddenFiles", showHidden);
  settings.WriteInt("View", "SystemFiles", showSystem);
}

// The system flag is checked first, so a hidden system file needs both options on. For example,
// hidden|system with showSystem 0 is dropped whatever showHidden says; with showSystem -1 it is
// still shown only when showHidden is nonzero.
bool CBrindleDoc::IsVisible(uint32_t attributes) const {
  if ((attributes & platform::kAttributeSystem) != 0 && showSystem == 0) return false;
  if ((attributes & platform::kAttributeHidden) == 0) return true;
  return showHidden != 0;
}

// Only the hidden bit counts for folders, so a system folder is listed even with showSystem 0.
bool CBrindleDoc::IsFolderVisible(uint32_t attributes) const {
  return (attributes & platform::kAttributeHidden) == 0 || showHidden != 0;
}

void CBrindleDoc::OpenLocalFile(const std::string& devicePath) {
  std::string why;
  // An empty launcher counts as a failure. The message shows the launcher's reason, or just the
  // path when it gave none.
  if (fileLauncher && fileLauncher(devicePath, &why)) return;
  fw::ShowMessage(why.empty() ? devicePath : why, LoadResString(IDS_TALLOW),
                  fw::Icon::Exclamation);
}

bool CBrindleDoc::OnCommand(fw::CommandId id) { return kCommands.Execute(*this, id); }

bool CBrindleDoc::OnUpdateCommand(fw::CommandUi& ui) { return kCommands.Update(*this, ui); }

void CBrindleDoc::OnBack() { UpdateAllViews(nullptr, HINT_BACK); }

// Back stays enabled as long as either pane is below its top level.
void CBrindleDoc::OnUpdateBack(fw::CommandUi& ui) { ui.Enable(!(treeAtRoot && listAtRoot)); }

void CBrindleDoc::SetListStyle(int style) {
  // The hint goes out before listStyle changes; the views take the style from the hint itself.
  UpdateAllViews(nullptr, style);
  listStyle = style;
}

void CBrindleDoc::OnDetails() {
  SetListStyle(HINT_STYLE_DETAILS);
  // The list fills its report columns only in this style.
  UpdateAllViews(nullptr, HINT_REFRESH);
}

void CBrindleDoc::OnRefresh() {
  // Zero lets the next refresh passes drop cached server listings. The list view drops the listing
  // and counts up while refreshPasses is below 2, so two passes reread the server and later ones
  // use the cache.
  refreshPasses = 0;
  UpdateAllViews(nullptr, HINT_REFRESH);
}

void CBrindleDoc::OnRefreshAllRemote() {
  // Clears a Stop left over from an earlier operation and drops the session's whole cached
  // directory, not just one folder.
  app_.cancel.Reset();
  if (app_.ftpSession != nullptr) app_.ftpSession->remoteDirectory.Reset();
  UpdateAllViews(nullptr, HINT_REFRESH_ALL_REMOTE);
}

void CBrindleDoc::OnFindFiles() {
  app_.cancel.Reset();
  std::string folder, name;
  if (!findFiles || !findFiles(folder, name)) return;
  targetPath = folder;
  // Example: folder "\Docs" becomes "\Docs\", while an empty folder stays empty.
  if (!targetPath.empty() && targetPath.back() != '\\') targetPath += '\\';
  targetKind = kLocalFolder;
  targetName = name;
  // Two hints, in this order: first the folder is opened as a local folder, then the file named
  // targetName is selected in it.
  UpdateAllViews(nullptr, HINT_SELECT_FOLDER);
  targetName = name;
  targetKind = kLocalFile;
  UpdateAllViews(nullptr, HINT_GO_TO_FILE);
}

void CBrindleDoc::OnViewClipboardContent() {
  ClipboardContentDialog dialog(clipboard, false);
  dialog.DoModal();
}

void CBrindleDoc::OnDeselectAll() { UpdateAllViews(nullptr, HINT_DESELECT_ALL); }

void CBrindleDoc::OnDisplayHiddenFiles() {
  // The complement turns 0 into -1 and -1 into 0, and the views then refill with the new filter.
  showHidden = ~showHidden;
  UpdateAllViews(nullptr, HINT_REFRESH);
}

void CBrindleDoc::OnDisplaySystemFiles() {
  showSystem = ~showSystem;
  UpdateAllViews(nullptr, HINT_REFRESH);
}

void CBrindleDoc::OnUpdateShowFolderSize(fw::CommandUi& ui) {
  // Disabled because the table gives this command no handler, but the check mark still shows the
  // stored option.
  ui.Enable(false);
  ui.SetCheck(showFolderSize != 0);
}

void CBrindleDoc::SetSortType(int sortType) {
  // The sort type lives on the app, not the document, and is narrowed to 16 bits. 0 means no sort,
  // and 1 to 4 mean name, type, size and date.
  app_.sortType = static_cast<int16_t>(sortType);
  UpdateAllViews(nullptr, HINT_REFRESH);
}

}  // namespace tallow
