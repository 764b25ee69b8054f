#pragma once
// The in-memory backend: nothing is drawn. Message boxes, dialogs and file
// dialogs are answered from scripts that a test supplies, and everything shown
// is recorded, so tests can read what a user saw. Timers run on a virtual
// clock that the test advances.
//
//   fw::headless::HeadlessBackend ui;
//   fw::SetBackend(&ui);
//   ui.ScriptDialog("Account", [](fw::Dialog& d) {
//     d.UserSetText(kServer, "ftp.example.org");
//     d.UserPress(fw::kIdOk);            // runs the dialog's own OnOK
//   });
#include <deque>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "fw/Application.h"
#include "fw/Backend.h"
#include "fw/Dialog.h"
#include "fw/FileDialog.h"
#include "fw/Timer.h"

namespace fw::headless {

class Frame;
class HeadlessTimer;

struct ShownMessage {
  std::string text;
  std::string caption;
  Icon icon;
  Buttons buttons;
  Answer answer;
};

// A dialog as it was when it closed.
struct ShownDialog {
  DialogTemplate dialogTemplate;  // also what backends only draw: icon, bold, centred
  std::string caption;
  bool modal = true;
  int result = 0;
  bool answered = true;  // false: no script ended it, so it was cancelled
  std::map<int, ControlState> controls;
};

// How a queued event is dispatched (see Dispatch).
enum class EventKind { Pointer, Keyboard, ToolBar };

class HeadlessBackend : public Backend {
 public:
  using DialogScript = std::function<void(Dialog&)>;

  HeadlessBackend();
  ~HeadlessBackend() override;

  Answer MessageBox(const std::string& text, const std::string& caption, Icon icon,
                    Buttons buttons) override;
  // Runs at most one queued event per call: All takes the first one,
  // AllButToolBar first drops every queued toolbar event, PointerOnly takes
  // the first pointer event and leaves the others queued.
  void Dispatch(DispatchFilter filter) override;
  bool QuitPending() const override { return quitPending_; }
  void PostQuit(int exitCode) override;
  std::unique_ptr<fw::Frame> CreateFrame(const FrameTemplate& frameTemplate) override;
  int RunModal(Dialog& dialog) override;
  std::unique_ptr<DialogPeer> CreateModeless(Dialog& dialog) override;
  std::optional<std::string> ChooseFile(const FileDialogRequest& request) override;
  std::unique_ptr<TimerImpl> CreateTimer(std::function<void()> onTick) override;
  void BeginWaitCursor() override { ++waitCursor_; }
  void EndWaitCursor() override;
  void Beep() override { ++beeps_; }

  // --- Scripts.
  // The next message boxes take these answers, in order; when the script runs
  // out a box takes its first button (OK or Yes).
  void ScriptAnswers(std::initializer_list<Answer> answers);
  // The next dialog with this caption runs `script` after its OnInitDialog. A
  // script acts as the user (Dialog::User*); a modal dialog that is still open
  // after its script, or has none, is cancelled and recorded as unanswered.
  // Modeless dialogs take no script: tests reach them with FindOpenDialog.
  void ScriptDialog(const std::string& caption, DialogScript script);
  // The next file dialogs return these choices (nullopt: cancelled); unscripted
  // ones are cancelled.
  void ScriptFileChoice(std::optional<std::string> path);
  // Work to run inside the next Dispatch calls, one item per call; it stands
  // for a user acting while the program waits (for example "Stop").
  void QueueEvent(std::function<void()> event, EventKind kind = EventKind::Pointer);

  // --- The clock: runs every timer due within the next `ms` milliseconds, in
  // time order.
  void AdvanceTime(int ms);
  long long now() const { return nowMs_; }

  // --- The message loop. Idle runs the application's OnIdle and the update
  // rules of every open frame. RunApplication calls OnInit, then until a quit
  // is posted: idle, queued events, and the clock moved to the next timer; it
  // stops early when nothing is left to happen.
  void Idle();
  int RunApplication(Application& app);

  // --- The record.
  const std::vector<ShownMessage>& messages() const { return messages_; }
  void ClearMessages() { messages_.clear(); }
  const std::vector<ShownDialog>& dialogs() const { return dialogs_; }
  const std::vector<FileDialogRequest>& fileRequests() const { return fileRequests_; }
  // Open modeless dialogs, oldest first; nullptr when none has the caption.
  Dialog* FindOpenDialog(const std::string& caption) const;
  const std::vector<Frame*>& frames() const { return frames_; }
  int exitCode() const { return exitCode_; }
  int dispatchCount() const { return dispatchCount_; }
  int waitCursorDepth() const { return waitCursor_; }
  int beeps() const { return beeps_; }

  // --- Bookkeeping of the parts (frames, timers, modeless peers).
  void FrameOpened(Frame* frame);
  void FrameClosed(Frame* frame);
  void FrameGone(Frame* frame);
  void TimerCreated(HeadlessTimer* timer) { timers_.push_back(timer); }
  void TimerGone(HeadlessTimer* timer);
  void RecordDialog(const Dialog& dialog, bool modal, bool answered);
  void ModelessOpened(Dialog* dialog) { modeless_.push_back(dialog); }
  void ModelessClosed(Dialog* dialog);

 private:
  std::optional<DialogScript> TakeScript(const std::string& caption);
  HeadlessTimer* NextDueTimer(long long limit) const;

  struct QueuedEvent {
    std::function<void()> run;
    EventKind kind;
  };

  std::deque<Answer> answers_;
  std::map<std::string, std::deque<DialogScript>> dialogScripts_;
  std::deque<std::optional<std::string>> fileChoices_;
  std::deque<QueuedEvent> events_;
  std::vector<ShownMessage> messages_;
  std::vector<ShownDialog> dialogs_;
  std::vector<FileDialogRequest> fileRequests_;
  std::vector<Frame*> frames_;
  std::vector<HeadlessTimer*> timers_;
  std::vector<Dialog*> modeless_;
  Application* app_ = nullptr;
  long long nowMs_ = 0;
  bool quitPending_ = false;
  int exitCode_ = 0;
  int dispatchCount_ = 0;
  int waitCursor_ = 0;
  int beeps_ = 0;
};

}  // namespace fw::headless
