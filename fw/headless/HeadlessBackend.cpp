#include "fw/headless/HeadlessBackend.h"

namespace fw::headless {

Answer HeadlessBackend::MessageBox(const std::string& text, const std::string& caption, Icon icon,
                                   Buttons buttons) {
  Answer answer = buttons == Buttons::Ok ? Answer::Ok : Answer::Yes;
  if (!answers_.empty()) {
    answer = answers_.front();
    answers_.pop_front();
  }
  messages_.push_back({text, caption, icon, buttons, answer});
  return answer;
}

void HeadlessBackend::DispatchPending() {
  ++dispatchCount_;
  if (events_.empty()) return;
  auto event = std::move(events_.front());
  events_.pop_front();
  event();
}

void HeadlessBackend::DispatchMouseOnly() { DispatchPending(); }

void HeadlessBackend::PostQuit(int exitCode) {
  quitPending_ = true;
  exitCode_ = exitCode;
}

void HeadlessBackend::ScriptAnswers(std::initializer_list<Answer> answers) {
  answers_.insert(answers_.end(), answers.begin(), answers.end());
}

void HeadlessBackend::QueueEvent(std::function<void()> event) {
  events_.push_back(std::move(event));
}

}  // namespace fw::headless
