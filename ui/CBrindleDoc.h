#pragma once
// The one document: the state that the folder tree and the file list share,
// the view options, and the commands that reach the views as update hints
// (app/Hints.h). A view learns of a change only through OnUpdate.
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "accounts/RemoteItemInfo.h"
#include "app/CBrindleApp.h"
#include "app/Hints.h"
#include "app/ItemKind.h"
#include "fw/Document.h"
#include "model/Clipboard.h"
#include "ops/RefreshFolderList.h"
#include "transactions/TransactionCommands.h"

namespace platform {
class DialUpNetwork;
}

namespace tallow {

class DialUpLink;

class CBrindleDoc : public fw::Document {
 public:
  // Reads the view options and the virtual shortcuts.
  explicit CBrindleDoc(CBrindleApp& app);
  // Writes the view options back when "General"/"SaveOnExit" is 1.
  ~CBrindleDoc() override;
  CBrindleDoc(const CBrindleDoc&) = delete;
  CBrindleDoc& operator=(const CBrindleDoc&) = delete;

  CBrindleApp& app() { return app_; }

  // Whether a local file with these attributes is listed: system files only
  // with showSystem, hidden ones only with showHidden. Folders are not filtered.
  // Folders obey the hidden rule too (a hidden folder is hidden like a
  // hidden file); system folders stay listed.
  bool IsVisible(uint32_t attributes) const;
  bool IsFolderVisible(uint32_t attributes) const;

  // "Rename" of both views' label editing: renames `oldName` in `folder` to
  // `newName` (local, FTP or a virtual shortcut by `kind`); shows why when
  // it cannot. True when the item was renamed.
  bool RenameViewItem(std::string folder, const std::string& oldName, const std::string& newName,
                      ItemKind kind);
  // "File Properties..." of both views: the marked items' properties. False
  // when nothing was marked (the view then shows its selected item's).
  bool RunPropertiesRoutine();
  // The File Properties dialog for one item.
  void ShowItemProperties(const std::string& path, ItemKind kind);
  // Opens a local file with the desktop's default application; shows why
  // when that fails.
  void OpenLocalFile(const std::string& devicePath);

  bool OnCommand(fw::CommandId id) override;
  bool OnUpdateCommand(fw::CommandUi& ui) override;

  // The command line's transaction, at the first idle moment: a path that
  // cannot be run is named in a message (exclamation icon); otherwise the
  // transaction is loaded and executed (DocAutoCommands.cpp).
  void runCommandLineTransaction(const std::string& path);

  // The virtual shortcut table and "VShort.cfg" (DocShortcutCommands.cpp).
  void loadVirtualShortcuts();
  // The first shortcut named `oldName` gets `newName` and the file is saved;
  // false when there is no such shortcut.
  bool renameVirtualShortcut(const std::string& oldName, const std::string& newName);
  // Opening FTP shortcut `index`: logs in with its account (asking for the
  // password when it holds the ask marker) unless that account is the
  // present one; another server's session is logged out first. A failed
  // log-in shows the server's reply. True when logged in with it.
  bool logInForShortcut(std::size_t index);

  int onlyIfNewer = 0;
  // The open automatic transaction (its path is empty when none is open).
  TransactionCommands transaction;
  int showFolderSize = 0;  // toggled by bitwise complement
  int listStyle = HINT_STYLE_LIST;
  bool treeActive = false;
  bool listActive = false;
  std::string destFolder;
  ItemKind destKind = kLocalFolder;

  // The virtual shortcut table (parallel arrays).
  std::vector<std::string> shortcutNames;
  std::vector<std::string> shortcutPaths;
  std::vector<ItemKind> shortcutKinds;
  std::vector<std::string> shortcutServers;
  std::vector<std::string> shortcutUsers;
  std::vector<std::string> shortcutPasswords;

  // What HINT_SELECT_FOLDER, HINT_MARK_ONE and HINT_GO_TO_FILE are about.
  std::string targetPath;
  std::string targetName;
  int targetKind = kLocalFolder;
  bool markOn = false;
  std::vector<ItemKind> markedKinds;
  std::vector<std::string> markedPaths;
  bool rootMarked = false;
  bool localRootMarked = false;
  bool ftpRootMarked = false;

  bool newFolderPending = false;
  bool treeAtRoot = true;
  bool listAtRoot = true;
  int refreshPasses = 2;
  bool renameAllowed = false;
  int selectedShortcut = -1;
  int showHidden = 0;  // toggled by bitwise complement: 0 or -1
  int showSystem = 0;

  // The program's clipboard: what Copy, Cut and Delete gathered.
  Clipboard clipboard;
  // Set while a paste runs (the session's paste-running flag).
  bool pasteRunning = false;
  // The folders the last paste or delete changed, per side.
  RefreshFolderList jobChanges;
  // Opens a local file (device path); false when it could not be opened.
  // The desktop's default application unless a test puts another here.
  std::function<bool(const std::string&, std::string*)> fileLauncher;
  // "Find Files...": runs the Find Files dialog; returns false when it was
  // cancelled, else the folder (device path) and the name of the chosen
  // result. Empty until the dialog is in the program.
  std::function<bool(std::string& folder, std::string& name)> findFiles;
  // Shows a local item that a shortcut leads to (File Properties' "Find
  // Target"); set by the explorer.
  ExplorerNavigator* navigator = nullptr;
  // Gives the frame its busy look (menus off, Stop shown) or takes it away;
  // set by the explorer. Long operations go through BusyOperation.
  std::function<void(bool)> setBusy;

