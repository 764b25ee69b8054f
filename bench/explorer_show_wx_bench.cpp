// The time the explorer on screen takes to show a local folder of 100,000
// files in each list style: the folder's reading, the sort, the fill of the
// wx list, its layout and its first paint. Needs a display; run it under
// xvfb-run (bench/README.md's recipe, or `xvfb-run -a explorer_show_wx_bench`).
#include <benchmark/benchmark.h>
#include <wx/app.h>
#include <wx/utils.h>

#include <chrono>
#include <memory>
#include <string>

#include "app/CBrindleApp.h"
#include "app/Hints.h"
#include "bench/BigFolder.h"
#include "fw/Application.h"
#include "fw/Backend.h"
#include "fw/wx/RunApplication.h"
#include "fw/wx/WxList.h"
#include "tests/support/TempFolder.h"
#include "ui/Explorer.h"
#include "ui/IconTable.h"

namespace {

constexpr int kLocalFiles = 100000;

// Set by the application once the message loop runs.
tallow::Explorer* explorer = nullptr;

// Lays the list out and paints it, as the first idle moment after a fill does.
void ShowOnScreen(fw::ListCtrl& list) {
  auto* wxList = dynamic_cast<fw::wx::WxList*>(&list);
  if (wxList == nullptr) return;
  wxTheApp->ProcessIdle();
  if (list.GetItemCount() > 0) wxList->ItemRect(list.GetItemCount() - 1);
  wxList->itemWindow()->Update();
  fw::backend().DispatchPending();
}

void BM_ShowLocalFolderOf100000FilesOnScreen(benchmark::State& state) {
  static const int kStyles[] = {tallow::HINT_STYLE_LIST, tallow::HINT_STYLE_DETAILS,
                                tallow::HINT_STYLE_LARGE_ICONS, tallow::HINT_STYLE_SMALL_ICONS};
  static const char* const kNames[] = {"List", "Details", "Large Icons", "Small Icons"};
  const int style = static_cast<int>(state.range(0));
  tallow::CBrindleListView& view = explorer->listView();
  explorer->doc().listStyle = kStyles[style];
  explorer->doc().UpdateAllViews(nullptr, kStyles[style]);
  using Clock = std::chrono::steady_clock;
  Clock::duration filling{}, showing{};
  for (auto _ : state) {
    const Clock::time_point start = Clock::now();
    view.pathParts = {"", "Big"};
    view.FillLocalFolder();
    const Clock::time_point filled = Clock::now();
    ShowOnScreen(view.list());
    filling += filled - start;
    showing += Clock::now() - filled;
  }
  // Where the time went: the fill of the list, then its layout and paint.
  const auto milliseconds = [&](Clock::duration d) {
    return std::chrono::duration<double, std::milli>(d).count() / state.iterations();
  };
  state.counters["fill_ms"] = milliseconds(filling);
  state.counters["layout_paint_ms"] = milliseconds(showing);
  if (view.itemCount != kLocalFiles) state.SkipWithError("not every file was shown");
  state.SetLabel(kNames[style]);
  view.ShowTopLevel();
  ShowOnScreen(view.list());
}
BENCHMARK(BM_ShowLocalFolderOf100000FilesOnScreen)
    ->DenseRange(0, 3)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime()
    ->Iterations(3);

// The explorer as `tallow` starts it; the benchmarks run at the first idle
// moment, inside the message loop, and end the program.
class BenchApplication : public fw::Application {
 public:
  bool OnInit() override {
    tallow::RegisterExplorerIcons();
    explorer_ = std::make_unique<tallow::Explorer>(app_);
    return app_.InitInstance([this] { return explorer_->Create(); });
  }
  void OnIdle() override {
    if (ran_) return;
    ran_ = true;
    // The frame attaches its panes once the window manager has settled its
    // size; a resize during a round would lay the list out once more.
    for (int i = 0; i < 150; ++i) {
      fw::backend().DispatchPending();
      wxMilliSleep(10);
    }
    explorer = explorer_.get();
    benchmark::RunSpecifiedBenchmarks();
    explorer = nullptr;
    fw::backend().PostQuit(0);
  }
  int OnExit() override {
    explorer_.reset();
    app_.ExitInstance();
    return 0;
  }

 private:
  tallow::CBrindleApp app_;
  std::unique_ptr<tallow::Explorer> explorer_;
  bool ran_ = false;
};

}  // namespace

int main(int argc, char** argv) {
  benchmark::Initialize(&argc, argv);
  tallow::test::Sandbox sandbox;
  tallow::bench::MakeBigFolder(sandbox.Device("Big"), kLocalFiles);
  BenchApplication application;
  return fw::wx::RunApplication(application, argc, argv);
}
