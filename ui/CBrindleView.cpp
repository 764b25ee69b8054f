/*
 * Drives the folder tree pane, whose two roots are the server connection and the local computer.
 * Folders are filled only when they are expanded: each unread folder carries one placeholder child
 * so it shows an expand button, and every fill deletes the children it finds first. The view and
 * the file list keep each other in step through document hints. The tree posts its selection, its
 * marks and refreshes, and it answers hints the list sends. The view owns the FTP session and
 * publishes it in the application while it lives, and a timer polls that session so a closed
 * server drops the tree back to its logged-out state.
 */
#include "ui/CBrindleView.h"

#include <vector>

#include "app/StringTable.h"
#include "fw/Backend.h"
#include "fw/WaitCursor.h"
#include "ftp/FtpSession.h"
#include "ops/ViewJobReport.h"
#include "ui/BusyOperation.h"
#include "ui/CommandIds.h"
#include "ui/FtpAccess.h"
#include "ui/IconIds.h"
#include "ui/ItemPath.h"
#include "ui/LocalFolder.h"
#include "ui/NameSort.h"
#include "ui/NewFolder.h"
#include "ui/RemoteFolder.h"
#include "ui/ViewImages.h"

namespace tallow {

// Maps each command to its handler and, where present, to the handler that enables or disables it
// in the UI.
const fw::CommandTable<CBrindleView> CBrindleView::kCommands{
    {kCmdViewJobReport, &CBrindleView::OnViewJobReport},
    {kCmdNewFolder, &CBrindleView::OnNewFolder, &CBrindleView::OnUpdateNewFolder},
    {kCmdFileProperties, &CBrindleView::OnFileProperties, &CBrindleView::OnUpdateFileProperties},
};
namespace {

// Tree state images (ui/ViewImages.h); 0 shows no check box.
constexpr int kStateNone = 0;
// The tree's marked and unmarked state numbers are one lower than the list's (2 and 3 there). A
// state value cannot be copied between the two controls unchanged.
constexpr int kStateUnmarked = 1;
constexpr int kStateMarked = 2;
// The longest name label editing takes.
constexpr std::size_t kMaxNameLength = 200;

}  // namespace

// The FTP session is created here and owned by this view. The two timers call back into the view,
// so they must not outlive it.
CBrindleView::CBrindleView(CBrindleDoc& doc, fw::Frame& frame, fw::TreeCtrl& tree)
    : doc_(doc),
      frame_(frame),
      tree_(tree),
      session_(std::make_unique<FtpSession>(doc.app())),
      serverCheck_([this] { CheckServer(); }),
      unmarkTimer_([this] { UnmarkPending(); }) {
  // A raw pointer for the rest of the application. The destructor clears it before the session is
  // destroyed.
  doc_.app().ftpSession = session_.get();
  doc_.AddView(this);
  tree_.SetEvents(this);
}

// Stopping the timers first keeps their callbacks from running on a view that is half torn down.
// The session logs out only if a log-in happened, and the application's pointer is cleared before
// the `unique_ptr` frees the session.
CBrindleView::~CBrindleView() {
  serverCheck_.Stop();
  unmarkTimer_.Stop();
  tree_.SetEvents(nullptr);
  doc_.RemoveView(this);
  CBrindleApp& app = doc_.app();
  if (app.loggedIn) session_->LogOut();
  app.ftpSession = nullptr;
}

void CBrindleView::OnInitialUpdate() {
  AddItemImages(images_);
  AddTreeStateImages(stateImages_);
  // `FileTypes` keeps a pointer to `images_`, so the images must already be added. `kImageFile` is
  // its image for names it has no type for.
  fileTypes_ = std::make_unique<FileTypes>(std::vector<fw::ImageList*>{&images_}, kImageFile);
  tree_.SetImageList(fw::ImageListKind::Normal, &images_);
  tree_.SetImageList(fw::ImageListKind::State, &stateImages_);

  // The FTP root goes first, and the local root is placed behind it.
  ftpRoot_ = tree_.InsertItem(
      {}, {LoadResString(IDS_FTP), kImageFtp, kImageFtpSelected, kStateNone, kFtpFolder},
      fw::TreeInsertAt::AtFirst());
  // With only a placeholder under it, the root can be expanded without contacting a server until
  // the user asks.
  AddPlaceholder(ftpRoot_, LoadResString(IDS_NO_CONNECTION));
  localRoot_ = tree_.InsertItem({},
                                {LoadResString(IDS_MY_COMPUTER), kImageMyComputer,
                                 kImageMyComputerSelected, kStateNone, kLocalFolder},
                                fw::TreeInsertAt::Behind(ftpRoot_));
  // The local root is read at once with the empty path. Unlike the FTP root, it never waits for an
  // expand.
  FillLocalFolder(localRoot_, "");
  serverCheck_.Start(kServerCheckMs);
}

// Several cases act only when `doc_.treeActive` is set. That way only the pane that last had the
// focus runs take-selected, paste-begin and rename.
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
    case HINT_REFRESH_ALL_REMOTE:
      OnRefreshAllRemote();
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
    case HINT_MARK_ONE:
      OnMarkOne();
      break;
    case HINT_MARK_MANY:
      OnMarkMany();
      break;
    case HINT_COPY:
    case HINT_CUT:
    case HINT_DELETE:
      GatherMarked({});
      break;
    case HINT_TAKE_SELECTED:
      if (doc_.treeActive) OnTakeSelected();
      break;
    case HINT_PASTE_BEGIN:
      if (doc_.treeActive) OnPasteBegin();
      break;
    case HINT_PASTE:
      OnPaste();
      break;
    case HINT_JOB_DONE:
      // Clearing `pasteRunning` re-enables New Folder (see `OnUpdateNewFolder`).
      doc_.pasteRunning = false;
      tree_.Refresh();
      OnJobDone({});
      break;
    case HINT_RENAME:
      if (doc_.treeActive && tree_.GetSelection()) tree_.EditLabel(tree_.GetSelection());
      break;
    case HINT_FTP_SHORTCUT_LOGIN:
      FillFtpFolder(ftpRoot_, "");
      break;
    case HINT_GO_TO_FILE:
      OnGoToFile();
      break;
    default:
      break;
  }
}

