// The document's "&Auto" menu (automatic transactions), the command line's
// run of a transaction, and "Try To &Recover...". The transaction file work
// is TransactionCommands' and TransactionRunner's; this file gives them the
// session, its present account and the views' destination.
#include <filesystem>

#include "app/StringTable.h"
#include "ftp/FtpSession.h"
#include "fw/Backend.h"
#include "ops/JobEngine.h"
#include "ops/JobRecovery.h"
#include "platform/DevicePath.h"
#include "transactions/CommandLineRun.h"
#include "transactions/TransactionRun.h"
#include "ui/CBrindleDoc.h"
#include "ui/FtpAccess.h"
#include "ui/RemoteFolder.h"

namespace tallow {
namespace {

// Marks the document busy while a transaction or a recovery runs, so that
// no paste, transaction command or log-in starts meanwhile.
class BusyDocument {
 public:
  explicit BusyDocument(bool& flag) : flag_(flag) { flag_ = true; }
  ~BusyDocument() { flag_ = false; }
  BusyDocument(const BusyDocument&) = delete;
  BusyDocument& operator=(const BusyDocument&) = delete;

 private:
  bool& flag_;
};

// The runner over the explorer's session; lives for one command.
struct ExplorerRunner {
  ExplorerRunner(FtpSession& session, Clipboard& clipboard, TransactionCommands& transaction)
      : logIn(session),
        engine(session, clipboard),
        runner(session, logIn, engine, clipboard, transaction) {}
  ExplorerSessionLogIn logIn;
  JobEngine engine;
  TransactionRunner runner;
};

}  // namespace

void CBrindleDoc::OnNewTransaction() {
  const FtpAccount current =
      app_.loggedIn && app_.ftpSession != nullptr ? PresentAccount(*app_.ftpSession) : FtpAccount{};
  transaction.newTransaction(current);
}

void CBrindleDoc::OnLoadTransaction() { transaction.loadTransaction(); }

void CBrindleDoc::OnCloseTransaction() { transaction.closeTransaction(); }

void CBrindleDoc::OnAppendTransaction() {
  if (app_.ftpSession == nullptr) return;
  UpdateAllViews(nullptr, HINT_PASTE_BEGIN);  // the active view names the destination
  ExplorerRunner run(*app_.ftpSession, clipboard, transaction);
  const bool toServer = WithoutRoot(destKind) == kFtpFolder;
  run.runner.appendTransaction(toServer ? RemoteFolderPath(destFolder) : destFolder,
                               toServer ? Side::Ftp : Side::Local, onlyIfNewer != 0);
}

void CBrindleDoc::OnClearTransaction() { transaction.clearTransaction(); }

void CBrindleDoc::OnExecuteTransaction() {
  if (app_.ftpSession == nullptr) return;
  {
    BusyDocument busy(pasteRunning);
    ExplorerRunner run(*app_.ftpSession, clipboard, transaction);
    run.runner.executeTransaction();
  }
  // The run may have logged in, out or elsewhere, and changed files on both sides.
  UpdateAllViews(nullptr, HINT_REFRESH);
}

void CBrindleDoc::OnTransactionProperties() { transaction.editProperties(); }

void CBrindleDoc::OnShowTransaction() { transaction.showTransaction(); }

void CBrindleDoc::OnViewTransactionReport() { OpenLocalFile(transaction.reportPath()); }

void CBrindleDoc::runCommandLineTransaction(const std::string& text) {
  // A path in the program's own form ("\..." or quoted) is a device path; any
  // other is a shell's path, taken from the working directory like
  // tallow-run takes it, and named in a message as that absolute path.
  const bool shellPath = !text.starts_with('\\') && !text.starts_with('"');
  std::string shown = text;
  if (shellPath) {
    std::error_code error;
    const std::filesystem::path absolute = std::filesystem::absolute(text, error);
    if (!error) shown = absolute.lexically_normal().string();
  }
  const std::string path = shellPath ? platform::ToDevicePath(shown) : text;
  if (auto problem = TransactionPathProblem(path, shown)) {
    fw::ShowMessage(*problem, LoadResString(IDS_TALLOW), fw::Icon::Exclamation);
    return;
  }
  if (!transaction.loadTransactionFrom(path)) return;
  OnExecuteTransaction();
}

void CBrindleDoc::OnTryToRecover() {
  if (app_.ftpSession == nullptr) return;
  {
    BusyDocument busy(pasteRunning);
    recoverLastJob(*app_.ftpSession);
  }
  UpdateAllViews(nullptr, HINT_REFRESH);
}

}  // namespace tallow
