#pragma once
// The explorer as a whole: the document, the main frame with its two views,
// and the command chain that joins them (active view, document, frame, the
// framework's own commands, the application). The program's main() and the
// tests build it the same way.
#include <memory>

#include "app/CBrindleApp.h"
#include "fw/Command.h"
#include "ops/FindFilesDialog.h"
#include "ui/AppCommands.h"
#include "ui/CBrindleDoc.h"
#include "ui/CBrindleListView.h"
#include "ui/CBrindleView.h"
#include "ui/CMainFrame.h"

namespace tallow {

class Explorer {
 public:
  explicit Explorer(CBrindleApp& app);
  // Ends the views (the tree view logs out), then the document (it saves the
  // view options), then the frame.
  ~Explorer();
  Explorer(const Explorer&) = delete;
  Explorer& operator=(const Explorer&) = delete;

  // Creates the document, the frame and both views, shows the window with the
  // title "Tallow" and connects the application's hints, idle step and
  // command-line run; sets recoveryAvailable from the job file the last run
  // left. False when the window cannot be created.
  bool Create();
  // The idle step's part: the pane indicator.
  void OnIdle();

  CBrindleDoc& doc() { return *doc_; }
  CMainFrame& mainFrame() { return *mainFrame_; }
  CBrindleView& treeView() { return *treeView_; }
  CBrindleListView& listView() { return *listView_; }
  const fw::CommandRouter& router() const { return router_; }

 private:
  fw::View* ActiveView();

  CBrindleApp& app_;
  std::unique_ptr<CBrindleDoc> doc_;
  std::unique_ptr<CMainFrame> mainFrame_;
  std::unique_ptr<CBrindleListView> listView_;
  std::unique_ptr<CBrindleView> treeView_;
  AppCommands appCommands_{app_};
  FindFilesMemory findMemory_;  // what Find Files showed last, for this run
  fw::CommandRouter router_;
};

}  // namespace tallow
