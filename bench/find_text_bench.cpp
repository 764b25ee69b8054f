// Find Files' text search over a tree of 10,000 files, against `grep -rl`
// over the same tree in the same run. The tree: 100 folders of 100 files of
// about 4 KB of text each; one file in a hundred holds the text near its end.
// Both searches run warm (the first iteration reads the tree into the cache).
// After the benchmarks the ratio Tallow / grep is printed for each pair.
//
//   find_text_bench [--benchmark_repetitions=N]
#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <string>

#include "model/FileSearch.h"

namespace {

namespace fs = std::filesystem;

constexpr int kFolders = 100;
constexpr int kFilesPerFolder = 100;
constexpr const char* kNeedle = "Wandering Albatross";

const fs::path& Tree() {
  static const fs::path root = [] {
    const fs::path dir = fs::temp_directory_path() / "tallow-find-bench";
    fs::remove_all(dir);
    const std::string line = "The quick brown fox jumps over the lazy dog; 0123456789.\n";
    std::string body;
    while (body.size() < 4000) body += line;
    for (int f = 0; f < kFolders; ++f) {
      const fs::path folder = dir / ("folder" + std::to_string(f));
      fs::create_directories(folder);
      for (int i = 0; i < kFilesPerFolder; ++i) {
        std::ofstream out(folder / ("file" + std::to_string(i) + ".txt"), std::ios::binary);
        out << body;
        if (i == 42) out << "near the end: a " << kNeedle << " flies by\n";
      }
    }
    return dir;
  }();
  return root;
}

void TallowSearch(benchmark::State& state, bool caseSensitive) {
  setenv("TALLOW_DEVICE_ROOT", Tree().c_str(), 1);
  int found = 0;
  for (auto _ : state) {
    found = 0;
    tallow::SearchCriteria criteria;
    criteria.pattern = "*";
    criteria.text = tallow::TextQuery{kNeedle, caseSensitive, false};
    tallow::RunFileSearch(
        criteria, [&](const tallow::FoundFile&) { ++found; }, [] { return true; });
  }
  if (found != kFolders) state.SkipWithError("wrong number of files found");
  state.counters["found"] = found;
}

void GrepSearch(benchmark::State& state, bool caseSensitive) {
  const std::string command = std::string("grep -rl") + (caseSensitive ? "" : "i") + " '" +
                              kNeedle + "' '" + Tree().string() + "' | wc -l";
  int found = 0;
  for (auto _ : state) {
    FILE* pipe = ::popen(command.c_str(), "r");
    if (pipe == nullptr || std::fscanf(pipe, "%d", &found) != 1) found = -1;
    if (pipe != nullptr) ::pclose(pipe);
  }
  if (found != kFolders) state.SkipWithError("grep found another number of files");
  state.counters["found"] = found;
}

void BM_TallowCaseSensitive(benchmark::State& s) { TallowSearch(s, true); }
void BM_GrepCaseSensitive(benchmark::State& s) { GrepSearch(s, true); }
void BM_TallowAnyCase(benchmark::State& s) { TallowSearch(s, false); }
void BM_GrepAnyCase(benchmark::State& s) { GrepSearch(s, false); }
BENCHMARK(BM_TallowCaseSensitive)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_GrepCaseSensitive)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_TallowAnyCase)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_GrepAnyCase)->Unit(benchmark::kMillisecond)->UseRealTime();

// The console report, keeping each run's real time for the ratios.
class RatioReporter : public benchmark::ConsoleReporter {
 public:
  void ReportRuns(const std::vector<Run>& runs) override {
    for (const Run& run : runs)
      if (run.run_type == Run::RT_Iteration || run.aggregate_name == "mean")
        times[run.run_name.function_name] = run.GetAdjustedRealTime();
    ConsoleReporter::ReportRuns(runs);
  }
  std::map<std::string, double> times;
};

}  // namespace

int main(int argc, char** argv) {
  benchmark::Initialize(&argc, argv);
  Tree();
  RatioReporter reporter;
  benchmark::RunSpecifiedBenchmarks(&reporter);
  for (const char* kind : {"CaseSensitive", "AnyCase"}) {
    const auto tallow = reporter.times.find(std::string("BM_Tallow") + kind);
    const auto grep = reporter.times.find(std::string("BM_Grep") + kind);
    if (tallow != reporter.times.end() && grep != reporter.times.end() && grep->second > 0)
      std::printf("%s: Tallow / grep -rl = %.2f\n", kind, tallow->second / grep->second);
  }
  fs::remove_all(Tree());
  benchmark::Shutdown();
  return 0;
}
