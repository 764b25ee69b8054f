/*
 * Drives the explorer's file list pane, which shows one of three things: the top level (the FTP
 * root, My Computer and the virtual shortcuts), a local folder, or a server folder. The fields
 * atTop, showsLocal and pathParts record which one is shown. The document's hints arrive through
 * OnUpdate and refill, restyle or mark the list. Clicks, keys and label edits go the other way:
 * they set the document's target fields and broadcast HINT_SELECT_FOLDER or HINT_REFRESH. Each
 * row's data word packs its kind with an index in the upper 16 bits. That index is the fill index
 * for files and folders and the shortcut index for shortcut rows. Both folder fills end in
 * ShowRows, which orders and inserts the rows.
 */
#include "ui/CBrindleListView.h"

#include <algorithm>
#include <numeric>
#include <utility>

#include "app/StringTable.h"
#include "fw/Backend.h"
#include "fw/Keys.h"
#include "fw/WaitCursor.h"
#include "ftp/FtpSession.h"
#include "model/SizeTimeText.h"
#include "ui/BusyOperation.h"
#include "ui/CommandIds.h"
#include "ui/FtpAccess.h"
#include "ui/IconIds.h"
#include "ui/ItemTexts.h"
#include "ui/LocalFolder.h"
#include "ui/NewFolder.h"
#include "ui/RemoteFolder.h"
#include "ui/ViewImages.h"

