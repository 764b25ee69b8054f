/*
 * Reads a local folder into folder and file records under the caller's attribute filters, and
 * supplies the trailing-backslash helper the views build paths with. ReadLocalFolder drives one
 * FileFinder over "*.*" and puts each record into one of the two lists in the order found; nothing
 * is sorted here.
 */
#include "ui/LocalFolder.h"

#include "platform/ContentType.h"
#include "platform/FileAttributes.h"

namespace tallow {

// "C:" becomes "C:\", while "" stays "".
std::string WithBackslash(std::string path) {
  if (!path.empty() && path.back() != '\\') path += '\\';
  return path;
}

LocalFolderContents ReadLocalFolder(const std::string& folder,
                                    const std::function<bool(uint32_t)>& visible,
                                    const std::function<bool(uint32_t)>& folderVisible) {
  LocalFolderContents contents;
  std::string pattern = folder;
  // Unlike WithBackslash, an empty folder still gets the "\", giving the pattern "\*.*".
  if (pattern.empty() || pattern.back() != '\\') pattern += '\\';
  platform::FileFinder finder(pattern + "*.*");
  platform::FindRecord record;
  while (finder.Next(record)) {
    // The "." and ".." entries would otherwise appear as sub-folders.
    if (record.name.empty() || record.name == "." || record.name == "..") continue;
    bool isFolder = (record.attributes & platform::kAttributeDirectory) != 0;
    // Only a link can lead to a folder without being one: the target of
    // every other entry is not looked up.
    if (!isFolder && record.symbolicLink &&
        platform::IsFolderOrLinkToFolder(pattern + record.name)) {
      isFolder = true;
      // The directory bit is set in the record too, so folderVisible and every later reader of the
      // record see a folder.
      record.attributes |= platform::kAttributeDirectory;
    }
    if (isFolder) {
      if (!folderVisible || folderVisible(record.attributes)) contents.folders.push_back(record);
    } else if (visible(record.attributes)) {
      contents.files.push_back(record);
    }
  }
  return contents;
}

}  // namespace tallow
