#pragma once
// The line layer of the control connection: cuts the bytes the server sends
// into reply lines and lines into whole replies. A line ends at LF (normally
// after CR); a line that reaches us in several arrivals is joined into one. A
// reply whose first line has "-" after its code goes on until a line of the
// same code followed by a blank. The server is not trusted: a line keeps at
// most kMaxLineBytes bytes (the rest of it is read and dropped), a reply keeps
// at most kMaxReplyLines lines (its first ones and its last), and any byte
// value is accepted.
#include <cstddef>
#include <string>

#include "ftp/ByteSource.h"
#include "ftp/FtpReply.h"

namespace tallow {

class ReplyReader {
 public:
  static constexpr size_t kBufferSize = 4096;
  static constexpr size_t kMaxLineBytes = 4096;
  static constexpr size_t kMaxReplyLines = 1000;

  enum class Status {
    Line,     // a line was read (possibly the unterminated rest before a close)
    NoReply,  // nothing came: the peer closed or the waits ran out
    Failed,     // the stream failed
    Cancelled,  // the wait was ended by Stop; the rest of the reply may still come
  };

  explicit ReplyReader(ByteSource& source) : source_(source) {}

  // Reads the next line into `line`, keeping its CR LF when it had them.
  Status ReadLine(std::string& line);

  // Reads the next whole reply into `reply`. On NoReply or Failed in the
  // middle of a multi-line reply, `reply` holds the lines read so far.
  Status ReadReply(FtpReply& reply);

  // True when received bytes are waiting in the buffer.
  bool HasBufferedBytes() const { return begin_ < end_; }

 private:
  ByteSource& source_;
  char buffer_[kBufferSize];
  size_t begin_ = 0;
  size_t end_ = 0;
};

}  // namespace tallow
