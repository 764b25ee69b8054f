#pragma once
// The in-memory backend: nothing is drawn; message boxes are answered from a
// script and everything shown is recorded, so tests can read what a user saw.
#include <deque>
#include <functional>
#include <string>
#include <vector>

#include "fw/Backend.h"

namespace fw::headless {

struct ShownMessage {
  std::string text;
  std::string caption;
  Icon icon;
  Buttons buttons;
  Answer answer;
};

class HeadlessBackend : public Backend {
 public:
  Answer MessageBox(const std::string& text, const std::string& caption, Icon icon,
                    Buttons buttons) override;
  void DispatchPending() override;
  void DispatchMouseOnly() override;
  bool QuitPending() const override { return quitPending_; }
  void PostQuit(int exitCode) override;

  // The next message boxes take these answers, in order; when the script runs
  // out a box takes its first button (OK or Yes).
  void ScriptAnswers(std::initializer_list<Answer> answers);

  // Work to run inside the next DispatchPending calls, one item per call; it
  // stands for a user acting while the program waits (for example "Stop").
  void QueueEvent(std::function<void()> event);

  const std::vector<ShownMessage>& messages() const { return messages_; }
  void ClearMessages() { messages_.clear(); }
  int exitCode() const { return exitCode_; }
  int dispatchCount() const { return dispatchCount_; }

 private:
  std::deque<Answer> answers_;
  std::deque<std::function<void()>> events_;
  std::vector<ShownMessage> messages_;
  bool quitPending_ = false;
  int exitCode_ = 0;
  int dispatchCount_ = 0;
};

}  // namespace fw::headless
