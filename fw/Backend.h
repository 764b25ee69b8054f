#pragma once
// The window framework as the explorer's code sees it: message boxes, the
// message pump and the other services that a backend (wxWidgets, or the
// in-memory headless one) provides. Code above this layer never names a toolkit.
#include <string>

namespace fw {

enum class Icon { None, Information, Exclamation, Question, Stop };
enum class Buttons { Ok, YesNo, YesNoCancel };
enum class Answer { Ok, Yes, No, Cancel };

class Backend {
 public:
  virtual ~Backend() = default;

  // A modal message box; returns the button the user chose.
  virtual Answer MessageBox(const std::string& text, const std::string& caption, Icon icon,
                            Buttons buttons) = 0;

  // The message pump, as long loops and socket waits use it.
  virtual void DispatchPending() = 0;    // dispatch everything that is waiting
  virtual void DispatchMouseOnly() = 0;  // dispatch only pointer messages
  virtual bool QuitPending() const = 0;  // the application has been asked to quit
  virtual void PostQuit(int exitCode) = 0;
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
