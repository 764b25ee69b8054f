#pragma once
// Command ids of every menu item, toolbar button and accelerator of the
// explorer. Commands that are also update hints keep the hint's number
// (app/Hints.h); "E&xit" and "&Toolbar" are the framework's own (fw/Command.h).
#include "app/Hints.h"
#include "fw/Command.h"

namespace tallow {

enum ExplorerCommand : fw::CommandId {
  // File
  kCmdBack = HINT_BACK,
  kCmdNewFolder = 32771,
  kCmdRefresh = HINT_REFRESH,
  kCmdRefreshAllRemote = HINT_REFRESH_ALL_REMOTE,
  kCmdFindFiles = 32772,
  kCmdFileProperties = 32773,
  // Edit
  kCmdCut = HINT_CUT,
  kCmdCopy = HINT_COPY,
  kCmdPaste = HINT_PASTE,
  kCmdOnlyIfNewer = 32774,
  kCmdPasteShortcuts = 32775,
  kCmdDelete = HINT_DELETE,
  kCmdRename = 32777,
  kCmdDeselectAll = HINT_DESELECT_ALL,
  kCmdTryToRecover = 32778,
  kCmdInsertVirtualShortcut = 32779,
  kCmdRemoveVirtualShortcut = 32780,
  // View
  kCmdLargeIcons = HINT_STYLE_LARGE_ICONS,
  kCmdSmallIcons = HINT_STYLE_SMALL_ICONS,
  kCmdList = HINT_STYLE_LIST,
  kCmdDetails = HINT_STYLE_DETAILS,
  kCmdSwitchView = 32781,
  kCmdSplitView = 32782,
  kCmdUnSplitView = 32783,
  kCmdViewClipboardContent = 32784,
  kCmdViewJobReport = 32785,
  // Show
  kCmdDisplayHiddenFiles = 32786,
  kCmdDisplaySystemFiles = 32787,
  kCmdShowFolderSize = 32788,
  kCmdSortByName = 32789,
  kCmdSortByType = 32790,
  kCmdSortBySize = 32791,
  kCmdSortByDate = 32792,
  kCmdNoSort = 32793,
  kCmdAbout = 57664,
  // Ftp
  kCmdAccounts = 32794,
  kCmdLogIn = 32795,
  kCmdLogOut = 32796,
  kCmdConnect = 32797,
  kCmdDisconnect = 32798,
  kCmdFirewallSettings = 32799,
  kCmdUseFirewall = 32801,
  kCmdSettings = 32802,
  kCmdStop = 32803,
  // Auto
  kCmdNewTransaction = 32804,
  kCmdLoadTransaction = 32805,
  kCmdCloseTransaction = 32807,
  kCmdAppendTransaction = 32808,
  kCmdClearTransaction = 32809,
  kCmdExecuteTransaction = 32810,
  kCmdTransactionProperties = 32811,
  kCmdShowTransaction = 32813,
  kCmdViewTransactionReport = 32816,
};

}  // namespace tallow
