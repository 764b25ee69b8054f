// libFuzzer target: any bytes as what a server sends on the control
// connection, read as whole replies by the line layer, with the arrivals cut
// where the input says. The same bytes in one arrival and in many give the
// same replies; every line ends at its own LF (no reply holds the CR LF of a
// following one); lines and replies keep their caps; a reply's code is the
// number its first line starts with; and, where no cap cut anything, the
// replies hold exactly the bytes that came, in order. A time-out between
// arrivals may end a line early, but loses or invents no byte.
//
// Input: byte 0 picks how many arrival sizes follow (1 to 8); those bytes are
// the sizes, used in turn (0 is as much as the reader takes, 0xFF a time-out
// before an arrival of 255 in the pass that has time-outs); the rest is the
// stream.
#include <algorithm>
#include <cstdint>
#include <cstring>
#include <string>
#include <string_view>
#include <vector>

#include "tests/fuzz/FuzzCheck.h"
#include "ftp/ReplyReader.h"

namespace {

using tallow::ByteSource;
using tallow::FtpReply;
using tallow::ReadResult;
using tallow::ReplyReader;

constexpr uint8_t kTimeOut = 0xFF;

// Hands out the stream in arrivals of the scripted sizes, then Closed.
class ChunkedSource : public ByteSource {
 public:
  ChunkedSource(std::string_view stream, std::vector<uint8_t> sizes, bool timeOuts)
      : stream_(stream), sizes_(std::move(sizes)), timeOuts_(timeOuts) {}

  ReadResult Read(char* buffer, size_t capacity) override {
    FUZZ_CHECK(capacity > 0);
    if (at_ == stream_.size()) return {ReadResult::Status::Closed};
    if (left_ == 0) {
      const uint8_t size = sizes_.empty() ? 0 : sizes_[next_++ % sizes_.size()];
      left_ = size == 0 ? stream_.size() : size;
      pendingTimeOut_ = size == kTimeOut && timeOuts_;
    }
    if (pendingTimeOut_) {
      pendingTimeOut_ = false;
      return {ReadResult::Status::TimedOut};
    }
    const size_t count = std::min({capacity, left_, stream_.size() - at_});
    std::memcpy(buffer, stream_.data() + at_, count);
    at_ += count;
    left_ -= count;
    return {ReadResult::Status::Data, count};
  }
  bool exhausted() const { return at_ == stream_.size(); }

 private:
  std::string_view stream_;
  std::vector<uint8_t> sizes_;
  bool timeOuts_;
  size_t at_ = 0;
  size_t left_ = 0;
  size_t next_ = 0;
  bool pendingTimeOut_ = false;
};

struct Read {
  ReplyReader::Status status;
  FtpReply reply;
  bool operator==(const Read& other) const {
    return status == other.status && reply.code == other.reply.code &&
           reply.lines == other.reply.lines;
  }
};

// Every reply the reader gives until the stream is used up.
std::vector<Read> ReadAll(ChunkedSource& source) {
  ReplyReader reader(source);
  std::vector<Read> reads;
  for (;;) {
    Read read;
    read.status = reader.ReadReply(read.reply);
    FUZZ_CHECK(read.status != ReplyReader::Status::Failed &&
               read.status != ReplyReader::Status::Cancelled);
    const bool over = read.status == ReplyReader::Status::NoReply && source.exhausted() &&
                      !reader.HasBufferedBytes();
    if (!read.reply.lines.empty()) reads.push_back(std::move(read));
    if (over) return reads;
  }
}

bool StartsWithThreeDigitCode(std::string_view line) {
  const auto digit = [&](size_t i) { return i < line.size() && line[i] >= '0' && line[i] <= '9'; };
  return digit(0) && digit(1) && digit(2) && !digit(3);
}

// Checks each reply on its own; true when no cap cut anything.
bool CheckReplies(const std::vector<Read>& reads) {
  bool whole = true;
  for (const Read& read : reads) {
    const auto& lines = read.reply.lines;
    FUZZ_CHECK(lines.size() <= ReplyReader::kMaxReplyLines);
    if (lines.size() == ReplyReader::kMaxReplyLines) whole = false;
    for (const std::string& line : lines) {
      FUZZ_CHECK(!line.empty() && line.size() <= ReplyReader::kMaxLineBytes);
      // A line break only ever ends a line.
      const size_t lf = line.find('\n');
      FUZZ_CHECK(lf == std::string::npos || lf == line.size() - 1);
      FUZZ_CHECK(line.find("\r\n") == std::string::npos || line.ends_with("\r\n"));
      if (line.size() == ReplyReader::kMaxLineBytes) whole = false;
    }
    const std::string& first = lines.front();
    FUZZ_CHECK(read.reply.code >= 0 && read.reply.code < 1000000000);
    if (StartsWithThreeDigitCode(first)) {
      FUZZ_CHECK(read.reply.code == (first[0] - '0') * 100 + (first[1] - '0') * 10 + (first[2] - '0'));
    }
    const bool multiLine = first.size() >= 4 && first[3] == '-';
    if (!multiLine) FUZZ_CHECK(lines.size() == 1);
    if (multiLine && read.status == ReplyReader::Status::Line && lines.size() > 1) {
      // A complete multi-line reply ends at a line of its own code and a blank.
      const std::string& last = lines.back();
      FUZZ_CHECK(last.size() >= 4 && last[3] == ' ' &&
                 tallow::LeadingReplyCode(last) == read.reply.code);
    }
  }
  return whole;
}

std::string Joined(const std::vector<Read>& reads) {
  std::string bytes;
  for (const Read& read : reads)
    for (const std::string& line : read.reply.lines) bytes += line;
  return bytes;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size < 1) return 0;
  const size_t count = std::min<size_t>(1 + data[0] % 8, size - 1);
  const std::vector<uint8_t> sizes(data + 1, data + 1 + count);
  const std::string_view stream(reinterpret_cast<const char*>(data) + 1 + count,
                                size - 1 - count);

  ChunkedSource oneArrival(stream, {}, false);
  const std::vector<Read> whole = ReadAll(oneArrival);
  const bool uncut = CheckReplies(whole);
  if (uncut) FUZZ_CHECK(Joined(whole) == stream);

  ChunkedSource manyArrivals(stream, sizes, false);
  FUZZ_CHECK(ReadAll(manyArrivals) == whole);

  ChunkedSource withTimeOuts(stream, sizes, true);
  const std::vector<Read> interrupted = ReadAll(withTimeOuts);
  if (CheckReplies(interrupted) && uncut) FUZZ_CHECK(Joined(interrupted) == stream);
  return 0;
}
