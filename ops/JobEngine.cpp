/*
 * Runs paste and delete jobs over the clipboard. paste recreates the job file and makes two passes
 * over the clipboard entries. The local pass writes records for local entries going to a local
 * folder and runs them in LocalCopyDialog. The FTP pass writes records for server entries, and for
 * local entries going to a server, and runs them in the Transfer window. After writing, each pass
 * calls resetStatuses, prepare and computeTotals in that order, so the overwrite check and the
 * totals see fresh statuses. deleteClipboard removes entries one at a time and queues their parent
 * folders for refresh.
 */
#include "ops/JobEngine.h"

#include <algorithm>

#include "app/OperationScope.h"
#include "app/StringTable.h"
#include "fw/Backend.h"
#include "model/PathUtils.h"
#include "ops/CTransferDlg.h"
#include "ops/LocalCopyDialog.h"
#include "ops/TransactionReportDialog.h"
#include "platform/FileOps.h"

namespace tallow {
namespace {

// A clipboard FTP path as the remote commands take it: "/" separators, and
// the root as the empty path.
std::string ServerPath(const std::string& path) {
  std::string result = path;
  std::replace(result.begin(), result.end(), '\\', '/');
  // A root given as "\" becomes "/" after the replace and then "", e.g. "\pub\a.txt" gives
  // "/pub/a.txt" but "\" gives "".
  if (result == "/") result.clear();
  return result;
}

}  // namespace

JobEngine::JobEngine(FtpSession& session, Clipboard& clipboard)
    : session_(session), clipboard_(clipboard) {}

// The flag belongs to the application; the OperationScope made in paste clears an earlier Stop
// before this job.
bool JobEngine::StopRequested() const { return session_.app().cancel.Requested(); }

// Always returns false, so callers can write return Refuse(...). The job file is closed first, so
// a refused job leaves it closed.
bool JobEngine::Refuse(int messageId) {
  jobFile.close();
  fw::ShowMessage(LoadResString(messageId), LoadResString(IDS_TALLOW), fw::Icon::Exclamation);
  return false;
}

bool JobEngine::paste(const std::string& destinationPath, Side destinationSide) {
  CBrindleApp& app = session_.app();
  OperationScope scope(app);  // Stop and the Transfer window's Cancel end this job only
  // Both flags are reset so that OfferReport and recoveryAvailable reflect only this paste.
  localCopyErrors = transferErrors = false;

  if (!jobFile.openJobFile(/*create=*/true, /*quiet=*/false)) return false;
  // A header that cannot be written closes the file and ends the paste without a message here.
  if (!jobFile.writeHeader({"l", "l", "l", 0})) {
    jobFile.close();
    return false;
  }

  // The local pass: local entries onto a local folder, copied first.
  const bool localDestination = destinationSide == Side::Local;
  // The loop condition includes localDestination, so with an FTP destination no local record is
  // written here. Local entries are then uploaded in the FTP pass instead.
  for (std::size_t i = 0; i < clipboard_.count() && localDestination; ++i) {
    if (!IsLocalKind(clipboard_.kind(i))) continue;
    if (!BuildEntryRecords(i, destinationPath, destinationSide))
      return Refuse(IDS_CAN_NOT_WRITE_JOB_FILE);
    if (StopRequested()) return Refuse(IDS_USER_BREAK);
  }
  // prepare with both policies false asks about every existing destination. Records it marks
  // Skipped are then left out by computeTotals.
  resetStatuses(kLocalPhase);
  prepare(kLocalPhase, false, false);
  computeTotals(kLocalPhase);
  // Clears the Overwrite All / Skip All answers given during the local check.
  overwriteAllPolicy = skipAllPolicy = false;
  if (jobFile.anyPendingLocalCopy()) {
    LocalCopyDialog copy(jobFile, localCopyTotal, runSilently, app.settings());
    copy.DoModal();
    localCopyErrors = copy.errorFlag;
  }

  // The FTP pass: everything that involves the server.
  jobFile.seekEnd();
  for (std::size_t i = 0; i < clipboard_.count(); ++i) {
    const ItemKind kind = clipboard_.kind(i);
    const bool ftpEntry = kind == kFtpFile || kind == kFtpFolder;
    // Entries passed over here are those the local pass handled, e.g. a local file pasted into a
    // local folder, and local entries the FTP pass cannot send.
    if (!ftpEntry && !(IsLocalKind(kind) && !localDestination)) continue;
    // Login is checked only once an entry needs the server, so a purely local paste runs without a
    // session.
    if (!app.loggedIn) return Refuse(IDS_NOT_LOGGED_IN_FTP_SITE);
    if (!BuildEntryRecords(i, destinationPath, destinationSide))
      return Refuse(IDS_CAN_NOT_WRITE_JOB_FILE);
    if (StopRequested()) return Refuse(IDS_USER_BREAK);
  }
  resetStatuses(kFtpPhase);
  prepare(kFtpPhase, false, false);
  computeTotals(kFtpPhase);
  if (jobFile.anyPendingTransfer()) {
    transferErrors = ShowTransferWindow(session_, jobFile, /*recoveryMode=*/false,
                                        /*autoStart=*/false);
  }

  // collectRefreshFolders clears RefreshList and fills it from done records; the destination
  // folder is added after it, so it is refreshed even when nothing was done.
  collectRefreshFolders();
  std::string destination = destinationPath;
  if (destinationSide == Side::Ftp) {
    std::replace(destination.begin(), destination.end(), '\\', '/');
    // The cached listing is dropped under the "/" form, the same form AddParentToRefresh uses for
    // server folders.
    session_.remoteDirectory.DropFolder(destination);
  }
  RefreshList.add(destination, destinationSide);

  jobFile.close();
  // Only transfer errors enable recovery; local copy errors only lead to the report offer.
  if (transferErrors) app.recoveryAvailable = true;
  if (transferErrors || localCopyErrors) OfferReport();
  return true;
}

void JobEngine::OfferReport() {
  const fw::Answer answer =
      fw::ShowMessage(LoadResString(IDS_ERRORS_OR_WARNINGS_OCCURRED_DO_YOU_WANT_TO),
                      LoadResString(IDS_TALLOW), fw::Icon::Question, fw::Buttons::YesNo);
  if (answer != fw::Answer::Yes) return;
  // The file was closed before this call, so it is reopened without being created anew.
  if (!jobFile.openJobFile(/*create=*/false, /*quiet=*/false)) return;
  TransactionReportDialog report(jobFile);
  report.DoModal();
  jobFile.close();
}

bool JobEngine::deleteClipboard() {
  // Cleared first so the list holds only the folders this deletion touched.
  RefreshList.clear();
  for (std::size_t i = 0; i < clipboard_.count(); ++i) {
    std::string failure;
    // Deletion stops at the first failure; earlier entries stay deleted and their folders stay in
    // the list.
    if (!DeleteEntry(i, failure)) {
      fw::ShowMessage(failure, LoadResString(IDS_TALLOW), fw::Icon::None);
      return false;
    }
  }
  return true;
}

bool JobEngine::DeleteEntry(std::size_t index, std::string& failure) {
  const std::string& path = clipboard_.path(index);
  switch (clipboard_.kind(index)) {
    case kLocalFile:
      if (!platform::DeleteFile(path)) {
        failure = LoadResString(IDS_CAN_NOT_DELETE_FILE);
        return false;
      }
      AddParentToRefresh(path, Side::Local);
      return true;
    case kLocalFolder:
      if (!DeleteLocalTree(path)) {
        failure = LoadResString(IDS_CAN_NOT_DELETE_FOLDER);
        return false;
      }
      AddParentToRefresh(path, Side::Local);
      return true;
    case kFtpFile:
    case kFtpFolder: {
      const std::string serverPath = ServerPath(path);
      // The kind is read again to choose between deleting a file and removing a folder.
      const bool deleted = clipboard_.kind(index) == kFtpFile ? session_.DeleteFile(serverPath)
                                                              : session_.RemoveFolder(serverPath);
      if (!deleted) {
        failure = session_.lastMessage;
        return false;
      }
      AddParentToRefresh(serverPath, Side::Ftp);
      return true;
    }
    default:
      return true;  // not an item that can be deleted: passed over
  }
}

void JobEngine::AddParentToRefresh(const std::string& itemPath, Side side) {
  std::string parent = SplitRemotePath(itemPath).folder;
  // Only one leading separator is removed, so the folder is stored relative to its side's root.
  if (parent.starts_with('\\') || parent.starts_with('/')) parent.erase(0, 1);
  if (side == Side::Ftp) session_.remoteDirectory.DropFolder(parent);
  RefreshList.add(parent, side);
}

}  // namespace tallow