 private:
  void OnBack();
  void OnUpdateBack(fw::CommandUi& ui);
  void SetListStyle(int style);
  void OnLargeIcons() { SetListStyle(HINT_STYLE_LARGE_ICONS); }
  void OnSmallIcons() { SetListStyle(HINT_STYLE_SMALL_ICONS); }
  void OnList() { SetListStyle(HINT_STYLE_LIST); }
  void OnDetails();
  void OnUpdateLargeIcons(fw::CommandUi& ui) { ui.SetCheck(listStyle == HINT_STYLE_LARGE_ICONS); }
  void OnUpdateSmallIcons(fw::CommandUi& ui) { ui.SetCheck(listStyle == HINT_STYLE_SMALL_ICONS); }
  void OnUpdateList(fw::CommandUi& ui) { ui.SetCheck(listStyle == HINT_STYLE_LIST); }
  void OnUpdateDetails(fw::CommandUi& ui) { ui.SetCheck(listStyle == HINT_STYLE_DETAILS); }
  void OnRefresh();
  void OnDeselectAll();
  void OnDisplayHiddenFiles();
  void OnDisplaySystemFiles();
  void OnUpdateDisplayHiddenFiles(fw::CommandUi& ui) { ui.SetCheck(showHidden != 0); }
  void OnUpdateDisplaySystemFiles(fw::CommandUi& ui) { ui.SetCheck(showSystem != 0); }
  void OnUpdateShowFolderSize(fw::CommandUi& ui);
  void SetSortType(int sortType);
  void OnSortByName() { SetSortType(1); }
  void OnSortByType() { SetSortType(2); }
  void OnSortBySize() { SetSortType(3); }
  void OnSortByDate() { SetSortType(4); }
  void OnNoSort() { SetSortType(0); }
  void OnUpdateSortByName(fw::CommandUi& ui) { ui.SetCheck(app_.sortType == 1); }
  void OnUpdateSortByType(fw::CommandUi& ui) { ui.SetCheck(app_.sortType == 2); }
  void OnUpdateSortBySize(fw::CommandUi& ui) { ui.SetCheck(app_.sortType == 3); }
  void OnUpdateSortByDate(fw::CommandUi& ui) { ui.SetCheck(app_.sortType == 4); }
  void OnUpdateNoSort(fw::CommandUi& ui) { ui.SetCheck(app_.sortType == 0); }
  void OnRefreshAllRemote();
  void OnFindFiles();
  void OnUpdateFindFiles(fw::CommandUi& ui) { ui.Enable(static_cast<bool>(findFiles)); }
  void OnViewClipboardContent();

  // Edit commands (DocEditCommands.cpp).
  bool Gather(int hint);
  void OnCopy();
  void OnCut();
  void OnPaste();
  void OnUpdatePaste(fw::CommandUi& ui) { ui.Enable(!clipboard.isEmpty() && !pasteRunning); }
  void OnPasteShortcuts();
  void OnUpdatePasteShortcuts(fw::CommandUi& ui) {
    ui.Enable(!clipboard.isEmpty() && !clipboard.cutMode);
  }
  void OnDelete();
  void OnRename();
  void OnUpdateRename(fw::CommandUi& ui) { ui.Enable(renameAllowed); }
  void OnOnlyIfNewer() { onlyIfNewer = onlyIfNewer == 0 ? 1 : 0; }
  void OnUpdateOnlyIfNewer(fw::CommandUi& ui);
  void OnUpdateEditCommand(fw::CommandUi& ui) { ui.Enable(!app_.OperationRunning); }

  // Log-in and tool commands (DocFtpCommands.cpp).
  void OnAccounts();
  void OnLogIn();
  void OnUpdateLogIn(fw::CommandUi& ui) { ui.Enable(!pasteRunning && !app_.loggedIn); }
  void OnLogOut();
  void OnUpdateLogOut(fw::CommandUi& ui) { ui.Enable(!pasteRunning && app_.loggedIn); }
  void OnConnect();
  void OnUpdateConnect(fw::CommandUi& ui);
  void OnDisconnect();
  void OnUpdateDisconnect(fw::CommandUi& ui);
  void OnUseFirewall();
  void OnUpdateUseFirewall(fw::CommandUi& ui);
  void OnSettings();
  DialUpLink& dialUp();

  // The "&Auto" menu and "Try To &Recover..." (DocAutoCommands.cpp). Busy
  // is a paste or a transaction running.
  void OnNewTransaction();
  void OnLoadTransaction();
  void OnCloseTransaction();
  void OnAppendTransaction();
  void OnClearTransaction();
  void OnExecuteTransaction();
  void OnTransactionProperties();
  void OnShowTransaction();
  void OnViewTransactionReport();
  void OnUpdateTransactionFile(fw::CommandUi& ui) { ui.Enable(!pasteRunning); }
  void OnUpdateOpenTransaction(fw::CommandUi& ui) {
    ui.Enable(!pasteRunning && transaction.isOpen());
  }
  void OnTryToRecover();
  void OnUpdateTryToRecover(fw::CommandUi& ui) {
    ui.Enable(!pasteRunning && app_.recoveryAvailable);
  }

  // Virtual shortcuts (DocShortcutCommands.cpp).
  void OnInsertVirtualShortcut();
  void OnUpdateInsertVirtualShortcut(fw::CommandUi& ui) {
    ui.Enable(listAtRoot && !clipboard.isEmpty());
  }
  void OnRemoveVirtualShortcut();
  void OnUpdateRemoveVirtualShortcut(fw::CommandUi& ui);
  void saveVirtualShortcuts();

  static const fw::CommandTable<CBrindleDoc> kCommands;

  CBrindleApp& app_;
  std::unique_ptr<platform::DialUpNetwork> dialUpNetwork_;
  std::unique_ptr<DialUpLink> dialUp_;
};

}  // namespace tallow
