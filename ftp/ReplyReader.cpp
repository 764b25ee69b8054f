/*
 * Pulls bytes from the ByteSource into a fixed buffer; begin_ and end_ mark the unread part across
 * calls, so bytes after one line serve the next. ReadLine refills only when that part is empty,
 * and ReadReply builds replies from ReadLine, using the first line's code to find where a
 * multi-line reply ends.
 */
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
          // Clamped so a source reporting more than it had room for cannot push end_ past the
          // buffer.
          end_ = std::min(result.count, kBufferSize);
          break;
        case ReadResult::Status::Closed:
        case ReadResult::Status::TimedOut:
          return line.empty() ? Status::NoReply : Status::Line;
        case ReadResult::Status::Failed:
          return Status::Failed;
        case ReadResult::Status::Cancelled:
          return Status::Cancelled;
      }
    }
    const char* start = buffer_ + begin_;
    const void* lf = std::memchr(start, '\n', end_ - begin_);
    size_t take =
        lf ? static_cast<size_t>(static_cast<const char*>(lf) - start) + 1 : end_ - begin_;
    // Appends only the room left below kMaxLineBytes while begin_ still advances by the whole
    // take, so the excess is dropped. Example: 4090 bytes kept and 10 to take append 6.
    line.append(start, std::min(take, kMaxLineBytes - std::min(line.size(), kMaxLineBytes)));
    begin_ += take;
    if (lf) return Status::Line;
  }
}

int LeadingReplyCode(const std::string& line) {
  int code = 0;
  // At most nine leading digits, so the value stays within int; a line without a leading digit
  // gives 0.
  for (size_t i = 0; i < line.size() && i < 9; ++i) {
    if (line[i] < '0' || line[i] > '9') break;
    code = code * 10 + (line[i] - '0');
  }
  return code;
}

namespace {

bool IsContinuationLine(const std::string& line) { return line.size() >= 4 && line[3] == '-'; }

bool EndsReply(const std::string& line, int code) {
  return line.size() >= 4 && line[3] == ' ' && LeadingReplyCode(line) == code;
}

}  // namespace

ReplyReader::Status ReplyReader::ReadReply(FtpReply& reply) {
  reply.lines.clear();
  std::string line;
  Status status = ReadLine(line);
  if (status != Status::Line) return status;
  reply.code = LeadingReplyCode(line);
  const bool multiLine = IsContinuationLine(line);
  reply.lines.push_back(std::move(line));
  if (!multiLine) return Status::Line;
  for (;;) {
    status = ReadLine(line);
    if (status != Status::Line) return status;
    const bool last = EndsReply(line, reply.code);
    // A flood of continuation lines keeps the first ones; the last line is always kept.
    if (reply.lines.size() >= kMaxReplyLines) reply.lines.pop_back();
    reply.lines.push_back(std::move(line));
    if (last) return Status::Line;
  }
}

}  // namespace tallow
