#include "ftp/ReplyReader.h"

#include <algorithm>
#include <cstring>

namespace tallow {

ReplyReader::Status ReplyReader::ReadLine(std::string& line) {
  line.clear();
  for (;;) {
    if (begin_ == end_) {
      ReadResult result = source_.Read(buffer_, kBufferSize);
      switch (result.status) {
        case ReadResult::Status::Data:
          begin_ = 0;
          end_ = std::min(result.count, kBufferSize);
          break;
        case ReadResult::Status::Closed:
        case ReadResult::Status::TimedOut:
          return line.empty() ? Status::NoReply : Status::Line;
        case ReadResult::Status::Failed:
          return Status::Failed;
      }
    }
    const char* start = buffer_ + begin_;
    const void* lf = std::memchr(start, '\n', end_ - begin_);
    size_t take =
        lf ? static_cast<size_t>(static_cast<const char*>(lf) - start) + 1 : end_ - begin_;
    line.append(start, std::min(take, kMaxLineBytes - std::min(line.size(), kMaxLineBytes)));
    begin_ += take;
    if (lf) return Status::Line;
  }
}

}  // namespace tallow
