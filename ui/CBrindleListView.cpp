#include "ui/CBrindleListView.h"

#include "app/StringTable.h"
#include "fw/Keys.h"
#include "model/SizeTimeText.h"
#include "ui/CommandIds.h"
#include "ui/IconIds.h"
#include "ui/ItemTexts.h"
#include "ui/LocalFolder.h"
#include "ui/ViewImages.h"

namespace tallow {
namespace {

// List state images (ui/ViewImages.h).
constexpr int kStateUnmarked = 2;
constexpr int kStateShortcut = 4;
constexpr int kStateRoot = 5;

enum Column { kColumnName, kColumnSize, kColumnType, kColumnModified };

}  // namespace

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

void CBrindleListView::OnInitialUpdate() {
  AddItemImages(largeImages_);
  AddItemImages(smallImages_);
  AddListStateImages(stateImages_);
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
      if (atTop || !showsLocal) ShowTopLevel();
      break;
    case HINT_LOGGED_IN:
      if (atTop) ShowTopLevel();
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
    list_.InsertColumn(kColumnType, {LoadResString(IDS_TYPE), fw::Align::Left, 160});
    list_.InsertColumn(kColumnModified, {LoadResString(IDS_MODIFIED), fw::Align::Left, 150});
    columnsMade = true;
  }
  list_.SetView(view);
}

void CBrindleListView::ShowTopLevel() {
  atTop = true;
  list_.DeleteAllItems();
  pathParts.clear();
  CBrindleApp& app = doc_.app();
  list_.InsertItem(0, {app.ftpRootCaption, kImageFtp, kStateRoot, kFtpFolder | kRootBit});
  list_.InsertItem(
      1, {LoadResString(IDS_MY_COMPUTER), kImageMyComputer, kStateRoot, kLocalFolder | kRootBit});
  for (std::size_t i = 0; i < doc_.shortcutNames.size(); ++i) {
    const bool local = i < doc_.shortcutKinds.size() && doc_.shortcutKinds[i] == kLocalFolder;
    list_.InsertItem(static_cast<int>(i) + 2,
                     {doc_.shortcutNames[i], local ? kImageFolder : kImageFtp, kStateShortcut,
                      ItemData(local ? kLocalShortcut : kFtpShortcut, static_cast<int>(i))});
  }
  itemCount = list_.GetItemCount();
  doc_.listAtRoot = true;
}

void CBrindleListView::FillLocalFolder() {
  atTop = false;
  list_.DeleteAllItems();
  showsLocal = true;
  doc_.listAtRoot = false;
  order_.Clear();
  const LocalFolderContents contents = ReadLocalFolder(
      FolderPath(), [this](uint32_t attributes) { return doc_.IsVisible(attributes); });
  for (const platform::FindRecord& folder : contents.folders)
    InsertItem(folder.name, kLocalFolder, 0, 0);
  order_.compareMode = kSortByName;
  list_.SortItems([this](uint32_t a, uint32_t b) { return order_.Compare(a, b); });

  // Files: by name or type now, by size or date in the sort of all items below.
  std::vector<std::string> names;
  std::vector<uint32_t> records;  // index into contents.files, moving with the names
  for (std::size_t i = 0; i < contents.files.size(); ++i) {
    names.push_back(contents.files[i].name);
    records.push_back(static_cast<uint32_t>(i));
  }
  const int sortType = doc_.app().sortType;
  if (sortType == kNoSort || sortType == kSortByName || sortType == kSortByType)
    SortNames(names, sortType, &records);
  for (std::size_t i = 0; i < names.size(); ++i) {
    const platform::FindRecord& file = contents.files[records[i]];
    InsertItem(names[i], kLocalFile, file.size, file.times.lastWrite);
  }
  order_.compareMode = sortType;
  if (sortType == kSortBySize || sortType == kSortByDate)
    list_.SortItems([this](uint32_t a, uint32_t b) { return order_.Compare(a, b); });
  itemCount = list_.GetItemCount();
}

void CBrindleListView::InsertItem(const std::string& name, ItemKind kind, uint64_t size,
                                  int64_t time) {
  const int index = order_.Add(name, size, time);
  const int image = kind == kLocalFile ? kImageFile : kImageFolder;
  const int at =
      list_.InsertItem(list_.GetItemCount(), {name, image, kStateUnmarked, ItemData(kind, index)});
  if (InReport()) FillReportColumns(at, kind, size, time);
}

void CBrindleListView::FillReportColumns(int index, ItemKind kind, uint64_t size, int64_t time) {
  if (kind == kLocalFolder) {
    list_.SetText(index, kColumnSize, LoadResString(IDS_DASH));
    list_.SetText(index, kColumnType, LoadResString(IDS_FOLDER));
    list_.SetText(index, kColumnModified, LoadResString(IDS_DASH));
    return;
  }
  list_.SetText(index, kColumnSize, formatSizeText(static_cast<int64_t>(size)));
  list_.SetText(index, kColumnModified, ModifiedText(time));
}

void CBrindleListView::OnSelectFolder() {
  const bool local = doc_.targetKind == kLocalFolder;
  if (SameFolderPath(doc_.targetPath, FolderPath()) && local == showsLocal) return;
  if (!local) return;  // remote folders are filled once the FTP fill exists
  pathParts = SplitPathParts(doc_.targetPath);
  FillLocalFolder();
  if (SettingsValue("General", "SelectInCurrentDirectory") == 1)
    doc_.UpdateAllViews(this, HINT_DESELECT_ALL);
}

void CBrindleListView::OnBack() {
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
  if (atTop)
    ShowTopLevel();
  else if (showsLocal)
    FillLocalFolder();
}

void CBrindleListView::OnDeselectAll() {
  for (int i = 0; i < list_.GetItemCount(); ++i) {
    if (list_.GetState(i) > kStateUnmarked && list_.GetState(i) < kStateShortcut)
      list_.SetState(i, kStateUnmarked);
    list_.Select(i, false);
  }
}

void CBrindleListView::OnClick(int index) {
  if (doc_.app().OperationRunning) return;
  if (SettingsValue("General", "SingleClicksOnly") == 1) OpenItem(index);
}

void CBrindleListView::OnDoubleClick(int index) {
  if (doc_.app().OperationRunning) return;
  if (SettingsValue("General", "SingleClicksOnly") == 0) OpenItem(index);
}

void CBrindleListView::OnKeyDown(int key, unsigned /*modifiers*/) {
  if (doc_.app().OperationRunning) return;
  if (key == fw::kKeyBack) frame_.ExecuteCommand(kCmdBack);
}

void CBrindleListView::OnFocus() {
  doc_.treeActive = false;
  doc_.listActive = true;
  if (frame_.GetActivePane() != kPane) frame_.SetActivePane(kPane);
}

void CBrindleListView::OpenItem(int index) {
  doc_.treeActive = false;
  doc_.listActive = true;
  if (frame_.GetActivePane() != kPane) frame_.SetActivePane(kPane);
  if (index < 0 || index >= list_.GetItemCount()) {
    doc_.renameAllowed = false;
    return;
  }
  const ItemKind kind = KindOf(list_.GetData(index));
  doc_.renameAllowed = !IsRoot(kind);
  if (WithoutRoot(kind) != kLocalFolder) return;  // remote items, files and shortcuts come later
  if (IsRoot(kind))
    pathParts = {""};
  else
    pathParts.push_back(list_.GetText(index));
  FillLocalFolder();
  doc_.targetPath = FolderPath();
  doc_.targetKind = kLocalFolder;
  doc_.UpdateAllViews(this, HINT_SELECT_FOLDER);
}

}  // namespace tallow
