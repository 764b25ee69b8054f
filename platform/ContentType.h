#pragma once
// What the desktop knows of a file's type: its description ("PDF document",
// "Folder") and the names of the icon-theme icons that picture it, from
// shared-mime-info through GIO. Guessed from the name and, for local files
// that exist, from their first bytes. Answers are cached per content type, so
// a folder of many files of few types costs few look-ups.
#include <string>
#include <vector>

namespace platform {

struct ContentType {
  std::string id;           // the MIME type, "application/pdf"; "inode/directory" for folders
  std::string description;  // "PDF document"; the MIME type when the desktop has no text for it
  // Icon-theme names, most specific first ("application-pdf", ..., "text-x-generic").
  std::vector<std::string> iconNames;
};

// The type of the device path `devicePath`. A folder, or a symbolic link to
// one, is a folder. A path that does not exist is typed by its name alone.
ContentType ContentTypeOfFile(const std::string& devicePath);

// Whether the device path is a folder or a symbolic link to one (a file
// listing reports links as themselves; the views show such a link as the
// folder it leads to).
bool IsFolderOrLinkToFolder(const std::string& devicePath);

// The type of a file known only by name and folder flag (an FTP listing entry).
ContentType ContentTypeOfName(const std::string& name, bool isFolder);

}  // namespace platform
