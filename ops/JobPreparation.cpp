// Preparing a job's records before they run: statuses back to 0, the
// existing-destination check with the overwrite prompt, the sizes and the
// totals; and, after the run, the folders to refresh.
#include <algorithm>

#include "app/StringTable.h"
#include "model/LocalTreeWalker.h"
#include "ops/JobEngine.h"
#include "ops/OverwritePrompt.h"
#include "ops/RemoteFileIndex.h"

namespace tallow {
namespace {

// Scheme records belong to no phase. The local phase holds only LocalCopy records; the FTP phase
// holds Upload and Download records.
bool InPhase(const JobRecord& record, int phase) {
  if (record.has(kScheme)) return false;  // scheme records, their names and the end marker
  if (phase == JobEngine::kLocalPhase) return record.kind == RecordKind::LocalCopy;
  return record.kind == RecordKind::Upload || record.kind == RecordKind::Download;
}

}  // namespace

void JobEngine::resetStatuses(int phase) {
  if (!jobFile.rewind()) return;
  // setStatus acts on the record just read, so each status is rewritten in place during the scan.
  while (auto record = jobFile.readRecord()) {
    if (InPhase(*record, phase) && record->status != RecordStatus::NotProcessed)
      jobFile.setStatus(RecordStatus::NotProcessed);
  }
}

void JobEngine::prepare(int phase, bool overwriteAll, bool skipAll) {
  // The passed policies seed the check; an "All" answer in a prompt changes them for the later
  // records.
  overwriteAllPolicy = overwriteAll;
  skipAllPolicy = skipAll;
  if (!jobFile.rewind()) return;
  RemoteFileIndex serverFiles(session_.remoteDirectory);
  while (auto record = jobFile.readRecord()) {
    if (!InPhase(*record, phase)) continue;
    const bool upload = record->kind == RecordKind::Upload;
    // An upload's destination is its firstPath, on the server, checked against the cached remote
    // listing. The other kinds have their local destination in secondPath.
    const bool exists = upload ? serverFiles.FileExists(record->firstPath)
                               : LocalTreeWalker::LocalFileExists(record->secondPath);
    if (!exists) continue;
    bool skip = skipAllPolicy;
    if (!skipAllPolicy && !overwriteAllPolicy) {
      OverwritePrompt prompt(LoadResString(upload ? IDS_FTP_FILE : IDS_LOCAL_FILE),
                             upload ? record->firstPath : record->secondPath);
      prompt.DoModal();
      // A prompt closed without an answer keeps the existing file.
      skip = !prompt.overwrite;
      // For example, Skip with All sets skipAllPolicy, and every later existing destination is
      // skipped without a prompt.
      if (prompt.all) (skip ? skipAllPolicy : overwriteAllPolicy) = true;
    }
    // Only skips change a status; an overwrite leaves the record pending.
    if (skip) jobFile.setStatus(RecordStatus::Skipped);
  }
}

void JobEngine::computeTotals(int phase) {
  if (phase == kLocalPhase) {
    // Totals are zeroed before the scan, so calling this again does not count sizes twice.
    localCopyTotal = 0;
  } else {
    session_.uploadTotal = 0;
    session_.downloadTotal = 0;
  }
  if (!jobFile.rewind()) return;
  while (auto record = jobFile.readRecord()) {
    // A stop leaves the totals and the sizes written so far partial.
    if (StopRequested()) return;
    if (!InPhase(*record, phase) || record->status == RecordStatus::Skipped) continue;
    int64_t size = 0;
    // The size is taken from each record's source: the local firstPath of a copy, the local
    // secondPath of an upload, the remote firstPath of a download.
    switch (record->kind) {
      case RecordKind::LocalCopy:
        size = session_.FileSize(record->firstPath, /*remote=*/false);
        break;
      case RecordKind::Upload:
        size = session_.FileSize(record->secondPath, /*remote=*/false);
        break;
      default:
        size = session_.FileSize(record->firstPath, /*remote=*/true);
        break;
    }
    // A negative size becomes 0, so it neither lowers a total nor wraps in the unsigned cast
    // below.
    size = std::max<int64_t>(size, 0);  // unknown sizes count 0
    jobFile.setSize(static_cast<uint64_t>(size));
    if (record->kind == RecordKind::LocalCopy) localCopyTotal += size;
    if (record->kind == RecordKind::Upload) session_.uploadTotal += size;
    if (record->kind == RecordKind::Download) session_.downloadTotal += size;
  }
}

void JobEngine::collectRefreshFolders() {
  RefreshList.clear();
  if (!jobFile.rewind()) return;
  while (auto record = jobFile.readRecord()) {
    if (record->has(kScheme)) continue;
    // DoneSourceKept still counts, because the destination was written.
    if (record->status != RecordStatus::Done && record->status != RecordStatus::DoneSourceKept)
      continue;
    const bool upload = record->kind == RecordKind::Upload;
    const bool download = record->kind == RecordKind::Download;
    if (!upload && !download && record->kind != RecordKind::LocalCopy) continue;
    // The destination's folder.
    if (upload) {
      AddParentToRefresh(record->firstPath, Side::Ftp);
    } else {
      AddParentToRefresh(record->secondPath, Side::Local);
    }
    // The folder a move emptied.
    if (record->has(kRemoveSource) && record->status == RecordStatus::Done) {
      if (download) {
        AddParentToRefresh(record->firstPath, Side::Ftp);
      } else {
        // The source of an upload is its local secondPath; the source of a local copy is its
        // firstPath.
        AddParentToRefresh(upload ? record->secondPath : record->firstPath, Side::Local);
      }
    }
  }
}

}  // namespace tallow
