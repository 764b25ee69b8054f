/*
 * Builds the main window and runs its view commands. Create assembles a frame template from
 * resources and settings, and the command table sends Switch, Split, UnSplit and Stop to their
 * handlers. SplitPhases holds the layout: each view command lets it change phase from the present
 * row heights, then ApplyPhase sets the rows on the frame. The saved layout is loaded on the first
 * activation only and saved at most once, on the first close.
 */
#include "ui/CMainFrame.h"

#include "app/StringTable.h"
#include "fw/Backend.h"
#include "ui/CommandIds.h"
#include "ui/FrameResources.h"
#include "ui/IconIds.h"

namespace tallow {
namespace {

// The command bar's menus, "F&ile" to "&Auto".
constexpr int kTopMenus = 6;

}  // namespace

const fw::CommandTable<CMainFrame> CMainFrame::kCommands{
    {kCmdSwitchView, &CMainFrame::OnSwitchView},
    {kCmdSplitView, &CMainFrame::OnSplitView},
    {kCmdUnSplitView, &CMainFrame::OnUnSplitView},
    {kCmdStop, &CMainFrame::OnStop, &CMainFrame::OnUpdateStop},
};

CMainFrame::CMainFrame(CBrindleApp& app, CBrindleDoc& doc) : app_(app), doc_(doc) {}

CMainFrame::~CMainFrame() = default;

bool CMainFrame::Create() {
  fw::FrameTemplate t;
  t.title = LoadResString(IDS_TALLOW);
  t.size = kWindowSize;
  t.menus = MainMenus();
  t.accelerators = MainAccelerators();
  // Only a stored value of exactly 1 gives a toolbar; UpdatePaneIndicator and OnActivate both
  // check this flag later.
  hasToolBar = app_.settings().ReadInt("General", "UseToolbar") == 1;
  if (hasToolBar) t.toolbar = MainToolBar();
  t.commandBarButtons = {StopButton()};
  frame_ = fw::backend().CreateFrame(t);
  // SetEvents is called only once the backend has returned a frame.
  if (!frame_) return false;
  frame_->SetEvents(this);
  return true;
}

bool CMainFrame::OnCommand(fw::CommandId id) { return kCommands.Execute(*this, id); }

bool CMainFrame::OnUpdateCommand(fw::CommandUi& ui) { return kCommands.Update(*this, ui); }

void CMainFrame::SetBusy(bool on) {
  // Every top menu is disabled while busy and enabled again when the operation ends.
  for (int menu = 0; menu < kTopMenus; ++menu) frame_->EnableTopMenu(menu, !on);
  frame_->ShowCommandBarButton(kCmdStop, on);
}

void CMainFrame::UpdatePaneIndicator() {
  if (!hasToolBar) return;
  // paneIndicator remembers the picture already shown, so the image is set only when it changes;
  // when both flags are set, the tree wins.
  if (doc_.treeActive && paneIndicator != 1) {
    frame_->SetToolImage(0, fw::ResourceIcon{kIconTreeActive});
    paneIndicator = 1;
  } else if (doc_.listActive && paneIndicator != 2) {
    frame_->SetToolImage(0, fw::ResourceIcon{kIconListActive});
    paneIndicator = 2;
  }
}

void CMainFrame::OnActivate() {
  // The saved layout needs the row heights the frame has on its first activation, so later
  // activations do nothing.
  if (!firstActivation_) return;
  firstActivation_ = false;
  layout_.Load(app_.settings(), RowHeight(0), RowHeight(1));
  ApplyPhase();
  if (!hasToolBar) frame_->RemoveMenuItem(fw::kCmdViewToolBar);
}

void CMainFrame::OnClose() {
  // A second close is ignored, so the layout is kept and saved only once.
  if (closed_) return;
  closed_ = true;
  layout_.WindowClosing(RowHeight(0), RowHeight(1));
  Settings& settings = app_.settings();
  if (settings.ReadInt("General", "SaveOnExit") == 1) layout_.Save(settings);
}

void CMainFrame::ApplyPhase() {
  // Row 1 takes whatever row 0 leaves, so the sum of the two rows stands for
  // the client height: row 0 at that height fills the area alone.
  const SplitPhases::Rows rows = layout_.RowsFor(RowHeight(0) + RowHeight(1));
  frame_->SetRowHeight(0, rows.tree);
  frame_->SetRowHeight(1, rows.list);
  frame_->RecalcLayout();
  // In a one-pane phase the visible pane also becomes the active one.
  if (layout_.splitPhase == SplitPhases::kListOnly) frame_->SetActivePane(1);
  if (layout_.splitPhase == SplitPhases::kTreeOnly) frame_->SetActivePane(0);
  frame_->Repaint();
}

void CMainFrame::OnSwitchView() {
  layout_.SwitchView(RowHeight(0), RowHeight(1));
  ApplyPhase();
}

void CMainFrame::OnSplitView() {
  layout_.SplitView(RowHeight(0), RowHeight(1));
  ApplyPhase();
}

void CMainFrame::OnUnSplitView() {
  layout_.UnSplitView(RowHeight(0), RowHeight(1));
  ApplyPhase();
}

void CMainFrame::OnStop() {
  if (!app_.OperationRunning) return;  // it ended while the command was on its way
  app_.cancel.Request();
  fw::ShowMessage(LoadResString(IDS_USER_BREAK), LoadResString(IDS_TALLOW), fw::Icon::Information);
}

}  // namespace tallow
