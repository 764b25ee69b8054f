#pragma once
// The copy and move engine: turns the clipboard into a job file of records
// (model/TransactionFile.h), prepares them (existing destinations, sizes),
// runs the local copies in the "Local Copy" dialog, hands the transfers to
// the Transfer window, offers the report when something went wrong, and keeps
// the list of folders the job changed. It also performs the deletions of the
// Delete command.
//
// The explorer's Paste command calls
//     engine.paste(destinationFolder, Side::Local or Side::Ftp);
// with the clipboard filled. Every job goes through the job file; the local
// part of a paste is built, prepared and copied before the FTP part.
#include <cstddef>
#include <cstdint>
#include <string>

#include "ftp/FtpSession.h"
#include "model/Clipboard.h"
#include "model/TransactionFile.h"
#include "ops/RefreshFolderList.h"

namespace tallow {

class JobEngine {
 public:
  JobEngine(FtpSession& session, Clipboard& clipboard);

  // Pastes the clipboard into the folder `destinationPath` (a local device
  // path, or a server path with "\" or "/" separators; "" is the root of its
  // side). Creates the job file "ftp270e.tmp" anew, builds, prepares and copies
  // the local entries, then builds, prepares and transfers the FTP entries,
  // collects the folders to refresh and, when errors or warnings occurred,
  // offers the job report. False when the job was refused or stopped before
  // running ("Not logged in FTP site!", "User Break!", a job file that cannot
  // be created); true otherwise, also when single files failed.
  bool paste(const std::string& destinationPath, Side destinationSide);

  // Phases of the preparation: 0 the local copies, 1 the transfers.
  static constexpr int kLocalPhase = 0;
  static constexpr int kFtpPhase = 1;

  // The existing-destination check of one phase over the open job file: each
  // record whose destination exists is asked about ("File Already Exists"),
  // unless a policy answers for it; skipped records get status 6. "Overwrite
  // All" and "Skip All" set their policy for the rest of this check.
  void prepare(int phase, bool overwriteAll, bool skipAll);
  // Sums the sizes of the phase's pending records (localCopyTotal, or the
  // session's uploadTotal and downloadTotal) and writes each record's size in
  // place. A size that cannot be learnt counts 0. Stop ends it early.
  void computeTotals(int phase);
  // Sets every record of the phase back to status 0 (a run starts afresh).
  void resetStatuses(int phase);
  // Records the clipboard into the open job file towards `destinationPath`
  // without touching either side (A&ppend Transaction): a folder becomes a
  // scheme record with its name record, expanded only when the transaction
  // runs; a file becomes the record a paste would write.
  void recordClipboard(const std::string& destinationPath, Side destinationSide);
  // Fills RefreshList from the records that were done: the folders of their
  // destinations, and of the sources that a move removed.
  void collectRefreshFolders();

  // Deletes the clipboard's entries in clipboard order: local files, local
  // folder trees, FTP files (DELE) and empty FTP folders (RMD). The first
  // failure is shown ("Can not delete file", "Can not delete folder", or the
  // server's reply) and ends the deletion; what was deleted stays deleted.
  // The parent folder of every deleted item goes into the refresh list.
  // True when every entry was deleted.
  bool deleteClipboard();

  // The job file of the last paste; open only while a job runs.
  TransactionFile jobFile;
  // Existing destinations are overwritten / skipped without asking (set by
  // a transaction, or by "Overwrite All" / "Skip All" during a check).
  bool overwriteAllPolicy = false;
  bool skipAllPolicy = false;
  // No error boxes during local copies (a transaction's "Run Silently").
  bool runSilently = false;
  // Bytes of the pending local copies.
  int64_t localCopyTotal = 0;
  // What the last paste's two runs reported.
  bool localCopyErrors = false;
  bool transferErrors = false;

  // Folders the last job changed.
  RefreshFolderList RefreshList;

 private:
  // Writes the records of clipboard entry `index` for the destination; false
  // when the job file refused a record (the job would silently miss files).
  bool BuildEntryRecords(std::size_t index, const std::string& destination, Side side);
  // Closes the job file and shows `message` (exclamation icon).
  bool Refuse(int messageId);
  // Offers the report of the job file (Yes/No question).
  void OfferReport();
  bool StopRequested() const;
  // Deletes entry `index`; on failure returns false with the text to show.
  bool DeleteEntry(std::size_t index, std::string& failure);
  // Adds the folder that holds `itemPath`; an FTP folder's cached listing is
  // dropped so that it is fetched afresh.
  void AddParentToRefresh(const std::string& itemPath, Side side);

  FtpSession& session_;
  Clipboard& clipboard_;
};

}  // namespace tallow
