/*
 * Runs automatic transactions through the JobEngine's job file. appendTransaction appends the
 * clipboard's scheme to the open transaction. executeTransaction logs in with the header's account
 * and expands scheme records into records appended at the end. It then prepares and runs them in
 * the Transfer window, writes the report, trims the appended records and restores the earlier
 * log-in. The report and silent settings taken from the header last only for one run and are
 * cleared on the way out.
 */
#include "transactions/TransactionRun.h"

#include "accounts/AccountCommands.h"
#include "app/OperationScope.h"
#include "app/StringTable.h"
#include "fw/Backend.h"
#include "ftp/FolderExpansion.h"
#include "model/LocalTreeWalker.h"
#include "model/TransactionReport.h"
#include "ops/CTransferDlg.h"
#include "transactions/AppendTransactionDialog.h"

namespace tallow {

TransactionRunner::TransactionRunner(FtpSession& session, SessionLogIn& logIn, JobEngine& engine,
                                     Clipboard& clipboard, TransactionCommands& transaction)
    : session_(session), logIn_(logIn), engine_(engine), clipboard_(clipboard),
      transaction_(transaction) {}

bool TransactionRunner::appendTransaction(const std::string& destination, Side destinationSide,
                                          bool onlyIfNewer) {
  // Set before the account check and the question, so it stays set even when appending stops
  // there.
  clipboard_.onlyIfNewer = onlyIfNewer;
  if (!transaction_.checkTransactionAccount(logIn_.currentAccount(), /*quiet=*/false)) return false;
  AppendTransactionDialog confirm;
  if (confirm.DoModal() != fw::kIdOk) return false;
  TransactionFile& file = engine_.jobFile;
  if (!file.open(transaction_.path(), /*create=*/false, /*quiet=*/false)) return false;
  // New records go after everything already in the file; recordClipboard runs only once the end
  // has been reached.
  const bool recorded = file.seekEnd();
  if (recorded) engine_.recordClipboard(destination, destinationSide);
  file.close();
  return recorded;
}

bool TransactionRunner::LogInWith(const FtpAccount& account) {
  // The current account is replaced before the log-in, so it names `account` even when the log-in
  // fails.
  logIn_.currentAccount() = account;
  const LogInRequest request = MakeLogInRequest(account, session_.app().settings());
  return logIn_.LogIn(request) == LogInOutcome::LoggedIn;
}

void TransactionRunner::ReportFailedLogIn() {
  const std::string& text = logIn_.LastMessage();
  // The failure text goes to the report when reports are on, and to a message box only when not
  // running silently and the text is not empty.
  if (session_.reportEnabled) AppendToReport(session_.reportPath, ReportErrorLine(text));
  if (!engine_.runSilently && !text.empty()) {
    fw::ShowMessage(text, LoadResString(IDS_TALLOW), fw::Icon::Exclamation);
  }
}

void TransactionRunner::ExpandSchemes() {
  // The recorded folders are taken as the server holds them now, not as a
  // listing cached earlier in the session shows them.
  session_.remoteDirectory.Reset();
  TransactionFile& file = engine_.jobFile;
  if (!file.seekEnd() ||
      !file.writeRecord(RecordKind::EndMarker, "", "", 0, kEndMarkerFlags) || !file.rewind()) {
    return;
  }
  while (auto scheme = file.readRecord()) {
    if (session_.app().cancel.Requested()) return;
    // Only a scheme record not marked end-of-stored or scheme-name is expanded. The record after
    // it holds the name, whose first path is passed to the expansion.
    if (!scheme->has(kScheme) || scheme->has(kEndOfStored) || scheme->has(kSchemeName)) continue;
    const auto name = file.readRecord();
    if (!name) return;
    // Reading resumes at the position after the name record once the expansion has been appended
    // at the end of the file.
    const uint64_t resumeAt = file.position();
    // A recorded move stays a move: the scheme's own flags decide, not what
    // the clipboard happens to hold when the transaction runs.
    const bool cut = scheme->has(kRemoveSource);
    const bool onlyIfNewer = scheme->has(kOnlyIfNewer);
    if (!file.seekEnd()) return;
    switch (scheme->kind) {
      case RecordKind::Upload: {
        FolderExpansion expansion(session_, file, cut, onlyIfNewer);
        expansion.UploadFolder(scheme->firstPath, scheme->secondPath, name->firstPath);
        break;
      }
      case RecordKind::Download: {
        FolderExpansion expansion(session_, file, cut, onlyIfNewer);
        expansion.DownloadFolder(scheme->firstPath, scheme->secondPath, name->firstPath);
        break;
      }
      case RecordKind::LocalCopy: {
        LocalTreeWalker walker;
        walker.SetCopyRoots(scheme->firstPath, scheme->secondPath);
        walker.ExpandLocalCopy(file, cut, onlyIfNewer);
        break;
      }
      default:
        break;
    }
    if (!file.seek(resumeAt)) return;
  }
}

TransactionOutcome TransactionRunner::OutcomeOfRecords() {
  for (const JobRecord& record : engine_.jobFile.readAllRecords()) {
    // Scheme records and kinds other than Upload and Download do not count; with none left, the
    // run is AllDone.
    if (record.has(kScheme) || (record.kind != RecordKind::Upload &&
                                record.kind != RecordKind::Download)) {
      continue;
    }
    // The first counted record in any other status ends the scan with SomeFailed.
    switch (record.status) {
      case RecordStatus::Done:
      case RecordStatus::DestinationNewer:
      case RecordStatus::Skipped:
        break;
      default:
        return TransactionOutcome::SomeFailed;
    }
  }
  return TransactionOutcome::AllDone;
}

TransactionOutcome TransactionRunner::executeTransaction() {
  CBrindleApp& app = session_.app();
  TransactionFile& file = engine_.jobFile;
  if (!file.open(transaction_.path(), /*create=*/false, /*quiet=*/false)) {
    return TransactionOutcome::NotRun;
  }
  const auto header = file.readHeader();
  if (!header) {
    file.close();
    fw::ShowMessage(LoadResString(IDS_THIS_IS_NOT_VALID_TRANSACTION_FILE),
                    LoadResString(IDS_TALLOW), fw::Icon::Stop);
    return TransactionOutcome::NotRun;
  }
  OperationScope scope(app);
  // These two settings hold only for this run; both the failed-log-in return and the normal end
  // reset them.
  engine_.runSilently = (header->flags & kRunSilently) != 0;
  session_.reportEnabled = (header->flags & kGenerateReport) != 0;
  session_.reportPath = transaction_.reportPath();
  if (session_.reportEnabled) AppendToReport(session_.reportPath, ReportTimeLineNow("START"));

  // The account the session had, to come back to it afterwards.
  const FtpAccount previous = logIn_.currentAccount();
  const bool wasLoggedIn = app.loggedIn;
  bool returnToPrevious = false;
  const FtpAccount wanted{header->server, header->user, header->password};
  TransactionOutcome outcome = TransactionOutcome::AllDone;

  // A log-in happens when the open transaction's account differs from the session's, or when the
  // session is logged out. A difference also closes the open transaction without a message.
  if (!transaction_.checkTransactionAccount(previous, /*quiet=*/true) || !app.loggedIn) {
    // The earlier account is restored afterwards only if the session was logged in before the run.
    returnToPrevious = wasLoggedIn;
    if (!LogInWith(wanted)) {
      ReportFailedLogIn();
      app.loggedIn = false;
      file.close();
      session_.reportEnabled = false;
      engine_.runSilently = false;
      return TransactionOutcome::NotRun;
    }
    app.loggedIn = true;
  }

  engine_.overwriteAllPolicy = (header->flags & kAlwaysOverwriteExisting) != 0;
  engine_.skipAllPolicy = (header->flags & kAlwaysSkipExisting) != 0;
  ExpandSchemes();
  // Both "Always" options set: existing files are skipped.
  const bool overwriteAll = engine_.overwriteAllPolicy && !engine_.skipAllPolicy;
  // For example, a header with both bits set gives overwriteAll false and skipAll true.
  const bool skipAll = engine_.skipAllPolicy;
  // Statuses of both phases are reset before any phase is prepared, and both phases are prepared
  // before their totals are computed.
  for (int phase : {JobEngine::kLocalPhase, JobEngine::kFtpPhase}) engine_.resetStatuses(phase);
  for (int phase : {JobEngine::kLocalPhase, JobEngine::kFtpPhase}) {
    engine_.prepare(phase, overwriteAll, skipAll);
  }
  for (int phase : {JobEngine::kLocalPhase, JobEngine::kFtpPhase}) engine_.computeTotals(phase);

  // Without kSkipConfirmation, the Transfer window waits for Start unless alwaysAutoStart is set.
  const bool autoStart = alwaysAutoStart || (header->flags & kSkipConfirmation) != 0;
  ShowTransferWindow(session_, file, /*recoveryMode=*/false, autoStart);
  // The outcome is read from the record statuses after the window returns, before the appended
  // records are trimmed.
  outcome = OutcomeOfRecords();

  if (session_.reportEnabled) {
    AppendToReport(session_.reportPath,
                   ReportRecordLines(file.readAllRecords()) + ReportTimeLineNow("END"));
  }
  // The appended expansion records are cut away, so the file keeps only what was stored.
  file.truncateAppended();
  file.close();

  // A session logged in before the run logs back in to its previous account. A session that was
  // logged out is logged out again. Otherwise the session is left as it is.
  if (returnToPrevious) {
    if (LogInWith(previous)) {
      app.loggedIn = true;
    } else {
      fw::ShowMessage(logIn_.LastMessage(), LoadResString(IDS_TALLOW), fw::Icon::Exclamation);
    }
  } else if (!wasLoggedIn) {
    session_.LogOut();
  }
  session_.reportEnabled = false;
  engine_.runSilently = false;
  return outcome;
}

}  // namespace tallow
