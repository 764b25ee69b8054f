#pragma once
// Running a transaction with no display (tallow-run): a window backend whose
// message boxes go to standard error and whose questions take the answer
// that changes nothing, a Transfer window that starts at once and draws its
// progress as one terminal line, and a log-in that asks for an unsaved
// password on the terminal.
#include <cstdio>
#include <optional>
#include <string>

#include "accounts/PasswordPrompt.h"
#include "fw/headless/HeadlessBackend.h"

namespace tallow {

class CTransferDlg;

class TerminalBackend : public fw::headless::HeadlessBackend {
 public:
  // `progressOut`: where the progress line is drawn; nullptr draws none.
  explicit TerminalBackend(std::FILE* progressOut) : progressOut_(progressOut) {}

  // Shown on standard error as "tallow-run: <text>". A Yes/No question is
  // answered No (nothing is overwritten, deleted or cancelled on our own).
  fw::Answer MessageBox(const std::string& text, const std::string& caption, fw::Icon icon,
                        fw::Buttons buttons) override;
  // The Transfer window starts at once and reports its progress here; any
  // other dialog is closed unanswered (an overwrite question then keeps the
  // existing file).
  int RunModal(fw::Dialog& dialog) override;

  // The progress line of a Transfer window: total percent, bytes moved each
  // way and the estimate of the time left. Redrawn at most ten times a second.
  static std::string ProgressLine(const CTransferDlg& window);

 private:
  void DrawProgress(const CTransferDlg& window, bool last);

  std::FILE* progressOut_;
  long long lastDrawMs_ = -1000;
  size_t drawnWidth_ = 0;
};

// Asks for an account's unsaved password on the terminal, without echo;
// without a terminal there is no answer and the log-in fails.
class TerminalPasswordPrompt : public PasswordPrompt {
 public:
  std::optional<std::string> AskPassword(const std::string& account) override;
};

}  // namespace tallow
