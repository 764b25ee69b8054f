#pragma once
// "Try To &Recover...": runs the transfers of the last paste again from the
// job file it left behind, resuming the files that broke off or failed from
// where their partial copy ends.
namespace tallow {

class FtpSession;

// The recovery run: the job file opened as it is (created empty when
// missing, "Error opening transaction file" when it cannot be opened), the
// transfer totals, the Transfer window in recovery mode without automatic
// start, the job file closed. Refused with "Not logged in FTP site!" when the
// session is not logged in (every transfer would fail and the job's
// statuses would be lost). Afterwards the application's recoveryAvailable
// says whether the job file still holds a broken or failed record. True when
// the Transfer window ran.
bool recoverLastJob(FtpSession& session);

}  // namespace tallow
