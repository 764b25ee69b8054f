/*
 * Queues command bytes up to a fixed buffer, sends them in one write, and checks that a command
 * holds no CR, LF or NUL.
 */
#include "ftp/CommandWriter.h"

namespace tallow {

bool CommandWriter::Write(std::string_view bytes) {
  // Compared against the room left so no sum can overflow; pending_ never grows past kBufferSize,
  // so the subtraction stays positive.
  if (bytes.size() > kBufferSize - pending_.size()) return false;
  pending_.append(bytes);
  return true;
}

bool CommandWriter::Flush() {
  bool sent = stream_.WriteAll(pending_);
  pending_.clear();
  return sent;
}

bool IsSingleLineCommand(std::string_view text) {
  return text.find_first_of(std::string_view("\r\n\0", 3)) == std::string_view::npos;
}

}  // namespace tallow