// Collects the texts from the item up to its root, root first. For an item "b" under "a" under a
// root, `texts` is {root caption, "a", "b"}.
std::string CBrindleView::ItemPath(fw::TreeItem item) const {
  std::vector<std::string> texts;
  for (fw::TreeItem at = item; at; at = tree_.GetParent(at))
    texts.insert(texts.begin(), tree_.GetText(at));
  return TreeItemPath(texts);
}

void CBrindleView::AddPlaceholder(fw::TreeItem parent, const std::string& text) {
  // Placeholders have no check box, and they are inserted without a kind.
  tree_.InsertItem(parent, {text, kImagePlaceholder, kImagePlaceholder, kStateNone});
}

// Deleting the children first makes a refill replace the branch rather than add to it. The
// "Sort"/"Local" setting decides whether folders go in order or in listing order. Each folder gets
// a placeholder so it can be expanded later, and files follow through `InsertFiles`.
void CBrindleView::FillLocalFolder(fw::TreeItem item, const std::string& path) {
  tree_.DeleteChildren(item);
  const LocalFolderContents contents = ReadLocalFolder(
      path, [this](uint32_t attributes) { return doc_.IsVisible(attributes); },
      [this](uint32_t attributes) { return doc_.IsFolderVisible(attributes); });
  const Settings& settings = doc_.app().settings();
  const fw::TreeInsertAt folderPlace = settings.ReadInt("Sort", "Local") != 0
                                           ? fw::TreeInsertAt::InOrder()
                                           : fw::TreeInsertAt::AtLast();
  for (const platform::FindRecord& folder : contents.folders) {
    const fw::TreeItem child = tree_.InsertItem(
        item, {folder.name, kImageFolder, kImageOpenFolder, -1, kLocalFolder}, folderPlace);
    AddPlaceholder(child, LoadResString(IDS_ELLIPSIS));
  }
  std::vector<std::string> names;
  names.reserve(contents.files.size());
  for (const platform::FindRecord& file : contents.files) names.push_back(file.name);
  InsertFiles(item, std::move(names), kLocalFile);
}

