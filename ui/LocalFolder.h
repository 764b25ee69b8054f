#pragma once
// One read of a local folder for the views: its sub-folders and the files the
// visibility filter lets through, in the order the file system gives them.
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "platform/FileFind.h"

namespace tallow {

struct LocalFolderContents {
  std::vector<platform::FindRecord> folders;
  std::vector<platform::FindRecord> files;
};

// Enumerates `folder` (a device path; a missing trailing "\" is added) with
// the pattern "*.*". Entries with an empty name are skipped; a file is kept
// when `visible` accepts its attributes, a folder when `folderVisible` does
// (every folder without it). A symbolic link to a folder counts as a
// folder. A folder that cannot be read gives nothing.
LocalFolderContents ReadLocalFolder(const std::string& folder,
                                    const std::function<bool(uint32_t)>& visible,
                                    const std::function<bool(uint32_t)>& folderVisible = {});

// The folder path with a trailing "\" (an empty path stays empty).
std::string WithBackslash(std::string path);

}  // namespace tallow
