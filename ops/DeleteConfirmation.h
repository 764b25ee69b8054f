#pragma once
// The questions before the clipboard is deleted: the root checks, then (with
// "Confirmations"/"Delete" on) the summary of what will go, with a look at
// the clipboard view before the final answer.
#include <string>

#include "app/Settings.h"
#include "model/Clipboard.h"

namespace tallow {

struct DeletionCounts {
  int localFolders = 0;
  int localFiles = 0;
  int ftpFolders = 0;
  int ftpFiles = 0;

  bool any() const { return localFolders + localFiles + ftpFolders + ftpFiles > 0; }
};

// "2 local folder(s)\r\n1 FTP file(s) selected for deletion! \r\nDo you want
// to delete ...": the non-zero counts always in the order local folders,
// local files, FTP folders, FTP files.
std::string DeletionQuestion(const DeletionCounts& counts);

// Asks whether the clipboard's entries are to be deleted; true to go on (the
// Delete command then runs JobEngine::deleteClipboard).
// The local root is refused ("You can't delete entire local root!"); the FTP
// root is deleted only after "Are you sure you want to delete entire FTP?".
// Cancel at the summary ends; No shows the clipboard view in deletion mode
// and asks "Do you still want to delete selected files and folders?".
bool ConfirmClipboardDeletion(const Clipboard& clipboard, const Settings& settings);

}  // namespace tallow
