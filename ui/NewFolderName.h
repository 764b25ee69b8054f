#pragma once
// The name "&New Folder..." gives a local folder: "NewFolder" when that is
// free, else the first free one of "NewFolder(2)", "NewFolder(3)", ...
#include <functional>
#include <string>

namespace tallow {

// `taken` tells whether a name is already used in the folder.
std::string FreeNewFolderName(const std::function<bool(const std::string&)>& taken);

}  // namespace tallow
