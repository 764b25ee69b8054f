#include "ops/JobRecovery.h"

#include "app/OperationScope.h"
#include "app/StringTable.h"
#include "ftp/FtpSession.h"
#include "fw/Backend.h"
#include "model/Clipboard.h"
#include "ops/CTransferDlg.h"
#include "ops/JobEngine.h"

namespace tallow {

bool recoverLastJob(FtpSession& session) {
  CBrindleApp& app = session.app();
  OperationScope scope(app);  // clears an earlier Stop; Stop ends this run only
  if (!app.loggedIn) {
    fw::ShowMessage(LoadResString(IDS_NOT_LOGGED_IN_FTP_SITE), LoadResString(IDS_TALLOW),
                    fw::Icon::Exclamation);
    return false;
  }
  Clipboard unused;  // the engine's clipboard plays no part in a recovery
  JobEngine engine(session, unused);
  if (!engine.jobFile.openJobFile(/*create=*/false, /*quiet=*/false)) return false;
  engine.computeTotals(JobEngine::kFtpPhase);
  ShowTransferWindow(session, engine.jobFile, /*recoveryMode=*/true, /*autoStart=*/false);
  engine.jobFile.close();
  app.recoveryAvailable = TransactionFile::jobFileHasErrors();
  return true;
}

}  // namespace tallow