namespace tallow {
namespace {

// Column positions in report view: SetStyle inserts the columns in this order and
// FillReportColumns writes to them by these numbers.
enum Column { kColumnName, kColumnSize, kColumnType, kColumnModified };

}  // namespace

const fw::CommandTable<CBrindleListView> CBrindleListView::kCommands{
    {kCmdNewFolder, &CBrindleListView::OnNewFolder, &CBrindleListView::OnUpdateNewFolder},
    {kCmdFileProperties, &CBrindleListView::OnFileProperties,
     &CBrindleListView::OnUpdateFileProperties},
};

// Any hint other than the three styles named here, HINT_STYLE_LIST included, gives the plain list
// view.
fw::ListView CBrindleListView::ViewOfStyle(int styleHint) {
  switch (styleHint) {
    case HINT_STYLE_LARGE_ICONS:
      return fw::ListView::Icon;
    case HINT_STYLE_SMALL_ICONS:
      return fw::ListView::SmallIcon;
    case HINT_STYLE_DETAILS:
      return fw::ListView::Report;
    default:
      return fw::ListView::List;
  }
}

CBrindleListView::CBrindleListView(CBrindleDoc& doc, fw::Frame& frame, fw::ListCtrl& list)
    : doc_(doc), frame_(frame), list_(list) {
  // Registers with the document before taking list events; the destructor undoes both in reverse
  // order.
  doc_.AddView(this);
  list_.SetEvents(this);
}

CBrindleListView::~CBrindleListView() {
  list_.SetEvents(nullptr);
  doc_.RemoveView(this);
}

int CBrindleListView::SettingsValue(const char* section, const char* key) const {
  return doc_.app().settings().ReadInt(section, key);
}

// The three image lists are filled before FileTypes and the control receive them. The list then
// opens on the stored style at the top level.
void CBrindleListView::OnInitialUpdate() {
  AddItemImages(largeImages_);
  AddItemImages(smallImages_);
  AddListStateImages(stateImages_);
  fileTypes_ = std::make_unique<FileTypes>(std::vector<fw::ImageList*>{&largeImages_, &smallImages_},
                                           kImageFile);
  list_.SetImageList(fw::ImageListKind::Normal, &largeImages_);
  list_.SetImageList(fw::ImageListKind::Small, &smallImages_);
  list_.SetImageList(fw::ImageListKind::State, &stateImages_);
  showsLocal = true;
  SetStyle(doc_.listStyle);
  ShowTopLevel();
}

void CBrindleListView::OnUpdate(fw::View* /*sender*/, int hint) {
  switch (hint) {
    case HINT_SELECT_FOLDER:
      OnSelectFolder();
      break;
    case HINT_BACK:
      OnBack();
      break;
    case HINT_REFRESH:
    case HINT_REFRESH_ALL_REMOTE:
    case HINT_JOB_DONE:
      OnRefresh();
      break;
    case HINT_DESELECT_ALL:
      OnDeselectAll();
      break;
    case HINT_STYLE_LARGE_ICONS:
    case HINT_STYLE_SMALL_ICONS:
    case HINT_STYLE_LIST:
    case HINT_STYLE_DETAILS:
      SetStyle(hint);
      break;
    case HINT_SHOW_TOP:
      ShowTopLevel();
      break;
    case HINT_LOGGED_OUT:
      // Logging out ends server access, so a list at the top level or showing a server folder
      // falls back to the top level; a local folder stays.
      if (atTop || !showsLocal) ShowTopLevel();
      break;
    case HINT_LOGGED_IN:
      // Only the top level carries server state (the FTP root's caption from the app), so a deeper
      // list is left alone.
      if (atTop) ShowTopLevel();
      break;
    case HINT_MARK_ONE:
      // The single mark target is the document's path plus name, with its kind; ApplyMarks then
      // applies markOn.
      doc_.markedPaths = {WithBackslash(doc_.targetPath) + doc_.targetName};
      doc_.markedKinds = {static_cast<ItemKind>(doc_.targetKind)};
      ApplyMarks(doc_.markOn);
      break;
    case HINT_COLLECT_MARKS:
      CollectMarks();
      break;
    case HINT_COPY:
    case HINT_CUT:
      AddMarkedToClipboard(false);
      break;
    case HINT_DELETE:
      AddMarkedToClipboard(true);
      break;
    case HINT_TAKE_SELECTED:
      // This view answers these requests only while it is the active pane.
      if (doc_.listActive) TakeSelected();
      break;
    case HINT_PASTE_BEGIN:
      if (doc_.listActive) OnPasteBegin();
      break;
    case HINT_RENAME:
      if (doc_.listActive && !list_.GetSelectedItems().empty())
        list_.EditLabel(list_.GetSelectedItems().front());
      break;
    case HINT_QUERY_SHORTCUT: {
      doc_.selectedShortcut = -1;
      const std::vector<int> selected = list_.GetSelectedItems();
      if (!selected.empty()) {
        // The shortcut index is the data word's upper 16 bits. selectedShortcut stays -1 when
        // nothing is selected or the first selected row is not a shortcut.
        const uint32_t data = list_.GetData(selected.front());
        if (KindOf(data) == kLocalShortcut || KindOf(data) == kFtpShortcut)
          doc_.selectedShortcut = static_cast<int>(data >> 16);
      }
      break;
    }
    case HINT_GO_TO_FILE:
      OnGoToFile();
      break;
    default:
      break;
  }
}

void CBrindleListView::SetStyle(int styleHint) {
  const fw::ListView view = ViewOfStyle(styleHint);
  // The columns exist before the report style shows its rows in them. They
  // are sized for a desktop window, where names are long and room is plenty.
  if (view == fw::ListView::Report && !columnsMade) {
    list_.InsertColumn(kColumnName, {LoadResString(IDS_NAME), fw::Align::Left, 280});
    list_.InsertColumn(kColumnSize, {LoadResString(IDS_SIZE), fw::Align::Right, 90});
    list_.InsertColumn(kColumnType, {LoadResString(IDS_TYPE), fw::Align::Left, 180});
    list_.InsertColumn(kColumnModified, {LoadResString(IDS_MODIFIED), fw::Align::Left, 150});
    // Set once, so switching away from report view and back does not add a second set of columns.
    columnsMade = true;
  }
  list_.SetView(view);
}

void CBrindleListView::ShowTopLevel() {
  atTop = true;
  list_.DeleteAllItems();
  pathParts.clear();
  CBrindleApp& app = doc_.app();
  // Row 0 is the FTP root, row 1 is My Computer, and shortcuts start at row 2. Both roots carry
  // kRootBit, which OpenItem, the rename checks and the properties check test for.
  list_.InsertItem(0, {app.ftpRootCaption, kImageFtp, kStateRoot, kFtpFolder | kRootBit});
  list_.InsertItem(
      1, {LoadResString(IDS_MY_COMPUTER), kImageMyComputer, kStateRoot, kLocalFolder | kRootBit});
  for (std::size_t i = 0; i < doc_.shortcutNames.size(); ++i) {
    // A shortcut whose kind entry is missing, or is not kLocalFolder, is shown as an FTP shortcut.
    // For example, shortcut 0 goes in at row 2 with data ItemData(kind, 0).
    const bool local = i < doc_.shortcutKinds.size() && doc_.shortcutKinds[i] == kLocalFolder;
    list_.InsertItem(static_cast<int>(i) + 2,
                     {doc_.shortcutNames[i], local ? kImageFolder : kImageFtp, kStateShortcut,
                      ItemData(local ? kLocalShortcut : kFtpShortcut, static_cast<int>(i))});
  }
  // itemCount is the position where OnNewFolder appends its row.
  itemCount = list_.GetItemCount();
  doc_.listAtRoot = true;
  ShowFolderInTitle();
}

void CBrindleListView::FillLocalFolder() {
  atTop = false;
  showsLocal = true;
  doc_.listAtRoot = false;
  const std::string folder = FolderPath();
  // The document's filters decide which entries are read, so a change to showHidden or showSystem
  // shows only after a refill.
  const LocalFolderContents contents = ReadLocalFolder(
      folder, [this](uint32_t attributes) { return doc_.IsVisible(attributes); },
      [this](uint32_t attributes) { return doc_.IsFolderVisible(attributes); });
  std::vector<Row> folders, files;
  folders.reserve(contents.folders.size());
  files.reserve(contents.files.size());
  // Folder rows carry size 0.
  for (const platform::FindRecord& f : contents.folders)
    folders.push_back({f.name, kLocalFolder, 0, f.times.lastWrite});
  for (const platform::FindRecord& f : contents.files)
    files.push_back({f.name, kLocalFile, f.size, f.times.lastWrite});
  ShowRows(std::move(folders), std::move(files));
  ShowFolderInTitle();
}

bool CBrindleListView::FillFtpFolder() {
  atTop = false;
  CBrindleApp& app = doc_.app();
  FtpSession* session = app.ftpSession;
  if (session == nullptr) return false;
  // The busy look and the operation scope last until this method returns, covering both the log-in
  // and the listing.
  BusyOperation operation(app, doc_.setBusy);
  fw::WaitCursor wait;
  // showsLocal is false during the log-in and the listing, and is put back if the log-in fails.
  const bool wasLocal = std::exchange(showsLocal, false);
  if (!EnsureLoggedIn(app, *session)) {
    // Nothing was read: the list still shows what it showed before (the
    // top level, also when a refused log-in has shown it again).
    atTop = doc_.listAtRoot;
    showsLocal = wasLocal;
    return false;
  }
  doc_.listAtRoot = false;
  const RemoteFolderContents contents = ReadRemoteFolder(*session, FolderPath());
  std::vector<Row> folders, files;
  for (const RemoteEntry& e : contents.folders) folders.push_back({e.name, kFtpFolder, 0, e.time});
  for (const RemoteEntry& e : contents.files)
    files.push_back({e.name, kFtpFile, static_cast<uint64_t>(e.size), e.time});
  ShowRows(std::move(folders), std::move(files));
  ShowFolderInTitle();
  // Rows are shown even when Stop was pressed; the result is then false, as it is for a failed
  // log-in.
  return !operation.Cancelled();
}

void CBrindleListView::ShowRows(std::vector<Row> folders, std::vector<Row> files) {
  // Folders by their upper-case names (names equal so keep the order they
  // came in); files by SortNames in the name and type orders; in the size
  // and date orders every item by its key, folders first, after a local
  // fill (an FTP folder keeps its files in listing order then).
  const int sortType = doc_.app().sortType;
  order_.Clear();
  std::vector<Row> rows;
  rows.reserve(folders.size() + files.size());
  for (Row& row : folders) {
    order_.Add(row.name, row.size, row.time);
    rows.push_back(std::move(row));
  }
  std::vector<int> folderOrder(rows.size());
  std::iota(folderOrder.begin(), folderOrder.end(), 0);
  order_.compareMode = kSortByName;
  // Folders go into order_ first, so a folder's row index, its order_ index and its folderOrder
  // entry coincide. Example: folders "b" and "A" give folderOrder [1, 0].
  std::stable_sort(folderOrder.begin(), folderOrder.end(), [&](int a, int b) {
    return order_.Compare(ItemData(kLocalFile, a), ItemData(kLocalFile, b)) < 0;
  });

  std::vector<std::string> names;
  std::vector<uint32_t> fileIndexes;
  names.reserve(files.size());
  for (std::size_t i = 0; i < files.size(); ++i) {
    names.push_back(files[i].name);
    fileIndexes.push_back(static_cast<uint32_t>(i));
  }
  // Files are reordered by SortNames only in the no-sort, name and type modes; in the size and
  // date modes they keep fill order here. Example: files "y.txt" and "x.txt" under name sort give
  // fileIndexes [1, 0].
  if (sortType == kNoSort || sortType == kSortByName || sortType == kSortByType)
    SortNames(names, sortType, &fileIndexes);
  std::vector<int> order = folderOrder;
  for (uint32_t index : fileIndexes) {
    Row& row = files[index];
    // The index order_.Add returns is used as the row index too. Continuing the example, rows
    // become [b, A, x.txt, y.txt] and order becomes [1, 0, 2, 3].
    order.push_back(order_.Add(row.name, row.size, row.time));
    rows.push_back(std::move(row));
  }
  // Only a local fill is re-sorted by size or date. The sort is stable, so rows with equal keys
  // keep the order built above.
  if (showsLocal && (sortType == kSortBySize || sortType == kSortByDate)) {
    order_.compareMode = sortType;
    std::stable_sort(order.begin(), order.end(), [&](int a, int b) {
      return order_.Compare(ItemData(rows[a].kind, a), ItemData(rows[b].kind, b)) < 0;
    });
  }
  // compareMode is left on the list's sort type after the name pass and any key pass.
  order_.compareMode = sortType;

  list_.BeginBatch();
  list_.DeleteAllItems();
  // The data words carry the index the row had in the fill.
  for (std::size_t position = 0; position < order.size(); ++position)
    InsertRow(rows[order[position]], static_cast<int>(position), order[position]);
  list_.EndBatch();
  itemCount = list_.GetItemCount();
}

void CBrindleListView::InsertRow(const Row& row, int position, int fillIndex) {
  int image = kImageFolder;
  // File images come from the file-type table by name; every folder kind uses the folder image.
  if (!IsFolderKind(row.kind)) image = fileTypes_->OfName(row.name).image;
  const int at =
      list_.InsertItem(position, {row.name, image, kStateUnmarked, ItemData(row.kind, fillIndex)});
  // Report columns are filled only when the view is already in report style, which is why
  // OnDetails sends a refresh after switching.
  if (InReport()) FillReportColumns(at, row);
}

void CBrindleListView::FillReportColumns(int index, const Row& row) {
  const bool folder = IsFolderKind(row.kind);
  // Folders show a dash for size, and a zero time shows a dash under Modified.
  list_.SetText(index, kColumnSize,
                folder ? LoadResString(IDS_DASH) : formatSizeText(static_cast<int64_t>(row.size)));
  if (folder)
    list_.SetText(index, kColumnType,
                  LoadResString(row.kind == kFtpFolder ? IDS_FTP_FOLDER : IDS_FOLDER));
  else
    list_.SetText(index, kColumnType, fileTypes_->OfName(row.name).description);
  list_.SetText(index, kColumnModified,
                row.time != 0 ? ModifiedText(row.time) : LoadResString(IDS_DASH));
}

void CBrindleListView::ShowFolderInTitle() {
  std::string title = LoadResString(IDS_TALLOW);
  // At the top level the title is the program name alone. A local path without a leading backslash
  // gets one. A server path gets a leading slash if missing and follows the FTP root caption.
  if (!atTop) {
    const std::string folder = FolderPath();
    if (showsLocal) {
      title += " - " + (folder.empty() || folder.front() != '\\' ? "\\" + folder : folder);
    } else {
      std::string remote = RemoteFolderPath(folder);
      if (remote.empty() || remote.front() != '/') remote.insert(remote.begin(), '/');
      title += " - " + doc_.app().ftpRootCaption + " " + remote;
    }
  }
  frame_.SetTitle(title);
}

void CBrindleListView::OnSelectFolder() {
  const bool local = doc_.targetKind == kLocalFolder;
  // No refill happens when this list already shows the target folder on the same side.
  if (!atTop && SameFolderPath(doc_.targetPath, FolderPath()) && local == showsLocal) return;
  // The server's folders are shown only while logged in; until then the list
  // keeps the folder it shows.
  if (!local && !doc_.app().loggedIn) return;
  pathParts = SplitPathParts(doc_.targetPath);
  if (local) {
    FillLocalFolder();
  } else if (!FillFtpFolder()) {
    return;
  }
  // With SelectInCurrentDirectory at 1, every other view drops its selection; otherwise the new
  // folder shows the document's marks.
  if (SettingsValue("General", "SelectInCurrentDirectory") == 1)
    doc_.UpdateAllViews(this, HINT_DESELECT_ALL);
  else
    ApplyMarks(true);
}

void CBrindleListView::OnBack() {
  // With one path part, Back leaves for the top level and tells the other views, sending an empty
  // targetPath and the side this list was on. Deeper lists only send the deselect, and only when
  // the setting is 1.
  if (pathParts.size() == 1) {
    doc_.targetKind = showsLocal ? kLocalFolder : kFtpFolder;
    ShowTopLevel();
    doc_.targetPath.clear();
    doc_.UpdateAllViews(this, HINT_SELECT_FOLDER);
  } else if (pathParts.size() > 1 && SettingsValue("General", "SelectInCurrentDirectory") == 1) {
    doc_.UpdateAllViews(this, HINT_DESELECT_ALL);
  }
}

void CBrindleListView::OnRefresh() {
  if (atTop) {
    ShowTopLevel();
  } else if (showsLocal) {
    FillLocalFolder();
  } else if (doc_.app().ftpSession != nullptr && doc_.app().loggedIn) {
    // While refreshPasses is below 2, this drops the cached listing of the folder so the server is
    // asked again; CBrindleDoc::OnRefresh resets the count.
    if (doc_.refreshPasses < 2) {
      doc_.app().ftpSession->remoteDirectory.DropFolder(RemoteFolderPath(FolderPath()));
      ++doc_.refreshPasses;
    }
    FillFtpFolder();
  }
}

void CBrindleListView::OnDeselectAll() {
  for (int i = 0; i < list_.GetItemCount(); ++i) {
    // Marked rows go back to unmarked and every row is unselected; root and shortcut states are
    // left as they are.
    if (list_.GetState(i) == kStateMarked) list_.SetState(i, kStateUnmarked);
    list_.Select(i, false);
  }
}

void CBrindleListView::OnPasteBegin() {
  // Example: FolderPath "\Docs\" with folder "Old" selected gives "\Docs\Old". A selected root
  // gives an empty path with the root's plain kind. With a file or nothing selected, the
  // destination is "\Docs" once the trailing backslash is cut.
  std::string dest = FolderPath();
  ItemKind kind = showsLocal ? kLocalFolder : kFtpFolder;
  const std::vector<int> selected = list_.GetSelectedItems();
  if (!selected.empty()) {
    const int index = selected.front();
    const ItemKind itemKind = KindOf(list_.GetData(index));
    if (IsRoot(itemKind)) {
      dest.clear();
      kind = WithoutRoot(itemKind);
    } else if (itemKind == kLocalFolder || itemKind == kFtpFolder) {
      dest += list_.GetText(index);
      kind = itemKind;
    }
  }
  if (!dest.empty() && dest.back() == '\\') dest.pop_back();
  doc_.destFolder = dest;
  doc_.destKind = kind;
}

void CBrindleListView::OnGoToFile() {
  for (int i = 0; i < list_.GetItemCount(); ++i) {
    // Only the first exact name match is used, and only the first selected row is unselected
    // before that match is selected and focused.
    if (list_.GetText(i) != doc_.targetName) continue;
    list_.EnsureVisible(i);
    const std::vector<int> selected = list_.GetSelectedItems();
    if (!selected.empty()) list_.Select(selected.front(), false);
    list_.Select(i, true);
    list_.SetFocusedItem(i);
    return;
  }
}

void CBrindleListView::OnClick(int index) {
  if (doc_.app().OperationRunning) return;
  // In single-click mode a click opens the item. A pending lasso also goes to OpenItem, which then
  // marks the selection instead of opening anything.
  if (SettingsValue("General", "SingleClicksOnly") == 1 || lassoPending) OpenItem(index, 0);
}

void CBrindleListView::OnDoubleClick(int index) {
  if (doc_.app().OperationRunning) return;
  // Double clicks open only in double-click mode, so one item is not opened by both the click and
  // the double click.
  if (SettingsValue("General", "SingleClicksOnly") == 0) OpenItem(index, 0);
}

void CBrindleListView::OnKeyDown(int key, unsigned modifiers) {
  if (doc_.app().OperationRunning) return;
  if (key == fw::kKeyBack) {
    frame_.ExecuteCommand(kCmdBack);
  } else if (key == fw::kKeySpace) {
    const std::vector<int> selected = list_.GetSelectedItems();
    if (!selected.empty()) ToggleMark(selected.front());
  } else if (key == fw::kKeyReturn) {
    // Return opens the focused item, as a double click does.
    const int focused = list_.GetFocusedItem();
    if (focused >= 0) OpenItem(focused, modifiers);
  }
}

void CBrindleListView::OnKeyUp(int key, unsigned /*modifiers*/) {
  // Releasing Shift with two or more rows selected marks them all.
  if (key == fw::kKeyShift && list_.GetSelectedItems().size() >= 2) MarkAllSelected();
}

void CBrindleListView::OnFocus() {
  doc_.treeActive = false;
  doc_.listActive = true;
  // Focus makes this the active pane; the check skips setting the pane when it already is.
  if (frame_.GetActivePane() != kPane) frame_.SetActivePane(kPane);
}

bool CBrindleListView::OnMouseDown(fw::Point point, unsigned modifiers) {
  // A new tap: what the last one hit no longer counts. (The flags live until
  // the click that follows this press's release has seen them.)
  stateTap = false;
  shortcutStateTap = false;
  doc_.treeActive = false;
  doc_.listActive = true;
  if (frame_.GetActivePane() != kPane) frame_.SetActivePane(kPane);
  if (doc_.app().OperationRunning) return true;
  const fw::ListHitTest hit = list_.HitTest(point);
  if (hit.index < 0) {
    // A tap on empty space turns rename off.
    doc_.renameAllowed = false;
    return false;
  }
  const ItemKind kind = KindOf(list_.GetData(hit.index));
  // Roots cannot be renamed.
  doc_.renameAllowed = !IsRoot(kind);
  if (kind == kLocalShortcut || kind == kFtpShortcut) {
    // A tap on a shortcut's state icon is remembered, so the click that follows does not open the
    // shortcut.
    shortcutStateTap = hit.where == fw::ListHit::StateIcon;
    return false;
  }
  if ((modifiers & fw::kCtrl) != 0) {
    ToggleMark(hit.index);  // nothing for a root
    return true;
  }
  // Only markable rows are toggled here; stateTap makes the next OpenItem return at once.
  if (hit.where == fw::ListHit::StateIcon && IsMarkable(hit.index)) {
    ToggleMark(hit.index);
    stateTap = true;
    return true;  // a tap on the check box leaves the selection alone
  }
  return false;
}

void CBrindleListView::OnMouseUp(fw::Point /*point*/, unsigned /*modifiers*/) {
  // Nothing: the click that follows this release still needs the tap's flags.
}

void CBrindleListView::OpenItem(int index, unsigned modifiers) {
  doc_.treeActive = false;
  doc_.listActive = true;
  if (frame_.GetActivePane() != kPane) frame_.SetActivePane(kPane);
  // The checks run in this order: a check-box tap, a pending lasso, an index out of range, Shift,
  // then the row's kind. Each case that applies ends the call.
  const bool tapOnBox = std::exchange(stateTap, false);
  if (tapOnBox) return;
  if (std::exchange(lassoPending, false)) {
    MarkAllSelected();
    return;
  }
  if (index < 0 || index >= list_.GetItemCount()) {
    doc_.renameAllowed = false;
    return;
  }
  if ((modifiers & fw::kShift) != 0) {
    MarkAllSelected();
    return;
  }
  const ItemKind kind = KindOf(list_.GetData(index));
  doc_.renameAllowed = !IsRoot(kind);
  if (kind == kLocalShortcut || kind == kFtpShortcut) {
    if (std::exchange(shortcutStateTap, false)) return;
    // The shortcut index sits in the upper 16 bits, and an index past shortcutPaths does nothing.
    // An FTP shortcut whose log-in fails leaves the list as it is.
    const std::size_t i = list_.GetData(index) >> 16;
    if (i >= doc_.shortcutPaths.size()) return;
    doc_.targetKind = kind == kLocalShortcut ? kLocalFolder : kFtpFolder;
    doc_.targetPath = WithBackslash(doc_.shortcutPaths[i]);
    if (kind == kFtpShortcut && !doc_.logInForShortcut(i)) return;
    doc_.UpdateAllViews(this, HINT_SELECT_FOLDER);
    return;
  }
  const ItemKind plain = WithoutRoot(kind);
  if (plain == kLocalFolder || plain == kFtpFolder) {
    const std::vector<std::string> before = pathParts;
    // A root restarts the path with one empty part, and a folder appends its name. pathParts is
    // restored if the FTP fill fails, so the path keeps matching what the list shows.
    if (IsRoot(kind))
      pathParts = {""};
    else
      pathParts.push_back(list_.GetText(index));
    if (plain == kLocalFolder) {
      FillLocalFolder();
    } else if (!FillFtpFolder()) {
      pathParts = before;
      return;
    }
    doc_.targetPath = FolderPath();
    doc_.targetKind = plain;
    doc_.UpdateAllViews(this, HINT_SELECT_FOLDER);
    return;
  }
  if (kind == kLocalFile) {
    // Local files are opened by their full path; server files only get a message.
    doc_.OpenLocalFile(FolderPath() + list_.GetText(index));
    return;
  }
  if (kind == kFtpFile)
    fw::ShowMessage(LoadResString(IDS_CANT_EXECUTE_FTP_FILE_MUST_BE_DOWNLOADED_FIRST),
                    LoadResString(IDS_TALLOW), fw::Icon::Information);
}

bool CBrindleListView::OnBeginLabelEdit(int index) {
  if (index < 0 || index >= list_.GetItemCount()) return false;
  // Roots refuse label editing; files, folders and shortcuts accept it.
  return !IsRoot(KindOf(list_.GetData(index)));
}

bool CBrindleListView::OnEndLabelEdit(int index, const std::optional<std::string>& text) {
  if (!text || index < 0 || index >= list_.GetItemCount()) return false;
  const std::string oldName = list_.GetText(index);
  // An unchanged or empty name is refused without any rename.
  if (*text == oldName || text->empty()) return false;
  std::string folder = FolderPath();
  // A folder of "\\" is passed on as empty.
  if (folder == "\\") folder.clear();
  const bool renamed =
      doc_.RenameViewItem(folder, oldName, *text, KindOf(list_.GetData(index)));
  // Every view refreshes, even when the rename failed.
  doc_.UpdateAllViews(nullptr, HINT_REFRESH);
  return renamed;
}

void CBrindleListView::OnNewFolder() {
  if (atTop) return;
  const std::string folder = FolderPath();
  if (showsLocal) {
    const std::optional<std::string> name = CreateLocalNewFolder(folder);
    if (!name) return;
    // The new local folder is appended at itemCount with data holding only its kind, then opened
    // for naming; the list is not re-sorted.
    const int at = list_.InsertItem(itemCount, {*name, kImageFolder, kStateUnmarked, kLocalFolder});
    ++itemCount;
    list_.EditLabel(at);
    return;
  }
  CBrindleApp& app = doc_.app();
  if (app.ftpSession == nullptr || !app.loggedIn) return;
  if (!CreateRemoteNewFolder(*app.ftpSession, folder)) return;
  // A new server folder needs a fresh listing, so refreshPasses goes to 0 before the refresh.
  doc_.refreshPasses = 0;
  doc_.UpdateAllViews(nullptr, HINT_REFRESH);
}

void CBrindleListView::OnFileProperties() {
  // Marked items take precedence. Otherwise the first selected row's properties are shown and all
  // views refresh.
  if (doc_.RunPropertiesRoutine()) return;
  const std::vector<int> selected = list_.GetSelectedItems();
  if (selected.empty()) return;
  const ItemKind kind = KindOf(list_.GetData(selected.front()));
  doc_.ShowItemProperties(ItemPathOf(selected.front()), kind);
  doc_.UpdateAllViews(nullptr, HINT_REFRESH);
}

void CBrindleListView::OnUpdateFileProperties(fw::CommandUi& ui) {
  const std::vector<int> selected = list_.GetSelectedItems();
  bool enable = !selected.empty();
  if (enable) {
    const ItemKind kind = KindOf(list_.GetData(selected.front()));
    // Roots and shortcuts have no properties to show.
    enable = !IsRoot(kind) && kind != kLocalShortcut && kind != kFtpShortcut;
  }
  ui.Enable(enable);
}

}  // namespace tallow
