/*
 * Finds the first target in a freshly fetched chain whose update rule claims the id, then reports
 * that rule's result or, if it enabled the command, runs the owner's handler.
 */
#include "fw/Command.h"

namespace fw {

CommandTarget* CommandRouter::Owner(CommandId id, CommandUi& ui) const {
  if (!chain_) return nullptr;
  for (CommandTarget* target : chain_()) {
    if (target == nullptr) continue;
    // A fresh probe for each target keeps a declining target's edits out of the result.
    CommandUi probe(id);
    if (target->OnUpdateCommand(probe)) {
      ui = probe;
      return target;
    }
  }
  return nullptr;
}

CommandUi CommandRouter::Query(CommandId id) const {
  CommandUi ui(id);
  if (Owner(id, ui) == nullptr) ui.Enable(false);
  return ui;
}

bool CommandRouter::Execute(CommandId id) const {
  CommandUi ui(id);
  CommandTarget* owner = Owner(id, ui);
  if (owner == nullptr || !ui.enabled()) return false;
  return owner->OnCommand(id);
}

}  // namespace fw
