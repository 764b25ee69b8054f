#pragma once
// The setup folder: the folder that holds the running setup program. The
// agreement file and the platform sub-folders are found in it.
#include <string>
#include <string_view>

namespace setup {

// `programPath` without its last component, keeping the "/" before it:
// "/media/dist/setup" gives "/media/dist/". A path without any "/" gives ""
// (the current folder). The program's own name is not assumed.
std::string SetupFolderOf(std::string_view programPath);

// The setup folder of this running program.
std::string RunningSetupFolder();

}  // namespace setup
