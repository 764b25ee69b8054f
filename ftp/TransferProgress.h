#pragma once
// The counters of a job's transfers. The Transfer window owns one and shows
// it; the transfers (FileTransfer) count every block they move into it. A
// transfer is cancelled through the application's cancel token.
//
// The window's display is refreshed through onRefresh: when a file starts, at
// most once per refreshInterval while data moves (never per block), and when
// its data has stopped moving.
// The hook is also where the window dispatches waiting mouse messages, which
// is how its Cancel button is pressed in the middle of a transfer.
#include <chrono>
#include <cstdint>
#include <functional>
#include <string>

namespace tallow {

class TransferProgress {
 public:
  enum class Direction { Download, Upload };
  using Clock = std::chrono::steady_clock;
  static constexpr std::chrono::milliseconds kDefaultRefreshInterval{200};

  int64_t currentFileBytes = 0;  // moved of the current file
  int64_t uploadedBytes = 0;     // moved up in this job
  int64_t downloadedBytes = 0;   // moved down in this job
  // Moved since the start of the two measuring windows of the time estimate.
  int64_t windowABytes = 0;
  int64_t windowBBytes = 0;
  // The "Current File:" text: the local path of the file being moved.
  std::string currentFile;

  std::function<void()> onRefresh;
  std::chrono::milliseconds refreshInterval = kDefaultRefreshInterval;

  // A file starts moving: shows its local path and refreshes.
  void StartFile(const std::string& localPath) {
    currentFile = localPath;
    Refresh();
  }

  // Counts `count` more bytes moved; refreshes when the interval has passed.
  void Moved(int64_t count, Direction direction) {
    currentFileBytes += count;
    (direction == Direction::Upload ? uploadedBytes : downloadedBytes) += count;
    windowABytes += count;
    windowBBytes += count;
    if (Clock::now() - lastRefresh_ >= refreshInterval) Refresh();
  }

  void Refresh() {
    lastRefresh_ = Clock::now();
    if (onRefresh) onRefresh();
  }

 private:
  Clock::time_point lastRefresh_{};
};

}  // namespace tallow
