#pragma once
// The one place where the explorer hands a paste to the copy engine.
#include <string>

#include "app/ItemKind.h"
#include "model/Clipboard.h"
#include "ops/RefreshFolderList.h"

namespace tallow {

class FtpSession;

// Pastes the clipboard's entries into `destFolder` (a view path without a
// trailing "\"; kind kLocalFolder or kFtpFolder) through the copy engine:
// the job file, the Local Copy dialog, the Transfer window and the report
// question. Every folder the job changed goes into `changed`. False when the
// job was refused or stopped before it ran.
bool RunPasteJob(FtpSession& session, Clipboard& clipboard, const std::string& destFolder,
                 ItemKind destKind, RefreshFolderList& changed);

}  // namespace tallow
