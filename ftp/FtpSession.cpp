/*
 * Builds the session with its passive-mode setting, appends error lines to the job report, and
 * forgets listing state between servers.
 */
#include "ftp/FtpSession.h"

#include <fstream>

#include "app/StringTable.h"
#include "platform/DevicePath.h"

namespace tallow {

// Passive mode is on only when the setting reads exactly 1.
FtpSession::FtpSession(CBrindleApp& app, WaitPolicy waits)
    : app_(app), waits_(waits), passive_(app.settings().ReadInt("Ftp", "PassiveMode") == 1) {}

FtpSession::~FtpSession() { Close(); }

void FtpSession::ReportError(const std::string& text) {
  if (!reportEnabled) return;
  // The report is reopened for each line; binary mode writes the "\r\n" unchanged.
  std::ofstream report(platform::ToNativePath(reportPath), std::ios::binary | std::ios::app);
  report << LoadResString(IDS_REPORT_ERROR) << text << "\r\n";
}

void FtpSession::ResetListingState() {
  remoteDirectory.Reset();
  // The next server may lay out its listings differently.
  listingParser_.Reset();
}

}  // namespace tallow
