// Parsing one million listing lines as the file list walks them: cut the
// listing into lines, then folder flag, name, size and time of every entry.
// Standard Unix long lines and DOS lines give their sizes; for lines of
// another shape (group names with blanks) the size column is learned before
// the clock starts, as it is after the first few files of a listing.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <string>

#include "model/ListingParser.h"

namespace {

constexpr int kLines = 1'000'000;
constexpr int64_t kNow = 1718452800;  // 15 June 2024
const std::string kFolder = "/pub/";

const char* const kMonths[] = {"Jan", "Feb", "Mar", "Apr", "May", "Jun",
                               "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"};

// vsftpd lines: folders, files dated with a year or a time, links, names with blanks.
std::string UnixLine(int i) {
  char line[200];
  const char* month = kMonths[i % 12];
  const int day = 1 + i % 28;
  const long long size = 10 + (static_cast<long long>(i) * 7919) % 90'000'000;
  if (i % 10 == 0) {
    snprintf(line, sizeof line,
             "drwxr-xr-x    2 1001     1001         4096 %s %02d %02d:%02d dir %d", month, day,
             i % 24, i % 60, i);
  } else if (i % 3 == 0) {
    snprintf(line, sizeof line, "-rw-r--r--    1 1001     1001     %8lld %s %02d  %d file %d.txt",
             size, month, day, 2000 + i % 24, i);
  } else if (i % 17 == 0) {
    snprintf(line, sizeof line,
             "lrwxrwxrwx    1 1001     1001     %8lld %s %02d %02d:%02d link%d -> target%d", size,
             month, day, i % 24, i % 60, i, i);
  } else {
    snprintf(line, sizeof line, "-rw-r--r--    1 1001     1001     %8lld %s %02d %02d:%02d f%d.dat",
             size, month, day, i % 24, i % 60, i);
  }
  return line;
}

// A server whose group names hold blanks: the same lines, read by the rules.
std::string GroupLine(int i) {
  std::string line = UnixLine(i);
  line.replace(16, 18, "1001 domain users ");
  return line;
}

std::string DosLine(int i) {
  char line[200];
  const long long size = 10 + (static_cast<long long>(i) * 7919) % 90'000'000;
  if (i % 10 == 0) {
    snprintf(line, sizeof line, "%02d-%02d-%02d  %02d:%02d%s       <DIR>          dir %d",
             1 + i % 12, 1 + i % 28, i % 100, 1 + i % 12, i % 60, i % 2 ? "PM" : "AM", i);
  } else {
    snprintf(line, sizeof line, "%02d-%02d-%02d  %02d:%02d%s %20lld file %d.txt", 1 + i % 12,
             1 + i % 28, i % 100, 1 + i % 12, i % 60, i % 2 ? "PM" : "AM", size, i);
  }
  return line;
}

std::string MakeListing(std::string (*makeLine)(int)) {
  std::string listing = "total 123456\r\n";
  for (int i = 0; i < kLines; ++i) listing += makeLine(i) + "\r\n";
  return listing;
}

// Answers SIZE from the lines themselves (only needed while learning).
class SizesFromLines : public tallow::RemoteSizeSource {
 public:
  int64_t QueryRemoteSize(const std::string& remotePath) override {
    const int i = std::stoi(remotePath.substr(kFolder.size()));
    const std::string line = UnixLine(i);
    return std::stoll(line.substr(34, 8));
  }
};

void WalkListing(benchmark::State& state, const std::string& listing, bool learnFirst) {
  tallow::ListingParser parser([] { return kNow; });
  SizesFromLines sizes;
  if (learnFirst) {
    for (int i = 1; !parser.sizeColumn().sizeColumnKnown && i < 100; ++i) {
      if (i % 10 != 0) parser.GetLineSize(kFolder + std::to_string(i), GroupLine(i), sizes);
    }
    if (!parser.sizeColumn().sizeColumnKnown) state.SkipWithError("size column not learned");
  }
  int64_t entries = 0;
  for (auto _ : state) {
    int64_t totalSize = 0;
    for (std::string_view line : tallow::ListingLines(listing)) {
      if (!tallow::IsEntryLine(line)) continue;
      const std::string name = tallow::GetLineName(line);
      if (!tallow::IsUsableListingName(name)) continue;
      ++entries;
      if (tallow::IsFolderLine(line)) continue;
      totalSize += parser.GetLineSize(kFolder + name, line, sizes).size;
    }
    benchmark::DoNotOptimize(totalSize);
  }
  state.SetItemsProcessed(entries);
}

void BM_ParseUnixListing(benchmark::State& state) {
  static const std::string listing = MakeListing(UnixLine);
  WalkListing(state, listing, /*learnFirst=*/false);
}
BENCHMARK(BM_ParseUnixListing)->Unit(benchmark::kMillisecond);

void BM_ParseGroupWithBlanksListing(benchmark::State& state) {
  static const std::string listing = MakeListing(GroupLine);
  WalkListing(state, listing, /*learnFirst=*/true);
}
BENCHMARK(BM_ParseGroupWithBlanksListing)->Unit(benchmark::kMillisecond);

void BM_ParseDosListing(benchmark::State& state) {
  static const std::string listing = MakeListing(DosLine);
  WalkListing(state, listing, /*learnFirst=*/false);
}
BENCHMARK(BM_ParseDosListing)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
