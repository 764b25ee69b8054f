#include "ui/CBrindleView.h"

#include <vector>

#include "app/StringTable.h"
#include "ftp/FtpSession.h"
#include "ops/ViewJobReport.h"
#include "ui/CommandIds.h"
#include "ui/IconIds.h"
#include "ui/ItemPath.h"
#include "ui/LocalFolder.h"
#include "ui/NameSort.h"
#include "ui/ViewImages.h"

namespace tallow {

const fw::CommandTable<CBrindleView> CBrindleView::kCommands{
    {kCmdViewJobReport, &CBrindleView::OnViewJobReport},
};
namespace {

// Tree state images (ui/ViewImages.h); 0 shows no check box.
constexpr int kStateNone = 0;
constexpr int kStateUnmarked = 1;
constexpr int kStateMarked = 2;

}  // namespace

CBrindleView::CBrindleView(CBrindleDoc& doc, fw::Frame& frame, fw::TreeCtrl& tree)
    : doc_(doc),
      frame_(frame),
      tree_(tree),
      session_(std::make_unique<FtpSession>(doc.app())),
      serverCheck_([this] { CheckServer(); }) {
  doc_.app().ftpSession = session_.get();
  doc_.AddView(this);
  tree_.SetEvents(this);
}

CBrindleView::~CBrindleView() {
  serverCheck_.Stop();
  tree_.SetEvents(nullptr);
  doc_.RemoveView(this);
  CBrindleApp& app = doc_.app();
  if (app.loggedIn) session_->LogOut();
  app.ftpSession = nullptr;
}

void CBrindleView::OnInitialUpdate() {
  AddItemImages(images_);
  AddTreeStateImages(stateImages_);
  tree_.SetImageList(fw::ImageListKind::Normal, &images_);
  tree_.SetImageList(fw::ImageListKind::State, &stateImages_);

  ftpRoot_ = tree_.InsertItem(
      {}, {LoadResString(IDS_FTP), kImageFtp, kImageFtpSelected, kStateNone, kFtpFolder},
      fw::TreeInsertAt::AtFirst());
  AddPlaceholder(ftpRoot_, LoadResString(IDS_NO_CONNECTION));
  localRoot_ = tree_.InsertItem({},
                                {LoadResString(IDS_MY_COMPUTER), kImageMyComputer,
                                 kImageMyComputerSelected, kStateNone, kLocalFolder},
                                fw::TreeInsertAt::Behind(ftpRoot_));
  FillLocalFolder(localRoot_, "");
  serverCheck_.Start(kServerCheckMs);
}

void CBrindleView::OnUpdate(fw::View* /*sender*/, int hint) {
  switch (hint) {
    case HINT_SELECT_FOLDER:
      OnSelectFolder();
      break;
    case HINT_BACK:
      if (fw::TreeItem selected = tree_.GetSelection()) {
        if (fw::TreeItem parent = tree_.GetParent(selected)) tree_.Select(parent);
      }
      break;
    case HINT_REFRESH:
      OnRefresh();
      break;
    case HINT_DESELECT_ALL:
      OnDeselectAll({});
      break;
    case HINT_LOGGED_OUT:
      OnLoggedOut();
      break;
    case HINT_LOGGED_IN:
      tree_.SetText(ftpRoot_, doc_.app().ftpRootCaption);
      break;
    default:
      break;
  }
}

std::string CBrindleView::ItemPath(fw::TreeItem item) const {
  std::vector<std::string> texts;
  for (fw::TreeItem at = item; at; at = tree_.GetParent(at))
    texts.insert(texts.begin(), tree_.GetText(at));
  return TreeItemPath(texts);
}

void CBrindleView::AddPlaceholder(fw::TreeItem parent, const std::string& text) {
  tree_.InsertItem(parent, {text, kImagePlaceholder, kImagePlaceholder, kStateNone});
}

void CBrindleView::FillLocalFolder(fw::TreeItem item, const std::string& path) {
  tree_.DeleteChildren(item);
  const LocalFolderContents contents =
      ReadLocalFolder(path, [this](uint32_t attributes) { return doc_.IsVisible(attributes); });
  const Settings& settings = doc_.app().settings();
  const fw::TreeInsertAt folderPlace = settings.ReadInt("Sort", "Local") != 0
                                           ? fw::TreeInsertAt::InOrder()
                                           : fw::TreeInsertAt::AtLast();
  for (const platform::FindRecord& folder : contents.folders) {
    const fw::TreeItem child = tree_.InsertItem(
        item, {folder.name, kImageFolder, kImageOpenFolder, -1, kLocalFolder}, folderPlace);
    AddPlaceholder(child, LoadResString(IDS_ELLIPSIS));
  }
  if (settings.ReadInt("General", "FilesInTree") == 0) return;

  std::vector<std::string> names;
  for (const platform::FindRecord& file : contents.files) names.push_back(file.name);
  // The tree has no size or date to sort by: those orders sort files by name.
  const int sortType = doc_.app().sortType;
  SortNames(names, sortType == kSortBySize || sortType == kSortByDate ? kSortByName : sortType);
  for (const std::string& name : names)
    tree_.InsertItem(item, {name, kImageFile, kImageFile, -1, kLocalFile},
                     fw::TreeInsertAt::AtLast());
}

bool CBrindleView::OnItemExpanding(fw::TreeItem item, bool expanding) {
  if (!expanding) return true;
  if (doc_.app().OperationRunning) return false;  // the branch stays as it was
  const bool root = !tree_.GetParent(item);
  tree_.SetState(item, kStateNone);
  if (root) {
    if (item == localRoot_) doc_.localRootMarked = false;
    if (item == ftpRoot_) doc_.ftpRootMarked = false;
  } else {
    tree_.SetImages(item, kImageOpenFolder, kImageExpandedFolder);
  }
  // A local folder is read again at every expansion; remote folders are read
  // once the FTP fill exists.
  if (WithoutRoot(KindOf(item)) == kLocalFolder) FillLocalFolder(item, ItemPath(item));
  return true;
}

void CBrindleView::OnItemExpanded(fw::TreeItem item, bool expanded) {
  if (expanded) return;
  const bool root = !tree_.GetParent(item);
  if (!root) {
    tree_.SetImages(item, kImageFolder, kImageSelectedFolder);
    tree_.SetState(item, kStateUnmarked);
  }
  for (fw::TreeItem child = tree_.GetFirstChild(item); child; child = tree_.GetNextSibling(child))
    if (KindOf(child) != 0) tree_.SetState(child, kStateUnmarked);
}

void CBrindleView::ExpandItem(fw::TreeItem item) {
  if (OnItemExpanding(item, true)) tree_.Expand(item);
}

void CBrindleView::OnSelectionChanged(fw::TreeItem now, fw::TreeItem /*before*/) {
  if (!now) return;
  const bool hasParent = static_cast<bool>(tree_.GetParent(now));
  doc_.treeAtRoot = !hasParent;
  doc_.markedPaths.clear();
  doc_.markedKinds.clear();
  if (IsFolder(now)) {
    doc_.targetPath = ItemPath(now);
    doc_.targetKind = WithoutRoot(KindOf(now));
    doc_.UpdateAllViews(this, HINT_SELECT_FOLDER);
  }
  doc_.renameAllowed = hasParent;
}

fw::TreeItem CBrindleView::FindChild(fw::TreeItem parent, const std::string& text) const {
  for (fw::TreeItem child = tree_.GetFirstChild(parent); child; child = tree_.GetNextSibling(child))
    if (tree_.GetText(child) == text) return child;
  return {};
}

void CBrindleView::OnSelectFolder() {
  fw::TreeItem at = doc_.targetKind == kLocalFolder ? localRoot_ : ftpRoot_;
  ExpandItem(at);
  // Every part followed by "\" names a folder on the way; the text after the
  // last "\" is not one.
  const std::string& path = doc_.targetPath;
  std::size_t start = 0;
  for (auto end = path.find('\\'); end != std::string::npos; end = path.find('\\', start)) {
    const std::string part = path.substr(start, end - start);
    start = end + 1;
    if (part.empty()) continue;
    const fw::TreeItem child = FindChild(at, part);
    if (!child) break;
    at = child;
    ExpandItem(at);
  }
  tree_.Select(at);
}

void CBrindleView::OnRefresh() {
  fw::TreeItem item = tree_.GetSelection();
  if (item && !IsFolder(item)) item = tree_.GetParent(item);
  if (!item || WithoutRoot(KindOf(item)) != kLocalFolder) return;
  FillLocalFolder(item, ItemPath(item));
}

void CBrindleView::OnDeselectAll(fw::TreeItem parent) {
  for (fw::TreeItem child = tree_.GetFirstChild(parent); child;
       child = tree_.GetNextSibling(child)) {
    if (tree_.GetState(child) == kStateMarked) tree_.SetState(child, kStateUnmarked);
    OnDeselectAll(child);
  }
}

void CBrindleView::OnLoggedOut() {
  tree_.DeleteChildren(ftpRoot_);
  AddPlaceholder(ftpRoot_, LoadResString(IDS_NOT_LOGGED_IN));
  tree_.Collapse(ftpRoot_);
  tree_.SetText(ftpRoot_, LoadResString(IDS_FTP));
}

void CBrindleView::OnFocus() {
  doc_.treeActive = true;
  doc_.listActive = false;
  if (frame_.GetActivePane() != kPane) frame_.SetActivePane(kPane);
}

bool CBrindleView::OnMouseDown(fw::Point /*point*/, unsigned /*modifiers*/) {
  if (doc_.app().OperationRunning) return true;
  if (frame_.GetActivePane() != kPane) frame_.SetActivePane(kPane);
  return false;
}

void CBrindleView::CheckServer() {
  CBrindleApp& app = doc_.app();
  session_->PollServerMessages();
  if (!app.serverClosed) return;
  app.serverClosed = false;
  app.loggedIn = false;
  session_->Close();
  session_->remoteDirectory.Reset();
  doc_.UpdateAllViews(nullptr, HINT_LOGGED_OUT);
}

// "&View Job Report...": the report of the last paste, from the job file.
void CBrindleView::OnViewJobReport() { ViewJobReport(); }

}  // namespace tallow
