#pragma once
// Where the reply reader takes its bytes from: the control connection's
// stream in the program, a scripted sequence of arrivals in tests.
#include <cstddef>

namespace tallow {

struct ReadResult {
  enum class Status { Data, Closed, TimedOut, Failed, Cancelled };
  Status status;
  size_t count = 0;  // bytes read when status is Data (at least one)
};

class ByteSource {
 public:
  virtual ~ByteSource() = default;
  // Reads what has arrived, up to `capacity` bytes, waiting for the first one.
  virtual ReadResult Read(char* buffer, size_t capacity) = 0;
};

}  // namespace tallow
