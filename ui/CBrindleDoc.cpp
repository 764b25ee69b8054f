#include "ui/CBrindleDoc.h"

#include "platform/FileAttributes.h"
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
    // Remote folders, the clipboard verbs, log-in, find, properties,
    // shortcuts, recovery and transactions.
    {kCmdRefreshAllRemote, nullptr, &CBrindleDoc::OnUpdateNotYetAvailable},
    {kCmdNewFolder, nullptr, &CBrindleDoc::OnUpdateNotYetAvailable},
    {kCmdFindFiles, nullptr, &CBrindleDoc::OnUpdateNotYetAvailable},
    {kCmdFileProperties, nullptr, &CBrindleDoc::OnUpdateNotYetAvailable},
    {kCmdCut, nullptr, &CBrindleDoc::OnUpdateNotYetAvailable},
    {kCmdCopy, nullptr, &CBrindleDoc::OnUpdateNotYetAvailable},
    {kCmdPaste, nullptr, &CBrindleDoc::OnUpdateNotYetAvailable},
    {kCmdOnlyIfNewer, nullptr, &CBrindleDoc::OnUpdateNotYetAvailable},
    {kCmdPasteShortcuts, nullptr, &CBrindleDoc::OnUpdateNotYetAvailable},
    {kCmdDelete, nullptr, &CBrindleDoc::OnUpdateNotYetAvailable},
    {kCmdRename, nullptr, &CBrindleDoc::OnUpdateNotYetAvailable},
    {kCmdTryToRecover, nullptr, &CBrindleDoc::OnUpdateNotYetAvailable},
    {kCmdInsertVirtualShortcut, nullptr, &CBrindleDoc::OnUpdateNotYetAvailable},
    {kCmdRemoveVirtualShortcut, nullptr, &CBrindleDoc::OnUpdateNotYetAvailable},
    {kCmdViewClipboardContent, nullptr, &CBrindleDoc::OnUpdateNotYetAvailable},
    {kCmdViewJobReport, nullptr, &CBrindleDoc::OnUpdateNotYetAvailable},
    {kCmdAccounts, nullptr, &CBrindleDoc::OnUpdateNotYetAvailable},
    {kCmdLogIn, nullptr, &CBrindleDoc::OnUpdateNotYetAvailable},
    {kCmdLogOut, nullptr, &CBrindleDoc::OnUpdateNotYetAvailable},
    {kCmdConnect, nullptr, &CBrindleDoc::OnUpdateNotYetAvailable},
    {kCmdDisconnect, nullptr, &CBrindleDoc::OnUpdateNotYetAvailable},
    {kCmdUseFirewall, nullptr, &CBrindleDoc::OnUpdateNotYetAvailable},
    {kCmdSettings, nullptr, &CBrindleDoc::OnUpdateNotYetAvailable},
    {kCmdNewTransaction, nullptr, &CBrindleDoc::OnUpdateNotYetAvailable},
    {kCmdLoadTransaction, nullptr, &CBrindleDoc::OnUpdateNotYetAvailable},
    {kCmdCloseTransaction, nullptr, &CBrindleDoc::OnUpdateNotYetAvailable},
    {kCmdAppendTransaction, nullptr, &CBrindleDoc::OnUpdateNotYetAvailable},
    {kCmdClearTransaction, nullptr, &CBrindleDoc::OnUpdateNotYetAvailable},
    {kCmdExecuteTransaction, nullptr, &CBrindleDoc::OnUpdateNotYetAvailable},
    {kCmdTransactionProperties, nullptr, &CBrindleDoc::OnUpdateNotYetAvailable},
    {kCmdShowTransaction, nullptr, &CBrindleDoc::OnUpdateNotYetAvailable},
    {kCmdViewTransactionReport, nullptr, &CBrindleDoc::OnUpdateNotYetAvailable},
};

CBrindleDoc::CBrindleDoc(CBrindleApp& app) : app_(app) {
  const Settings& settings = app_.settings();
  showFolderSize = settings.ReadInt("View", "CalcFilderSize");
  listStyle = settings.ReadInt("View", "Type");
  showHidden = settings.ReadInt("View", "HiddenFiles");
  showSystem = settings.ReadInt("View", "SystemFiles");
  transactionPath = app_.commandLine();
}

CBrindleDoc::~CBrindleDoc() {
  Settings& settings = app_.settings();
  if (settings.ReadInt("General", "SaveOnExit") != 1) return;
  settings.WriteInt("View", "CalcFilderSize", showFolderSize);
  settings.WriteInt("View", "Type", listStyle);
  settings.WriteInt("View", "HiddenFiles", showHidden);
  settings.WriteInt("View", "SystemFiles", showSystem);
}

bool CBrindleDoc::IsVisible(uint32_t attributes) const {
  if ((attributes & platform::kAttributeSystem) != 0 && showSystem == 0) return false;
  if ((attributes & platform::kAttributeHidden) == 0) return true;
  return showHidden != 0;
}

bool CBrindleDoc::OnCommand(fw::CommandId id) { return kCommands.Execute(*this, id); }

bool CBrindleDoc::OnUpdateCommand(fw::CommandUi& ui) { return kCommands.Update(*this, ui); }

void CBrindleDoc::OnBack() { UpdateAllViews(nullptr, HINT_BACK); }

void CBrindleDoc::OnUpdateBack(fw::CommandUi& ui) { ui.Enable(!(treeAtRoot && listAtRoot)); }

void CBrindleDoc::SetListStyle(int style) {
  UpdateAllViews(nullptr, style);
  listStyle = style;
}

void CBrindleDoc::OnDetails() {
  SetListStyle(HINT_STYLE_DETAILS);
  // The list fills its report columns only in this style.
  UpdateAllViews(nullptr, HINT_REFRESH);
}

void CBrindleDoc::OnRefresh() {
  refreshPasses = 0;
  UpdateAllViews(nullptr, HINT_REFRESH);
}

void CBrindleDoc::OnDeselectAll() { UpdateAllViews(nullptr, HINT_DESELECT_ALL); }

void CBrindleDoc::OnDisplayHiddenFiles() {
  showHidden = ~showHidden;
  UpdateAllViews(nullptr, HINT_REFRESH);
}

void CBrindleDoc::OnDisplaySystemFiles() {
  showSystem = ~showSystem;
  UpdateAllViews(nullptr, HINT_REFRESH);
}

void CBrindleDoc::OnUpdateShowFolderSize(fw::CommandUi& ui) {
  ui.Enable(false);
  ui.SetCheck(showFolderSize != 0);
}

void CBrindleDoc::SetSortType(int sortType) {
  app_.sortType = static_cast<int16_t>(sortType);
  UpdateAllViews(nullptr, HINT_REFRESH);
}

}  // namespace tallow
