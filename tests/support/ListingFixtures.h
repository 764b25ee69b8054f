#pragma once
// Shared pieces of the listing tests: UTC calendar times computed without the
// C library's time zone code, a scoped TZ setting, and a fake server that
// answers SIZE queries and records what was asked.
#include <stdlib.h>

#include <chrono>
#include <cstdint>
#include <ctime>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "model/ListingSizeColumn.h"

namespace tallow::test {

inline int64_t Utc(int year, unsigned month, unsigned day, int hour = 0, int minute = 0) {
  using namespace std::chrono;
  const sys_days date = std::chrono::year(year) / std::chrono::month(month) / std::chrono::day(day);
  return duration_cast<seconds>((date + hours(hour) + minutes(minute)).time_since_epoch()).count();
}

// Sets TZ for the life of the object (and again with Use), then restores it.
class ScopedTimeZone {
 public:
  explicit ScopedTimeZone(const char* tz) {
    if (const char* current = getenv("TZ")) saved_ = current;
    Use(tz);
  }
  ~ScopedTimeZone() {
    if (saved_) {
      setenv("TZ", saved_->c_str(), 1);
    } else {
      unsetenv("TZ");
    }
    tzset();
  }
  ScopedTimeZone(const ScopedTimeZone&) = delete;
  ScopedTimeZone& operator=(const ScopedTimeZone&) = delete;

  void Use(const char* tz) {
    setenv("TZ", tz, 1);
    tzset();
  }

 private:
  std::optional<std::string> saved_;
};

// The server's side of the SIZE query: known sizes by path, -1 for others.
class FakeServerSizes : public RemoteSizeSource {
 public:
  int64_t QueryRemoteSize(const std::string& remotePath) override {
    asked.push_back(remotePath);
    const auto it = sizes.find(remotePath);
    return it == sizes.end() ? -1 : it->second;
  }
  std::map<std::string, int64_t> sizes;
  std::vector<std::string> asked;
};

}  // namespace tallow::test
