#pragma once
// The explorer's pictures: every resource id of ui/IconIds.h and of the list
// dialogs (ops/IconListDialog.h) mapped to a freedesktop theme icon or a
// picture the framework draws.

namespace tallow {

// Registers the whole table with the framework; call once before any window exists.
void RegisterExplorerIcons();

}  // namespace tallow
