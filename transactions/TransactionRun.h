#pragma once
// Running and recording automatic transactions: "A&ppend Transaction" writes
// the current copy-paste scheme into the open transaction; "&Execute
// Transaction" (and the command line) logs in with the transaction's
// account, expands its recorded folders to their present content, prepares
// and transfers every record, writes the report, cuts the file back to what
// was stored, and returns to the account the session had before.
#include <string>

#include "accounts/SessionLogIn.h"
#include "ops/JobEngine.h"
#include "transactions/TransactionCommands.h"

namespace tallow {

// What a run came to; the command-line runner turns it into its exit code.
enum class TransactionOutcome {
  AllDone,     // every record done, or left as the options and dates say
  SomeFailed,  // at least one record failed, broke off or was not processed
  NotRun,      // the file could not be opened or read, or the log-in failed
};

class TransactionRunner {
 public:
  // `logIn` logs the session in and knows its current account (the explorer's
  // own, or the command-line runner's); `engine` prepares and runs the job.
  TransactionRunner(FtpSession& session, SessionLogIn& logIn, JobEngine& engine,
                    Clipboard& clipboard, TransactionCommands& transaction);

  // "A&ppend Transaction": the clipboard towards `destination` as the views
  // show it. False when the account check failed, the user cancelled, or the
  // file could not be opened.
  bool appendTransaction(const std::string& destination, Side destinationSide, bool onlyIfNewer);

  // "&Execute Transaction" on the open transaction.
  TransactionOutcome executeTransaction();

  // The Transfer window starts by itself whatever the transaction says (the
  // command-line runner, which has nobody to press "Start").
  bool alwaysAutoStart = false;

 private:
  bool LogInWith(const FtpAccount& account);
  void ReportFailedLogIn();
  void ExpandSchemes();
  TransactionOutcome OutcomeOfRecords();

  FtpSession& session_;
  SessionLogIn& logIn_;
  JobEngine& engine_;
  Clipboard& clipboard_;
  TransactionCommands& transaction_;
};

}  // namespace tallow
