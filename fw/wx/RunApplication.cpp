#include "fw/wx/RunApplication.h"

#include <wx/app.h>
#include <wx/image.h>

#include "fw/wx/WxBackend.h"

namespace fw::wx {
namespace {

// Survives the wx application object, which wxEntry deletes on its way out.
int lastExitCode = 0;

class App : public wxApp {
 public:
  explicit App(Application& app) : app_(app) {}
  ~App() override { SetBackend(previous_); }

  bool OnInit() override {
    wxInitAllImageHandlers();
    previous_ = SetBackend(&backend_);
    Bind(wxEVT_IDLE, &App::OnIdleEvent, this);
    return app_.OnInit();
  }

  int OnExit() override {
    lastExitCode = app_.OnExit();
    if (backend_.QuitPending()) lastExitCode = backend_.exitCode();
    return wxApp::OnExit();
  }

 private:
  void OnIdleEvent(wxIdleEvent& event) {
    event.Skip();
    if (backend_.InsideNestedLoop() || backend_.QuitPending()) return;
    app_.OnIdle();
    backend_.UpdateFrames();
  }

  Application& app_;
  WxBackend backend_;
  Backend* previous_ = nullptr;
};

}  // namespace

int RunApplication(Application& app, int argc, char** argv) {
  lastExitCode = 0;
  wxApp::SetInstance(new App(app));
  // Non-zero: the start failed (no display, OnInit false).
  const int rc = wxEntry(argc, argv);
  return rc != 0 ? rc : lastExitCode;
}

}  // namespace fw::wx
