#pragma once
// "&View Job Report..." of the folder tree view: what happened to every file
// of the last paste, from the job file in the program's folder, in the
// Transaction Report dialog.
// A missing job file is created empty (an empty list); one that cannot be
// opened shows "Error opening transaction file".
namespace tallow {

void ViewJobReport();

}  // namespace tallow