// Children are deleted before the log-in check, so on failure the item is left empty, and callers
// add a placeholder back. Returns false when the log-in fails or the busy operation was cancelled.
bool CBrindleView::FillFtpFolder(fw::TreeItem item, const std::string& path) {
  CBrindleApp& app = doc_.app();
  BusyOperation operation(app, doc_.setBusy);
  fw::WaitCursor wait;
  tree_.DeleteChildren(item);
  if (!EnsureLoggedIn(app, *session_)) return false;
  const RemoteFolderContents contents = ReadRemoteFolder(*session_, path);
  const fw::TreeInsertAt folderPlace =
      app.sortType != kNoSort ? fw::TreeInsertAt::InOrder() : fw::TreeInsertAt::AtLast();
  for (const RemoteEntry& folder : contents.folders) {
    const fw::TreeItem child = tree_.InsertItem(
        item, {folder.name, kImageFolder, kImageOpenFolder, -1, kFtpFolder}, folderPlace);
    AddPlaceholder(child, LoadResString(IDS_ELLIPSIS));
  }
  std::vector<std::string> names;
  for (const RemoteEntry& file : contents.files) names.push_back(file.name);
  InsertFiles(item, std::move(names), kFtpFile);
  return !operation.Cancelled();
}

void CBrindleView::InsertFiles(fw::TreeItem item, std::vector<std::string> names, ItemKind kind) {
  // With "FilesInTree" at 0 the tree shows folders only.
  if (doc_.app().settings().ReadInt("General", "FilesInTree") == 0) return;
  // The tree has no size or date to sort by: those orders sort files by name.
  const int sortType = doc_.app().sortType;
  // For example, `kSortBySize` becomes `kSortByName` here, and other sort types pass through.
  // Files are always appended after the folders.
  SortNames(names, sortType == kSortBySize || sortType == kSortByDate ? kSortByName : sortType);
  for (const std::string& name : names) {
    const int image = fileTypes_->OfName(name).image;
    tree_.InsertItem(item, {name, image, image, -1, kind}, fw::TreeInsertAt::AtLast());
  }
}

// When a server folder cannot be read, the placeholder and the collapse leave it able to be
// expanded again, which retries the read.
void CBrindleView::RefillFolder(fw::TreeItem item) {
  if (WithoutRoot(KindOf(item)) == kLocalFolder) {
    FillLocalFolder(item, ItemPath(item));
  } else if (!FillFtpFolder(item, ItemPath(item))) {
    AddPlaceholder(item, LoadResString(IDS_ELLIPSIS));
    tree_.Collapse(item);
  }
}

// Returning false refuses the expansion. A marked folder loses its mark when opened, and the list
// is told. After the fill, `HINT_COLLECT_MARKS` lets the list report its marks before
// `MarkMatchingChildren` uses them. That order matters, because the new children have no boxes set
// until then.
bool CBrindleView::OnItemExpanding(fw::TreeItem item, bool expanding) {
  if (!expanding) return true;
  if (doc_.app().OperationRunning) return false;  // the branch stays as it was
  const bool root = !tree_.GetParent(item);
  if (tree_.GetState(item) == kStateMarked) {
    // An expanded folder carries no mark: the list learns it is unmarked.
    doc_.targetPath = ItemPath(tree_.GetParent(item));
    doc_.targetName = tree_.GetText(item);
    doc_.targetKind = WithoutRoot(KindOf(item));
    doc_.markOn = false;
    doc_.UpdateAllViews(this, HINT_MARK_ONE);
  }
  tree_.SetState(item, kStateNone);
  if (root) {
    if (item == localRoot_) doc_.localRootMarked = false;
    if (item == ftpRoot_) doc_.ftpRootMarked = false;
  } else {
    tree_.SetImages(item, kImageOpenFolder, kImageExpandedFolder);
  }
  if (WithoutRoot(KindOf(item)) == kLocalFolder) {
    FillLocalFolder(item, ItemPath(item));
  } else if (!FillFtpFolder(item, ItemPath(item))) {
    AddPlaceholder(item, LoadResString(IDS_ELLIPSIS));
    return false;
  }
  doc_.UpdateAllViews(this, HINT_COLLECT_MARKS);
  MarkMatchingChildren(item);
  return true;
}

