#pragma once
// The buffered writer of the control connection: a command line is queued
// whole and leaves in one flush.
#include <cstddef>
#include <string>
#include <string_view>

#include "ftp/SocketStream.h"

namespace tallow {

class CommandWriter {
 public:
  static constexpr size_t kBufferSize = 4096;

  explicit CommandWriter(SocketStream& stream) : stream_(stream) { pending_.reserve(kBufferSize); }

  // Queues `bytes`; false (nothing queued) when they would overflow the buffer.
  bool Write(std::string_view bytes);
  // Sends everything queued; false on a socket failure (the queue is emptied either way).
  bool Flush();

 private:
  SocketStream& stream_;
  std::string pending_;
};

// A command must stay one line: CR or LF would end it early and let the rest
// be taken as a second command, NUL would cut it short at many servers.
bool IsSingleLineCommand(std::string_view text);

}  // namespace tallow
