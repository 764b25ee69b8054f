#pragma once
// Device paths of the views' items. The tree builds an item's path from the
// texts of the item and its ancestors; the list keeps the shown folder as its
// components.
#include <string>
#include <string_view>
#include <vector>

namespace tallow {

// The path of a tree item from the texts of its ancestors and itself, top
// down: joined with "\" (a text ending in "\" gets no second one), the root's
// text dropped. {"My Computer", "Windows", "System"} gives "Windows\System";
// a top-level item's path is empty.
std::string TreeItemPath(const std::vector<std::string>& textsTopDown);

// Every component followed by "\": {"", "Windows"} gives "\Windows\", {""} "\".
std::string JoinPathParts(const std::vector<std::string>& parts);

// The components of a folder path, split at "\": the text before the first
// separator counts, so "\Windows\" gives {"", "Windows"} and "Windows\System"
// {"Windows", "System"}; the empty text after a trailing "\" does not.
std::vector<std::string> SplitPathParts(std::string_view path);

// Two folder paths name the same folder: compared after dropping one leading
// and one trailing "\", so the tree's "Windows" is the list's "\Windows\".
bool SameFolderPath(std::string_view a, std::string_view b);

}  // namespace tallow
