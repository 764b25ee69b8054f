#pragma once
// The one document: the state that the folder tree and the file list share,
// the view options, and the commands that reach the views as update hints
// (app/Hints.h). A view learns of a change only through OnUpdate.
#include <cstdint>
#include <string>
#include <vector>

#include "app/CBrindleApp.h"
#include "app/Hints.h"
#include "app/ItemKind.h"
#include "fw/Document.h"

namespace tallow {

class CBrindleDoc : public fw::Document {
 public:
  // Reads the view options; takes the command line as the transaction path.
  explicit CBrindleDoc(CBrindleApp& app);
  // Writes the view options back when "General"/"SaveOnExit" is 1.
  ~CBrindleDoc() override;
  CBrindleDoc(const CBrindleDoc&) = delete;
  CBrindleDoc& operator=(const CBrindleDoc&) = delete;

  CBrindleApp& app() { return app_; }

  // Whether a local file with these attributes is listed: system files only
  // with showSystem, hidden ones only with showHidden. Folders are not filtered.
  bool IsVisible(uint32_t attributes) const;

  bool OnCommand(fw::CommandId id) override;
  bool OnUpdateCommand(fw::CommandUi& ui) override;

  int onlyIfNewer = 0;
  std::string transactionPath;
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
  // Commands whose work is not in the program yet: shown, never enabled.
  void OnUpdateNotYetAvailable(fw::CommandUi& ui) { ui.Enable(false); }

  static const fw::CommandTable<CBrindleDoc> kCommands;

  CBrindleApp& app_;
};

}  // namespace tallow
