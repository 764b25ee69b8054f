#include "app/CBrindleApp.h"

#include "fw/Backend.h"

namespace tallow {
namespace {
CBrindleApp* current = nullptr;
}

CBrindleApp::CBrindleApp(std::string settingsPath)
    : store_(std::move(settingsPath)), settings_(store_) {
  current = this;
}

CBrindleApp::~CBrindleApp() {
  if (current == this) current = nullptr;
}

CBrindleApp* CBrindleApp::Current() { return current; }

void CBrindleApp::PumpMessages() {
  if (StopRequested || !OperationRunning) return;
  fw::backend().DispatchPending();
}

void CBrindleApp::SendHintToViews(int hint) {
  if (hintSink_) hintSink_(hint);
}

}  // namespace tallow
