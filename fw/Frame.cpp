/*
 * Collects the command ids that a frame template shows, and runs or evaluates commands. It goes
 * through the router when one is set, and otherwise through the frame's own handlers for exit,
 * toolbar on/off and pane switching.
 */
#include "fw/Frame.h"

namespace fw {

std::vector<CommandId> CommandIdsOf(const FrameTemplate& frameTemplate) {
  std::vector<CommandId> ids = CommandIdsOf(frameTemplate.menus);
  if (frameTemplate.toolbar)
    for (CommandId id : CommandIdsOf(*frameTemplate.toolbar)) ids.push_back(id);
  for (const ToolButton& b : frameTemplate.commandBarButtons)
    if (!b.IsSeparator()) ids.push_back(b.id);
  return ids;
}

bool Frame::ExecuteCommand(CommandId id) {
  if (router_ != nullptr) return router_->Execute(id);
  // Without a router only the framework's own commands work.
  CommandUi ui(id);
  // Without a router, a command is not run when its update rule is unhandled or disabled, e.g.
  // kCmdViewToolBar when HasToolBar() is false.
  if (!OnUpdateCommand(ui) || !ui.enabled()) return false;
  return OnCommand(id);
}

void Frame::UpdateCommandUi() {
  for (CommandId id : ShownCommands()) {
    if (router_ != nullptr) {
      ApplyCommandUi(router_->Query(id));
      continue;
    }
    CommandUi ui(id);
    // Without a router, ids the frame does not handle are shown disabled, so only the framework's
    // own commands stay usable.
    if (!OnUpdateCommand(ui)) ui.Enable(false);
    ApplyCommandUi(ui);
  }
}

bool Frame::OnCommand(CommandId id) {
  switch (id) {
    case kCmdAppExit:
      Close();
      return true;
    case kCmdViewToolBar:
      ShowToolBar(!IsToolBarVisible());
      return true;
    case kCmdNextPane:
    case kCmdPrevPane:
      // With two rows, 1 - pane turns 0 into 1 and 1 into 0, so next pane and previous pane do the
      // same thing.
      SetActivePane(1 - GetActivePane());
      return true;
    default:
      return false;
  }
}

bool Frame::OnUpdateCommand(CommandUi& ui) {
  switch (ui.id()) {
    case kCmdAppExit:
    case kCmdNextPane:
    case kCmdPrevPane:
      return true;
    case kCmdViewToolBar:
      ui.Enable(HasToolBar());
      ui.SetCheck(IsToolBarVisible());
      return true;
    default:
      return false;
  }
}

}  // namespace fw
