/*
 * Helpers over menus and toolbars declared as data: accelerator lookup, listing command ids,
 * removing a command's items and stripping mnemonics.
 */
#include "fw/Menu.h"

namespace fw {

std::optional<CommandId> FindAccelerator(const std::vector<Accelerator>& table, unsigned modifiers,
                                         int key) {
  // The first entry wins, and its modifiers must match exactly, so Ctrl+Shift+X does not trigger
  // an entry for Ctrl+X.
  for (const Accelerator& a : table)
    if (a.modifiers == modifiers && a.key == key) return a.id;
  return std::nullopt;
}

std::vector<CommandId> CommandIdsOf(const std::vector<Menu>& menus) {
  std::vector<CommandId> ids;
  for (const Menu& menu : menus)
    for (const MenuItem& item : menu.items)
      if (!item.IsSeparator()) ids.push_back(item.id);
  return ids;
}

std::vector<CommandId> CommandIdsOf(const ToolBarTemplate& toolbar) {
  std::vector<CommandId> ids;
  for (const ToolButton& button : toolbar.buttons)
    if (!button.IsSeparator()) ids.push_back(button.id);
  return ids;
}

void RemoveMenuCommand(std::vector<Menu>& menus, CommandId id) {
  for (Menu& menu : menus) {
    std::vector<MenuItem> kept;
    for (const MenuItem& item : menu.items) {
      if (item.id == id && !item.IsSeparator()) continue;
      // A separator is dropped when nothing is kept yet or the last kept item is already one,
      // which removes leading separators and collapses runs.
      if (item.IsSeparator() && (kept.empty() || kept.back().IsSeparator())) continue;
      kept.push_back(item);
    }
    // The loop can still leave a trailing separator: removing Paste from [Cut, separator, Paste]
    // leaves [Cut, separator], and this pop gives [Cut].
    if (!kept.empty() && kept.back().IsSeparator()) kept.pop_back();
    menu.items = std::move(kept);
  }
}

std::string StripMnemonic(const std::string& text) {
  std::string out;
  for (std::size_t i = 0; i < text.size(); ++i) {
    // A lone "&" is dropped, also at the end of the text, and "&&" gives one "&": "Save && &Quit"
    // becomes "Save & Quit".
    if (text[i] == '&') {
      if (i + 1 < text.size() && text[i + 1] == '&') {
        out += '&';
        ++i;
      }
      continue;
    }
    out += text[i];
  }
  return out;
}

}  // namespace fw
