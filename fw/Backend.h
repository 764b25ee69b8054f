#pragma once
// The window framework as the explorer's code sees it: message boxes, the
// message pump, frames, dialogs, file dialogs, timers and the wait cursor,
// provided by a backend (wxWidgets, or the in-memory headless one). Code above
// this layer never names a toolkit.
#include <functional>
#include <memory>
#include <optional>
#include <string>

namespace fw {

class Dialog;
class DialogPeer;
class Frame;
class TimerImpl;
struct FileDialogRequest;
struct FrameTemplate;

enum class Icon { None, Information, Exclamation, Question, Stop };
enum class Buttons { Ok, YesNo, YesNoCancel };
enum class Answer { Ok, Yes, No, Cancel };

// Which waiting messages a pump call dispatches.
enum class DispatchFilter {
  All,            // everything that is waiting
  AllButToolBar,  // everything; messages to toolbars are dropped (busy frames)
  PointerOnly,    // only pointer (mouse, pen) messages; the rest wait
};

class Backend {
 public:
  virtual ~Backend() = default;

  // A modal message box; returns the button the user chose.
  virtual Answer MessageBox(const std::string& text, const std::string& caption, Icon icon,
                            Buttons buttons) = 0;

  // The message pump, as long loops and socket waits use it.
  void DispatchPending() { Dispatch(DispatchFilter::All); }
  void DispatchPendingExceptToolBar() { Dispatch(DispatchFilter::AllButToolBar); }
  void DispatchMouseOnly() { Dispatch(DispatchFilter::PointerOnly); }
  virtual void Dispatch(DispatchFilter filter) = 0;
  virtual bool QuitPending() const = 0;  // the application has been asked to quit
  virtual void PostQuit(int exitCode) = 0;

  // Windows. The frame belongs to the caller; the dialog functions are used
  // by fw::Dialog (DoModal, Create).
  virtual std::unique_ptr<Frame> CreateFrame(const FrameTemplate& frameTemplate) = 0;
  virtual int RunModal(Dialog& dialog) = 0;
  virtual std::unique_ptr<DialogPeer> CreateModeless(Dialog& dialog) = 0;

  // The open or save file dialog; the chosen path in device form, or nothing
  // when the user cancelled.
  virtual std::optional<std::string> ChooseFile(const FileDialogRequest& request) = 0;

  virtual std::unique_ptr<TimerImpl> CreateTimer(std::function<void()> onTick) = 0;

  // Counted: the wait cursor shows while more Begins than Ends were made.
  virtual void BeginWaitCursor() = 0;
  virtual void EndWaitCursor() = 0;

  // The desktop's alert sound (a success the user may not be looking at).
  virtual void Beep() = 0;
};

// The backend in use. Until one is installed, a headless backend that answers
// every message box with its default button stands in.
Backend& backend();
// Installs `b` (not owned) and returns the previous one; nullptr restores the default.
Backend* SetBackend(Backend* b);

// Convenience: the message box in its plainest form.
Answer ShowMessage(const std::string& text, const std::string& caption, Icon icon,
                   Buttons buttons = Buttons::Ok);

}  // namespace fw
