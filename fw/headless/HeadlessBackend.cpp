/*
 * Implements the in-memory backend that tests drive. Scripted answers, dialog scripts and file
 * choices are consumed first in, first out. Queued events run one per Dispatch call, and timers
 * fire as a virtual clock is advanced. Frames, timers and modeless dialogs register and unregister
 * themselves here through the bookkeeping calls, and RunApplication combines idle work, queued
 * events and the clock into a message loop that stops on a posted quit or when nothing can happen
 * any more.
 */
#include "fw/headless/HeadlessBackend.h"

#include <algorithm>

#include "fw/headless/HeadlessDialogPeer.h"
#include "fw/headless/HeadlessFrame.h"
#include "fw/headless/HeadlessTimer.h"

namespace fw::headless {

HeadlessBackend::HeadlessBackend() = default;

HeadlessBackend::~HeadlessBackend() = default;

Answer HeadlessBackend::MessageBox(const std::string& text, const std::string& caption, Icon icon,
                                   Buttons buttons) {
  // An unscripted box takes its first button: OK for an OK-only box, Yes for every other button
  // set.
  Answer answer = buttons == Buttons::Ok ? Answer::Ok : Answer::Yes;
  if (!answers_.empty()) {
    answer = answers_.front();
    answers_.pop_front();
  }
  messages_.push_back({text, caption, icon, buttons, answer});
  return answer;
}

void HeadlessBackend::Dispatch(DispatchFilter filter) {
  ++dispatchCount_;
  // Toolbar events are discarded, not deferred: they never run, even on a later unfiltered
  // Dispatch.
  if (filter == DispatchFilter::AllButToolBar)
    std::erase_if(events_, [](const QueuedEvent& e) { return e.kind == EventKind::ToolBar; });
  auto next = events_.begin();
  if (filter == DispatchFilter::PointerOnly)
    next = std::find_if(events_.begin(), events_.end(),
                        [](const QueuedEvent& e) { return e.kind == EventKind::Pointer; });
  if (next == events_.end()) return;
  // The event is moved out and erased before it runs, because the handler may queue further events
  // and so change events_.
  auto run = std::move(next->run);
  events_.erase(next);
  run();
}

void HeadlessBackend::PostQuit(int exitCode) {
  quitPending_ = true;
  exitCode_ = exitCode;
}

std::unique_ptr<fw::Frame> HeadlessBackend::CreateFrame(const FrameTemplate& frameTemplate) {
  return std::make_unique<Frame>(*this, frameTemplate);
}

int HeadlessBackend::RunModal(Dialog& dialog) {
  // The peer attaches the dialog's trees in its constructor; a dialog that ends during AttachPeer
  // skips its script.
  HeadlessDialogPeer peer(*this, dialog, true);
  dialog.AttachPeer(&peer);
  bool answered = true;
  if (!peer.ended()) {
    if (auto script = TakeScript(dialog.caption())) (*script)(dialog);
    if (!peer.ended()) {
      answered = false;
      // A dialog that no script ended is cancelled and recorded as unanswered, so RunModal never
      // blocks.
      dialog.EndDialog(kIdCancel);
    }
  }
  // A modal peer does not record itself when destroyed, so the record is made here with the
  // answered flag.
  dialog.DetachPeer();
  RecordDialog(dialog, true, answered);
  return peer.result();
}

std::unique_ptr<fw::DialogPeer> HeadlessBackend::CreateModeless(Dialog& dialog) {
  auto peer = std::make_unique<HeadlessDialogPeer>(*this, dialog, false);
  // The dialog is registered before it attaches, so FindOpenDialog sees it from OnInitDialog on;
  // the peer's destructor unregisters and records it.
  ModelessOpened(&dialog);
  dialog.AttachPeer(peer.get());
  return peer;
}

std::optional<std::string> HeadlessBackend::ChooseFile(const FileDialogRequest& request) {
  // Every request is recorded, including requests that no script answers and that therefore return
  // nullopt.
  fileRequests_.push_back(request);
  if (fileChoices_.empty()) return std::nullopt;
  auto choice = fileChoices_.front();
  fileChoices_.pop_front();
  // Only a chosen path in a save dialog gets the default extension; a scripted nullopt is returned
  // unchanged.
  if (choice && request.save) return WithDefaultExtension(*choice, request.defaultExtension);
  return choice;
}

std::unique_ptr<TimerImpl> HeadlessBackend::CreateTimer(std::function<void()> onTick) {
  return std::make_unique<HeadlessTimer>(*this, std::move(onTick));
}

void HeadlessBackend::EndWaitCursor() {
  // The count stops at zero, so an unmatched EndWaitCursor does not make waitCursorDepth negative.
  if (waitCursor_ > 0) --waitCursor_;
}

void HeadlessBackend::ScriptAnswers(std::initializer_list<Answer> answers) {
  answers_.insert(answers_.end(), answers.begin(), answers.end());
}

void HeadlessBackend::ScriptDialog(const std::string& caption, DialogScript script) {
  dialogScripts_[caption].push_back(std::move(script));
}

void HeadlessBackend::ScriptFileChoice(std::optional<std::string> path) {
  fileChoices_.push_back(std::move(path));
}

void HeadlessBackend::QueueEvent(std::function<void()> event, EventKind kind) {
  events_.push_back({std::move(event), kind});
}

std::optional<HeadlessBackend::DialogScript> HeadlessBackend::TakeScript(
    const std::string& caption) {
  auto found = dialogScripts_.find(caption);
  // An emptied queue stays in the map as an empty deque and simply yields no script.
  if (found == dialogScripts_.end() || found->second.empty()) return std::nullopt;
  DialogScript script = std::move(found->second.front());
  found->second.pop_front();
  return script;
}

// Returns the running timer with the earliest due time at or before `limit`; on equal due times
// the one registered first wins, because the comparison is strict.
HeadlessTimer* HeadlessBackend::NextDueTimer(long long limit) const {
  HeadlessTimer* next = nullptr;
  for (HeadlessTimer* t : timers_)
    if (t->IsRunning() && t->due() <= limit && (next == nullptr || t->due() < next->due()))
      next = t;
  return next;
}

void HeadlessBackend::AdvanceTime(int ms) {
  const long long target = nowMs_ + ms;
  // Timers are looked up afresh after every tick: a tick may start, stop or
  // destroy timers.
  while (HeadlessTimer* t = NextDueTimer(target)) {
    // The clock moves to the timer's due time before it fires, so a tick reads now() as that time;
    // max keeps an overdue timer from moving the clock back. Example: now 0, timers due 40 and
    // 100, AdvanceTime(250) fires them at 40 and 100, then leaves now() at 250.
    nowMs_ = std::max(nowMs_, t->due());
    t->Fire();
  }
  nowMs_ = target;
}

void HeadlessBackend::Idle() {
  if (app_ != nullptr) app_->OnIdle();
  // A copy is iterated because an update rule may close a frame, and FrameClosed erases it from
  // frames_.
  const std::vector<Frame*> open = frames_;
  for (Frame* frame : open)
    if (!frame->closed()) frame->UpdateCommandUi();
}

int HeadlessBackend::RunApplication(Application& app) {
  app_ = &app;
  // Reset so that a quit left over from an earlier run does not end this one at once.
  quitPending_ = false;
  if (app.OnInit()) {
    while (!quitPending_) {
      Idle();
      if (quitPending_) break;
      if (!events_.empty()) {
        DispatchPending();
        continue;
      }
      // Only timers due within the next 24 hours count; a loop with no event queued and no such
      // timer ends.
      HeadlessTimer* next = NextDueTimer(nowMs_ + 24LL * 3600 * 1000);
      if (next == nullptr) break;  // nothing can happen any more
      AdvanceTime(static_cast<int>(next->due() - nowMs_));
    }
  }
  app_ = nullptr;
  const int code = app.OnExit();
  // A posted exit code takes precedence over the value OnExit returns.
  return quitPending_ ? exitCode_ : code;
}

Dialog* HeadlessBackend::FindOpenDialog(const std::string& caption) const {
  for (Dialog* d : modeless_)
    if (d->caption() == caption) return d;
  return nullptr;
}

void HeadlessBackend::FrameOpened(Frame* frame) { frames_.push_back(frame); }

void HeadlessBackend::FrameClosed(Frame* frame) {
  FrameGone(frame);
  // Only closing a frame posts the quit; a frame destroyed without Close goes through FrameGone
  // alone.
  if (frames_.empty()) PostQuit(0);  // the last window closed ends the program
}

void HeadlessBackend::FrameGone(Frame* frame) { std::erase(frames_, frame); }

void HeadlessBackend::TimerGone(HeadlessTimer* timer) { std::erase(timers_, timer); }

void HeadlessBackend::RecordDialog(const Dialog& dialog, bool modal, bool answered) {
  ShownDialog shown{dialog.dialogTemplate(), dialog.caption(), modal,
                    dialog.result(),         answered,         {}};
  // Controls with id 0 are not recorded, so two such controls cannot collide in the map.
  for (const ControlDef& c : dialog.dialogTemplate().controls)
    if (c.id != 0) shown.controls[c.id] = dialog.state(c.id);
  dialogs_.push_back(std::move(shown));
}

void HeadlessBackend::ModelessClosed(Dialog* dialog) { std::erase(modeless_, dialog); }

}  // namespace fw::headless
