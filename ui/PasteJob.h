#pragma once
// The one place where the explorer hands a paste to the copy engine. Until
// the engine's JobEngine::paste is in the program, this runs a plain paste of
// its own: files and folder trees between the device and the server (upload,
// download, local copy), never over an existing item (such an item is
// passed over and named afterwards), with a cut removing each source file
// after its copy and leaving folders. Swap the body of RunPasteJob for the
// engine's call; nothing else in the explorer knows how a paste runs.
#include <string>

#include "app/ItemKind.h"
#include "model/Clipboard.h"
#include "ops/RefreshFolderList.h"

namespace tallow {

class FtpSession;

// Pastes the clipboard's entries into `destFolder` (a view path without a
// trailing "\"; kind kLocalFolder or kFtpFolder). Every folder the job
// changed goes into `changed`. Failures are shown once, at the end. True
// when every entry was pasted.
bool RunPasteJob(FtpSession& session, const Clipboard& clipboard, const std::string& destFolder,
                 ItemKind destKind, RefreshFolderList& changed);

}  // namespace tallow
