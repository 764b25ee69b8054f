/*
 * Builds and tears down the explorer. Create makes the document, the frame, then the list and tree
 * panes and their views, and wires the application's hint sink, idle handler and transaction
 * runner and the document's setBusy and findFiles callbacks back into these objects. Commands pass
 * through a chain computed on each dispatch: the active view, document, frame, window, then the
 * application's commands. The destructor first clears every callback that points into these
 * objects, then frees the views before the document and the frame.
 */
#include "ui/Explorer.h"

#include <vector>

#include "app/StringTable.h"
#include "model/TransactionFile.h"

namespace tallow {
Explorer::Explorer(CBrindleApp& app) : app_(app) {}

Explorer::~Explorer() {
  // A log-out on the way must not reach views that are going away.
  app_.SetHintSink({});
  app_.SetIdleHandler({});
  app_.SetTransactionRunner({});
  if (doc_) doc_->setBusy = nullptr;
  if (mainFrame_) mainFrame_->window().SetRouter(nullptr);
  // Both views were built on *doc_ and the frame's window, so they are freed before either of
  // them.
  listView_.reset();
  treeView_.reset();
  doc_.reset();
  mainFrame_.reset();
}

bool Explorer::Create() {
  doc_ = std::make_unique<CBrindleDoc>(app_);
  mainFrame_ = std::make_unique<CMainFrame>(app_, *doc_);
  if (!mainFrame_->Create()) return false;
  fw::Frame& window = mainFrame_->window();

  // The list is created first, so it hears every hint before the tree does.
  fw::ListCtrl& list = window.CreateListPane(
      CBrindleListView::kPane, {CBrindleListView::ViewOfStyle(doc_->listStyle), true, false});
  fw::TreeCtrl& tree = window.CreateTreePane(CBrindleView::kPane, {});
  listView_ = std::make_unique<CBrindleListView>(*doc_, window, list);
  treeView_ = std::make_unique<CBrindleView>(*doc_, window, tree);

  // The chain is rebuilt on every call, so it follows the current treeActive and listActive flags;
  // its first entry is null when neither pane is active.
  router_.SetChain([this] {
    return std::vector<fw::CommandTarget*>{ActiveView(), doc_.get(), mainFrame_.get(),
                                           &mainFrame_->window(), &appCommands_};
  });
  window.SetRouter(&router_);
  app_.SetHintSink([this](int hint) { doc_->UpdateAllViews(nullptr, hint); });
  app_.SetIdleHandler([this] { OnIdle(); });
  app_.SetTransactionRunner([this] { doc_->runCommandLineTransaction(app_.commandLine()); });
  doc_->setBusy = [this](bool on) { mainFrame_->SetBusy(on); };
  // Returns false when the dialog is not confirmed or gives an empty name; folder and name are
  // written only on success.
  doc_->findFiles = [this](std::string& folder, std::string& name) {
    CFindFilesDlg dialog(app_, findMemory_);
    if (dialog.DoModal() != fw::kIdOk || dialog.resultName.empty()) return false;
    folder = dialog.resultFolder;
    name = dialog.resultName;
    return true;
  };

  // The tree's initial update runs before recoveryAvailable is set and the list's runs after it,
  // so only the list's update sees the new value.
  treeView_->OnInitialUpdate();
  // A job that the last run left with broken or failed transfers can be resumed.
  app_.recoveryAvailable = TransactionFile::jobFileHasErrors();
  listView_->OnInitialUpdate();
  window.Show();
  window.SetTitle(LoadResString(IDS_TALLOW));
  window.Repaint();
  return true;
}

void Explorer::OnIdle() {
  if (mainFrame_) mainFrame_->UpdatePaneIndicator();
}

fw::View* Explorer::ActiveView() {
  // The tree wins when both flags are set.
  if (doc_->treeActive) return treeView_.get();
  if (doc_->listActive) return listView_.get();
  return nullptr;
}

}  // namespace tallow
