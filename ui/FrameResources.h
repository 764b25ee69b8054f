#pragma once
// The main frame's resources as data: menu 128, accelerator table 128,
// toolbar 163 and the Stop button of the command bar. Texts come from the
// string table; pictures are resource ids (ui/IconIds.h).
#include <vector>

#include "fw/Menu.h"

namespace tallow {

// The six top-level menus, "F&ile" to "&Auto".
std::vector<fw::Menu> MainMenus();
// Ctrl+X/C/V and Shift+Delete/Ctrl+Insert/Shift+Insert for the clipboard
// verbs; F6 and Shift+F6 for the next and previous pane.
std::vector<fw::Accelerator> MainAccelerators();
// "Switch View", "Back", "Refresh", "&New Folder...", "&Cu&t", "&Copy",
// "&Paste", "D&elete", "Only If Newer", "Find Files...", in groups.
fw::ToolBarTemplate MainToolBar();
// The Stop button (bitmap 222), hidden until SetBusy shows it.
fw::ToolButton StopButton();

}  // namespace tallow