// On collapse the children stay loaded. A non-root folder gets its closed images and an unmarked
// box back, and so does each child with a kind; placeholders are skipped.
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

// Goes through `OnItemExpanding` so the branch is filled and its marks synced before the control
// expands. An already expanded item is left alone, so it is not refilled.
void CBrindleView::ExpandItem(fw::TreeItem item) {
  if (tree_.IsExpanded(item)) return;
  if (OnItemExpanding(item, true)) tree_.Expand(item);
}

// Marks are collected only when a folder is selected, and only a folder selection is announced.
// Rename is allowed only below the roots.
void CBrindleView::OnSelectionChanged(fw::TreeItem now, fw::TreeItem /*before*/) {
  if (!now) return;
  const bool hasParent = static_cast<bool>(tree_.GetParent(now));
  doc_.treeAtRoot = !hasParent;
  doc_.markedPaths.clear();
  doc_.markedKinds.clear();
  if (IsFolder(now)) {
    doc_.targetPath = ItemPath(now);
    doc_.targetKind = WithoutRoot(KindOf(now));
    CollectMarkedChildren(now);
    doc_.UpdateAllViews(this, HINT_SELECT_FOLDER);
  }
  doc_.renameAllowed = hasParent;
}

// Returns the first child whose text matches exactly, or an empty handle.
fw::TreeItem CBrindleView::FindChild(fw::TreeItem parent, const std::string& text) const {
  for (fw::TreeItem child = tree_.GetFirstChild(parent); child; child = tree_.GetNextSibling(child))
    if (tree_.GetText(child) == text) return child;
  return {};
}

