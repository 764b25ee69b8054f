/*
 * Lets a transaction run in a terminal. TerminalBackend sits over the headless window backend:
 * message boxes go to standard error and questions are answered No. For the Transfer window it
 * presses Start itself and draws progress as one line, rewritten in place with carriage returns.
 * MessageBox and DrawProgress share drawnWidth_, so a message never lands in the middle of a
 * progress line. TerminalPasswordPrompt reads a password from the controlling terminal.
 */
#include "transactions/TerminalRun.h"

#include <fcntl.h>
#include <termios.h>
#include <unistd.h>

#include <chrono>

#include "ops/CTransferDlg.h"

namespace tallow {
namespace {

long long NowMs() {
  return std::chrono::duration_cast<std::chrono::milliseconds>(
             std::chrono::steady_clock::now().time_since_epoch())
      .count();
}

// Reads one line from the terminal with echo off; nothing without a terminal.
std::optional<std::string> ReadHidden(const std::string& prompt) {
  // The controlling terminal is opened directly, so the prompt works even when standard input or
  // output is redirected; with no terminal there is no answer.
  const int tty = open("/dev/tty", O_RDWR | O_NOCTTY);
  if (tty < 0) return std::nullopt;
  termios saved{};
  const bool canHide = tcgetattr(tty, &saved) == 0;
  if (canHide) {
    termios hidden = saved;
    hidden.c_lflag &= ~static_cast<tcflag_t>(ECHO);
    // TCSAFLUSH drops input typed before the prompt, so it cannot become part of the password.
    tcsetattr(tty, TCSAFLUSH, &hidden);
  }
  if (write(tty, prompt.data(), prompt.size()) < 0) {}
  std::string line;
  char c = 0;
  bool gotLine = false;
  // Reads one byte at a time up to the newline, which is not kept; input that ends before a
  // newline gives no answer even if some characters came.
  while (read(tty, &c, 1) == 1) {
    if (c == '\n') {
      gotLine = true;
      break;
    }
    line.push_back(c);
  }
  if (canHide) tcsetattr(tty, TCSAFLUSH, &saved);
  // The Enter key was not echoed, so a newline is written to end the prompt line.
  if (write(tty, "\n", 1) < 0) {}
  close(tty);
  if (!gotLine) return std::nullopt;  // end of input: nothing was typed
  return line;
}

}  // namespace

fw::Answer TerminalBackend::MessageBox(const std::string& text, const std::string& caption,
                                       fw::Icon icon, fw::Buttons buttons) {
  // A progress line being drawn ends first, so the message stands on its own.
  if (progressOut_ != nullptr && drawnWidth_ > 0) {
    std::fputc('\n', progressOut_);
    drawnWidth_ = 0;
  }
  std::fprintf(stderr, "tallow-run: %s\n", text.c_str());
  // For Yes/No and other non-Ok boxes, the answer No is queued through ScriptAnswers before the
  // headless base handles the box.
  if (buttons != fw::Buttons::Ok) ScriptAnswers({fw::Answer::No});
  return HeadlessBackend::MessageBox(text, caption, icon, buttons);
}

int TerminalBackend::RunModal(fw::Dialog& dialog) {
  if (auto* transfer = dynamic_cast<CTransferDlg*>(&dialog)) {
    ScriptDialog(dialog.caption(), [this, transfer](fw::Dialog&) {
      // Any refresh handler already set is kept and called first. The wrapper is put in place
      // before Start is pressed, so refreshes from then on redraw the line.
      auto shown = transfer->progress.onRefresh;
      transfer->progress.onRefresh = [this, transfer, shown] {
        if (shown) shown();
        DrawProgress(*transfer, false);
      };
      transfer->UserPress(CTransferDlg::kStart);
      // With last=true the line is drawn whatever the 100 ms limit says, and then ended with a
      // newline.
      DrawProgress(*transfer, true);
    });
  }
  return HeadlessBackend::RunModal(dialog);
}

std::string TerminalBackend::ProgressLine(const CTransferDlg& window) {
  std::string line = std::to_string(window.GetPos(CTransferDlg::kTotalBar)) + "%";
  const std::string down = window.GetText(CTransferDlg::kDownloadText);
  const std::string up = window.GetText(CTransferDlg::kUploadText);
  if (!down.empty()) line += "  down " + down;
  if (!up.empty()) line += "  up " + up;
  const std::string left = window.GetText(CTransferDlg::kEstimateText);
  if (!left.empty()) line += "  left " + left;
  return line;
}

void TerminalBackend::DrawProgress(const CTransferDlg& window, bool last) {
  if (progressOut_ == nullptr) return;
  const long long now = NowMs();
  // Intermediate draws less than 100 ms after the previous one are dropped; lastDrawMs_ starting
  // at -1000 lets the first one through.
  if (!last && now - lastDrawMs_ < 100) return;
  lastDrawMs_ = now;
  const std::string line = ProgressLine(window);
  // Blanks cover what a longer earlier line left behind.
  const std::string padding(drawnWidth_ > line.size() ? drawnWidth_ - line.size() : 0, ' ');
  std::fprintf(progressOut_, "\r%s%s", line.c_str(), padding.c_str());
  // Only the text width is kept, not the padding. After a 30-character line, a 26-character one is
  // followed by 4 blanks, and then 26 is stored.
  drawnWidth_ = line.size();
  if (last) {
    std::fputc('\n', progressOut_);
    drawnWidth_ = 0;
  }
  std::fflush(progressOut_);
}

std::optional<std::string> TerminalPasswordPrompt::AskPassword(const std::string& account) {
  return ReadHidden("Password for " + account + ": ");
}

}  // namespace tallow
