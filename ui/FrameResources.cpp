/*
 * Describes the main frame's menus, accelerators, toolbar and Stop button as plain values for the
 * framework to build. Every call loads its texts from the string table again. Each entry pairs a
 * string id with a command id; ids under fw:: are the framework's own commands and the rest come
 * from ui/CommandIds.h.
 */
#include "ui/FrameResources.h"

#include "app/StringTable.h"
#include "fw/Keys.h"
#include "ui/CommandIds.h"
#include "ui/IconIds.h"

namespace tallow {
namespace {

// A plain menu item.
fw::MenuItem Item(int textId, fw::CommandId id) { return {LoadResString(textId), id}; }
// An item that can show a checked state, used here for toggles, the view styles and the sort
// orders.
fw::MenuItem Check(int textId, fw::CommandId id) {
  return fw::MenuItem::Checkable(LoadResString(textId), id);
}
fw::MenuItem Separator() { return fw::MenuItem::Separator(); }

}  // namespace

// Menus and items appear on the menu bar in the order of these initializers, and separators group
// related commands. Moving an item only changes where it shows; the command id decides what it
// does.
std::vector<fw::Menu> MainMenus() {
  return {
      {LoadResString(IDS_MENU_FILE),
       {Item(IDS_MENU_BACK, kCmdBack), Separator(), Item(IDS_MENU_NEW_FOLDER, kCmdNewFolder),
        Item(IDS_MENU_REFRESH, kCmdRefresh),
        Item(IDS_MENU_REFRESH_ALL_REMOTE, kCmdRefreshAllRemote), Separator(),
        Item(IDS_MENU_FIND_FILES, kCmdFindFiles), Separator(),
        Item(IDS_MENU_FILE_PROPERTIES, kCmdFileProperties), Item(IDS_MENU_EXIT, fw::kCmdAppExit)}},
      {LoadResString(IDS_MENU_EDIT),
       {Item(IDS_MENU_CUT, kCmdCut), Item(IDS_MENU_COPY, kCmdCopy), Item(IDS_MENU_PASTE, kCmdPaste),
        Check(IDS_MENU_ONLY_IF_NEWER, kCmdOnlyIfNewer),
        Item(IDS_MENU_PASTE_SHORTCUTS, kCmdPasteShortcuts), Separator(),
        Item(IDS_MENU_DELETE, kCmdDelete), Separator(), Item(IDS_MENU_RENAME, kCmdRename),
        Separator(), Item(IDS_MENU_DESELECT_ALL, kCmdDeselectAll), Separator(),
        Item(IDS_MENU_TRY_TO_RECOVER, kCmdTryToRecover), Separator(),
        Item(IDS_MENU_INSERT_VIRTUAL_SHORTCUT, kCmdInsertVirtualShortcut),
        Item(IDS_MENU_REMOVE_VIRTUAL_SHORTCUT, kCmdRemoveVirtualShortcut)}},
      {LoadResString(IDS_MENU_VIEW),
       {Check(IDS_MENU_TOOLBAR, fw::kCmdViewToolBar), Separator(),
        Check(IDS_MENU_LARGE_ICONS, kCmdLargeIcons), Check(IDS_MENU_SMALL_ICONS, kCmdSmallIcons),
        Check(IDS_MENU_LIST, kCmdList), Check(IDS_MENU_DETAILS, kCmdDetails), Separator(),
        Item(IDS_MENU_SWITCH_VIEW, kCmdSwitchView), Item(IDS_MENU_SPLIT_VIEW, kCmdSplitView),
        Item(IDS_MENU_UNSPLIT_VIEW, kCmdUnSplitView), Separator(),
        Item(IDS_MENU_VIEW_CLIPBOARD_CONTENT, kCmdViewClipboardContent),
        Item(IDS_MENU_VIEW_JOB_REPORT, kCmdViewJobReport)}},
      {LoadResString(IDS_MENU_SHOW),
       {Check(IDS_MENU_DISPLAY_HIDDEN_FILES, kCmdDisplayHiddenFiles),
        Check(IDS_MENU_DISPLAY_SYSTEM_FILES, kCmdDisplaySystemFiles), Separator(),
        Check(IDS_MENU_SHOW_FOLDER_SIZE, kCmdShowFolderSize), Separator(),
        Check(IDS_MENU_SORT_BY_NAME, kCmdSortByName), Check(IDS_MENU_SORT_BY_TYPE, kCmdSortByType),
        Check(IDS_MENU_SORT_BY_SIZE, kCmdSortBySize), Check(IDS_MENU_SOTR_BY_DATE, kCmdSortByDate),
        Check(IDS_MENU_NO_SORT, kCmdNoSort), Separator(), Item(IDS_MENU_ABOUT_TALLOW, kCmdAbout)}},
      {LoadResString(IDS_MENU_FTP),
       {Item(IDS_MENU_ACCOUNTS, kCmdAccounts), Item(IDS_MENU_LOG_IN, kCmdLogIn),
        Item(IDS_MENU_LOG_OUT, kCmdLogOut), Separator(), Item(IDS_MENU_CONNECT, kCmdConnect),
        Item(IDS_MENU_DISCONECT, kCmdDisconnect), Separator(),
        Item(IDS_MENU_FIREWALL_SETTINGS, kCmdFirewallSettings),
        Check(IDS_MENU_USE_FIREWALL, kCmdUseFirewall), Item(IDS_MENU_SETTINGS, kCmdSettings),
        Separator(), Item(IDS_MENU_STOP, kCmdStop)}},
      {LoadResString(IDS_MENU_AUTO),
       {Item(IDS_MENU_NEW_TRANSACTIN, kCmdNewTransaction),
        Item(IDS_MENU_LOAD_TRANSACTION, kCmdLoadTransaction),
        Item(IDS_MENU_CLOSE_TRANSACTION, kCmdCloseTransaction), Separator(),
        Item(IDS_MENU_APPEND_TRANSACTION, kCmdAppendTransaction),
        Item(IDS_MENU_CLEAR_TRANSACTION, kCmdClearTransaction), Separator(),
        Item(IDS_MENU_EXECUTE_TRANSACTION, kCmdExecuteTransaction), Separator(),
        Item(IDS_MENU_PROPERTIES, kCmdTransactionProperties),
        Item(IDS_MENU_SHOW_TRANSACTION, kCmdShowTransaction),
        Item(IDS_MENU_VIEW_TRANSACTION_REPORT, kCmdViewTransactionReport)}},
  };
}

// Cut, copy and paste each have two key combinations that send the same command id. F6 and
// Shift+F6 send the framework's next-pane and previous-pane commands.
std::vector<fw::Accelerator> MainAccelerators() {
  return {
      {fw::kCtrl, 'X', kCmdCut},
      {fw::kCtrl, 'C', kCmdCopy},
      {fw::kCtrl, 'V', kCmdPaste},
      {fw::kShift, fw::kKeyDelete, kCmdCut},
      {fw::kCtrl, fw::kKeyInsert, kCmdCopy},
      {fw::kShift, fw::kKeyInsert, kCmdPaste},
      {fw::kNoModifier, fw::FunctionKey(6), fw::kCmdNextPane},
      {fw::kShift, fw::FunctionKey(6), fw::kCmdPrevPane},
  };
}

fw::ToolBarTemplate MainToolBar() {
  // textIds and ids are parallel arrays: button i gets text textIds[i], command ids[i] and picture
  // kToolBarPictureBase + i. A new button must take the same index in both arrays and in the icon
  // table, and kToolBarButtons must be raised.
  const int textIds[kToolBarButtons] = {
      IDS_MENU_SWITCH_VIEW,   IDS_MENU_BACK,      IDS_MENU_REFRESH, IDS_MENU_NEW_FOLDER,
      IDS_MENU_CUT,           IDS_MENU_COPY,      IDS_MENU_PASTE,   IDS_MENU_DELETE,
      IDS_MENU_ONLY_IF_NEWER, IDS_MENU_FIND_FILES};
  const fw::CommandId ids[kToolBarButtons] = {
      kCmdSwitchView, kCmdBack,  kCmdRefresh, kCmdNewFolder,   kCmdCut,
      kCmdCopy,       kCmdPaste, kCmdDelete,  kCmdOnlyIfNewer, kCmdFindFiles};
  // A separator before these buttons groups the bar as the menus are grouped.
  const auto groupStarts = [](int i) { return i == 1 || i == 3 || i == 4 || i == 8; };
  fw::ToolBarTemplate bar;
  bar.buttonSize = {16, 16};
  for (int i = 0; i < kToolBarButtons; ++i) {
    if (groupStarts(i)) bar.buttons.push_back(fw::ToolButton::Separator());
    // The label is the menu text without its mnemonic marker, so the toolbar text matches the menu
    // item without the underlined letter.
    bar.buttons.emplace_back(ids[i], fw::ResourceIcon{kToolBarPictureBase + i},
                             fw::StripMnemonic(LoadResString(textIds[i])));
  }
  return bar;
}

fw::ToolButton StopButton() {
  // Uses kCmdStop and the text of the FTP menu's Stop item, so the button and the menu item reach
  // the same handler.
  return {kCmdStop, fw::ResourceIcon{kIconStop}, fw::StripMnemonic(LoadResString(IDS_MENU_STOP))};
}

}  // namespace tallow
