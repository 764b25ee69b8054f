#pragma once
// Menus, accelerator tables and toolbars declared as data. They carry command
// ids only; what a command does and whether it is enabled is the business of
// the command targets (fw/Command.h).
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "fw/Command.h"
#include "fw/ImageList.h"

namespace fw {

// One menu entry; id 0 is a separator. Texts use "&" before the mnemonic.
// Items whose update rule may check them are declared checkable, so that the
// others show no empty check box.
struct MenuItem {
  MenuItem(std::string itemText = {}, CommandId commandId = 0, bool canCheck = false)
      : text(std::move(itemText)), id(commandId), checkable(canCheck) {}
  static MenuItem Separator() { return {}; }
  static MenuItem Checkable(std::string itemText, CommandId commandId) {
    return {std::move(itemText), commandId, true};
  }
  bool IsSeparator() const { return id == 0; }

  std::string text;
  CommandId id = 0;
  bool checkable = false;
};

struct Menu {
  std::string title;
  std::vector<MenuItem> items;
};

// Ctrl+X -> {kCtrl, 'X', id}; F6 -> {kNoModifier, FunctionKey(6), id}.
struct Accelerator {
  unsigned modifiers = 0;
  int key = 0;
  CommandId id = 0;
};

// The command bound to a key press, if any.
std::optional<CommandId> FindAccelerator(const std::vector<Accelerator>& table, unsigned modifiers,
                                         int key);

// A toolbar button; id 0 is a separator. Buttons may be hidden and shown.
struct ToolButton {
  ToolButton() = default;
  ToolButton(CommandId commandId, ImageSource picture = DrawnIcon::Blank, std::string tip = {})
      : id(commandId), image(std::move(picture)), tooltip(std::move(tip)) {}

  CommandId id = 0;
  ImageSource image = DrawnIcon::Blank;
  std::string tooltip;
  static ToolButton Separator() { return {}; }
  bool IsSeparator() const { return id == 0; }
};

struct ToolBarTemplate {
  Size buttonSize{16, 16};
  std::vector<ToolButton> buttons;
};

// The command ids of a menu bar and a toolbar, in order, without separators.
std::vector<CommandId> CommandIdsOf(const std::vector<Menu>& menus);
std::vector<CommandId> CommandIdsOf(const ToolBarTemplate& toolbar);

// Removes the items of `id` from the menus, with any separator that this
// leaves at the start or end of a menu or next to another separator.
void RemoveMenuCommand(std::vector<Menu>& menus, CommandId id);

// The text without "&" mnemonic markers ("&&" stays one "&").
std::string StripMnemonic(const std::string& text);

}  // namespace fw