void CBrindleView::OnSelectFolder() {
  // Taken before the walk: expanding asks the list for its marks, which
  // rewrites the document's target.
  const std::string path = doc_.targetPath;
  fw::TreeItem at = doc_.targetKind == kLocalFolder ? localRoot_ : ftpRoot_;
  ExpandItem(at);
  // Every part followed by "\" names a folder on the way; the text after the
  // last "\" is not one.
  std::size_t start = 0;
  // For "a\b\c", "a" and then "b" are found and expanded, and "c" is never looked up. Empty parts,
  // as in "\\a\", are skipped. The walk stops at the first missing part and selects the deepest
  // folder reached.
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

// With a file selected, its folder is refreshed. The server's cached listing is dropped only while
// `refreshPasses` is below 2. `OnNewFolder` sets it back to 0.
void CBrindleView::OnRefresh() {
  fw::TreeItem item = tree_.GetSelection();
  if (item && !IsFolder(item)) item = tree_.GetParent(item);
  if (!item) return;
  if (WithoutRoot(KindOf(item)) == kFtpFolder) {
    if (!doc_.app().loggedIn) return;
    if (doc_.refreshPasses < 2) {
      session_->remoteDirectory.DropFolder(RemoteFolderPath(ItemPath(item)));
      ++doc_.refreshPasses;
    }
  }
  RefillFolder(item);
}

// Refilling the FTP root rebuilds the whole server branch. Collapsed subfolders fall back to
// placeholders.
void CBrindleView::OnRefreshAllRemote() {
  if (!doc_.app().loggedIn || !tree_.IsExpanded(ftpRoot_)) return;
  RefillFolder(ftpRoot_);
}

// Recurses through every loaded item, expanded or not. The empty handle starts the walk at the top
// level.
void CBrindleView::OnDeselectAll(fw::TreeItem parent) {
  for (fw::TreeItem child = tree_.GetFirstChild(parent); child;
       child = tree_.GetNextSibling(child)) {
    if (tree_.GetState(child) == kStateMarked) tree_.SetState(child, kStateUnmarked);
    OnDeselectAll(child);
  }
}

// The root's caption returns to the plain FTP text, and its placeholder shows the not-logged-in
// message.
void CBrindleView::OnLoggedOut() {
  tree_.DeleteChildren(ftpRoot_);
  AddPlaceholder(ftpRoot_, LoadResString(IDS_NOT_LOGGED_IN));
  tree_.Collapse(ftpRoot_);
  tree_.SetText(ftpRoot_, LoadResString(IDS_FTP));
}

// Sets the focus flags that the hint handlers gated on `treeActive` depend on.
void CBrindleView::OnFocus() {
  doc_.treeActive = true;
  doc_.listActive = false;
  if (frame_.GetActivePane() != kPane) frame_.SetActivePane(kPane);
}

void CBrindleView::OnDoubleClick(fw::TreeItem item) {
  if (doc_.app().OperationRunning || !item) return;
  if (KindOf(item) == kLocalFile) doc_.OpenLocalFile(ItemPath(item));
}

bool CBrindleView::OnMouseDown(fw::Point /*point*/, unsigned /*modifiers*/) {
  if (doc_.app().OperationRunning) return true;
  if (frame_.GetActivePane() != kPane) frame_.SetActivePane(kPane);
  return false;
}

// Roots cannot be renamed. Of the other items, only the four local and FTP kinds can.
bool CBrindleView::OnBeginLabelEdit(fw::TreeItem item) {
  if (!item || !tree_.GetParent(item)) return false;
  const ItemKind kind = KindOf(item);
  return kind == kLocalFolder || kind == kLocalFile || kind == kFtpFolder || kind == kFtpFile;
}

bool CBrindleView::OnEndLabelEdit(fw::TreeItem item, const std::optional<std::string>& text) {
  // Taken and cleared at once, so the flag cannot leak into a later edit on any return path. A
  // cancelled or unchanged edit of a new folder still refreshes the views.
  const bool pending = std::exchange(doc_.newFolderPending, false);
  if (!item || !text) {
    if (pending) doc_.UpdateAllViews(nullptr, HINT_REFRESH);
    return false;
  }
  if (item == ftpRoot_) {
    if (doc_.app().loggedIn)
      tree_.SetText(ftpRoot_, LoadResString(IDS_FTP_CAPTION_PREFIX) + session_->connectedHost);
    return false;
  }
  const std::string path = ItemPath(item);
  if (!path.empty() && path.back() == '\\') return false;
  // For "X\Docs\old.txt", `folder` is "X\Docs\" and `oldName` is "old.txt".
  const auto slash = path.rfind('\\');
  const std::string folder = slash == std::string::npos ? "" : path.substr(0, slash + 1);
  const std::string oldName = slash == std::string::npos ? path : path.substr(slash + 1);
  // Names are cut to 200 characters.
  const std::string newName = text->substr(0, kMaxNameLength);
  if (newName == oldName || newName.empty()) {
    if (pending) doc_.UpdateAllViews(nullptr, HINT_REFRESH);
    return false;
  }
  const bool renamed = doc_.RenameViewItem(folder, oldName, newName, KindOf(item));
  if (renamed) tree_.SetText(item, newName);
  // The views are refreshed whether or not the rename worked.
  doc_.UpdateAllViews(this, HINT_REFRESH);
  return renamed;
}

// A root's box is cleared now and again by `UnmarkPending` 500 ms later. A mark on any other item
// is sent to the list, named by its parent's path, its text and its kind.
void CBrindleView::OnStateImageToggled(fw::TreeItem item) {
  if (!item) return;
  if (!tree_.GetParent(item)) {
    // A root stands for a whole device: it cannot be marked.
    fw::ShowMessage(LoadResString(IDS_CANT_SELECT_ENTIRE_DEVICE), LoadResString(IDS_TALLOW),
                    fw::Icon::Information);
    tree_.SetState(item, kStateNone);
    pendingUnmark_ = item;
    unmarkTimer_.Start(500, true);
    return;
  }
  const fw::TreeItem parent = tree_.GetParent(item);
  doc_.targetPath = ItemPath(parent);
  doc_.targetName = tree_.GetText(item);
  doc_.targetKind = WithoutRoot(KindOf(item));
  doc_.markOn = tree_.GetState(item) == kStateMarked;
  doc_.rootMarked = false;
  doc_.UpdateAllViews(this, HINT_MARK_ONE);
}

// A one-shot: it stops its own timer and forgets the item.
void CBrindleView::UnmarkPending() {
  unmarkTimer_.Stop();
  if (pendingUnmark_) tree_.SetState(pendingUnmark_, kStateNone);
  pendingUnmark_ = {};
}

// Runs on the `serverCheck_` timer. When the server has closed, the log-in state, the connection
// and the cached listings are reset. The log-out hint then goes out with no sender.
void CBrindleView::CheckServer() {
  CBrindleApp& app = doc_.app();
  session_->PollServerMessages();
  if (!app.serverClosed) return;
  app.serverClosed = false;
  app.loggedIn = false;
  app.ftpRootCaption = LoadResString(IDS_FTP);  // as after a log-out: no server named
  session_->Close();
  session_->remoteDirectory.Reset();
  doc_.UpdateAllViews(nullptr, HINT_LOGGED_OUT);
}

// "&View Job Report...": the report of the last paste, from the job file.
void CBrindleView::OnViewJobReport() { ViewJobReport(); }

// The folder is expanded first, so a later fill does not wipe out the item added here. A local
// folder is created and inserted at the top, then renamed in place, and `OnEndLabelEdit` consumes
// the pending flag. A server folder instead resets `refreshPasses` so the refresh that follows
// re-reads the listing.
void CBrindleView::OnNewFolder() {
  const fw::TreeItem item = tree_.GetSelection();
  if (!item || !IsFolder(item)) return;
  ExpandItem(item);
  const std::string path = ItemPath(item);
  if (WithoutRoot(KindOf(item)) == kLocalFolder) {
    const std::optional<std::string> name = CreateLocalNewFolder(path);
    if (!name) return;
    const fw::TreeItem child =
        tree_.InsertItem(item, {*name, kImageFolder, kImageOpenFolder, -1, kLocalFolder},
                         fw::TreeInsertAt::AtFirst());
    doc_.newFolderPending = true;
    tree_.EditLabel(child);
    return;
  }
  // Expanding a server folder logs in first; without a log-in it said why.
  if (!doc_.app().loggedIn) return;
  if (!CreateRemoteNewFolder(*session_, path)) return;
  doc_.refreshPasses = 0;
  doc_.UpdateAllViews(nullptr, HINT_REFRESH);
}

void CBrindleView::OnUpdateNewFolder(fw::CommandUi& ui) {
  const fw::TreeItem item = tree_.GetSelection();
  ui.Enable(!doc_.pasteRunning && item && IsFolder(item));
}

// If the properties routine handles the command, the item dialog is not shown. Roots have no
// properties.
void CBrindleView::OnFileProperties() {
  if (doc_.RunPropertiesRoutine()) return;
  const fw::TreeItem item = tree_.GetSelection();
  if (!item || !tree_.GetParent(item)) return;
  doc_.ShowItemProperties(ItemPath(item), KindOf(item));
}

void CBrindleView::OnUpdateFileProperties(fw::CommandUi& ui) {
  const fw::TreeItem item = tree_.GetSelection();
  ui.Enable(item && tree_.GetParent(item));
}

}  // namespace tallow
