// Recording the clipboard into a transaction: folders as scheme pairs that a
// run expands to their content of that day, files as the records a paste
// writes.
#include "ops/JobEngine.h"

namespace tallow {

void JobEngine::recordClipboard(const std::string& destinationPath, Side destinationSide) {
  RecordFlags flags = kScheme;
  if (clipboard_.cutMode) flags |= kRemoveSource;
  if (clipboard_.onlyIfNewer) flags |= kOnlyIfNewer;
  const bool toLocal = destinationSide == Side::Local;
  for (std::size_t i = 0; i < clipboard_.count(); ++i) {
    const ItemKind kind = clipboard_.kind(i);
    RecordKind scheme;
    if (kind == kLocalFolder) {
      scheme = toLocal ? RecordKind::LocalCopy : RecordKind::Upload;
    } else if (kind == kFtpFolder && toLocal) {
      scheme = RecordKind::Download;
    } else {
      BuildEntryRecords(i, destinationPath, destinationSide);  // files; FTP to FTP writes nothing
      continue;
    }
    jobFile.writeRecord(scheme, clipboard_.path(i), destinationPath, 0, flags);
    // A local copy takes its name from its source path; the others carry it.
    const std::string name = scheme == RecordKind::LocalCopy ? "" : clipboard_.name(i);
    jobFile.writeRecord(scheme, name, "", 0, kSchemeNameFlags);
  }
}

}  // namespace tallow
