// tallow: the explorer on the wxWidgets backend. The whole command line names
// a transaction file to run at the first idle moment.
#include <memory>

#include "app/CBrindleApp.h"
#include "fw/Application.h"
#include "fw/wx/RunApplication.h"
#include "ui/Explorer.h"
#include "ui/IconTable.h"

namespace {

class TallowApplication : public fw::Application {
 public:
  TallowApplication(int argc, char** argv) { app_.SetCommandLine(argc, argv); }

  bool OnInit() override {
    tallow::RegisterExplorerIcons();
    explorer_ = std::make_unique<tallow::Explorer>(app_);
    return app_.InitInstance([this] { return explorer_->Create(); });
  }

  void OnIdle() override { app_.OnIdle(); }

  int OnExit() override {
    explorer_.reset();
    app_.ExitInstance();
    return 0;
  }

 private:
  tallow::CBrindleApp app_;
  std::unique_ptr<tallow::Explorer> explorer_;
};

}  // namespace

int main(int argc, char** argv) {
  TallowApplication application(argc, argv);
  return fw::wx::RunApplication(application, argc, argv);
}
