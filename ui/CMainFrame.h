#pragma once
// The program's only top-level window: the command bar with the menus and the
// hidden Stop button, the optional toolbar, and the two rows of the tree and
// the list, laid out in the phases of SplitPhases.
#include <memory>

#include "app/CBrindleApp.h"
#include "fw/Frame.h"
#include "ui/CBrindleDoc.h"
#include "ui/SplitPhases.h"

namespace tallow {

class CMainFrame : public fw::CommandTarget, public fw::FrameEvents {
 public:
  // Size of a new window; the splitter rows are sized inside it.
  static constexpr fw::Size kWindowSize{800, 600};

  CMainFrame(CBrindleApp& app, CBrindleDoc& doc);
  ~CMainFrame() override;
  CMainFrame(const CMainFrame&) = delete;
  CMainFrame& operator=(const CMainFrame&) = delete;

  // Creates the window with its bars: the toolbar only when
  // "General"/"UseToolbar" is 1. The rows' panes are created by the caller.
  bool Create();
  fw::Frame& window() { return *frame_; }

  // An operation runs (on) or has ended (off): the six menus are disabled
  // and the Stop button is shown while it runs.
  void SetBusy(bool on);
  // Shows on the toolbar's first button which pane has the focus.
  void UpdatePaneIndicator();

  bool OnCommand(fw::CommandId id) override;
  bool OnUpdateCommand(fw::CommandUi& ui) override;

  // First activation: the saved layout (or the rows shared equally) is applied.
  void OnActivate() override;
  // The window goes away: the layout is kept and, with "SaveOnExit", saved.
  void OnClose() override;

  const SplitPhases& layout() const { return layout_; }
  bool hasToolBar = false;
  // Picture of the first toolbar button: 0 none yet, 1 tree active, 2 list active.
  int paneIndicator = 0;

 private:
  void OnSwitchView();
  void OnSplitView();
  void OnUnSplitView();
  void OnStop();
  // "Stop" is for a running operation only: a Stop with nothing to stop
  // would otherwise be left for the next one.
  void OnUpdateStop(fw::CommandUi& ui) { ui.Enable(app_.OperationRunning); }
  void ApplyPhase();
  int RowHeight(int row) const { return frame_->GetRowHeight(row); }

  static const fw::CommandTable<CMainFrame> kCommands;

  CBrindleApp& app_;
  CBrindleDoc& doc_;
  std::unique_ptr<fw::Frame> frame_;
  SplitPhases layout_;
  bool firstActivation_ = true;
  bool closed_ = false;
};

}  // namespace tallow
