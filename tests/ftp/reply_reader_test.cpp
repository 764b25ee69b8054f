// The line layer on its own: bytes arrive in scripted pieces, lines come out.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <deque>
#include <random>
#include <string>
#include <vector>

#include "ftp/ReplyReader.h"

namespace tallow {
namespace {

// Hands out one scripted arrival per Read (cut to the reader's capacity),
// then the end it was given.
class ScriptedSource : public ByteSource {
 public:
  // The arrivals are copied into a deque so Read can consume them from the front. end is returned
  // once they run out, and it defaults to Closed.
  explicit ScriptedSource(std::vector<std::string> arrivals,
                          ReadResult::Status end = ReadResult::Status::Closed)
      : arrivals_(arrivals.begin(), arrivals.end()), end_(end) {}

  // An arrival larger than capacity is handed out in pieces. For example, 10 bytes with a capacity
  // of 4 come out as 4, 4 and 2 bytes over three reads.
  ReadResult Read(char* buffer, size_t capacity) override {
    while (!arrivals_.empty() && arrivals_.front().empty()) arrivals_.pop_front();
    // Once the arrivals are used up, every later read returns the same end status.
    if (arrivals_.empty()) return {end_};
    std::string& next = arrivals_.front();
    size_t count = std::min(capacity, next.size());
    std::memcpy(buffer, next.data(), count);
    next.erase(0, count);
    return {ReadResult::Status::Data, count};
  }

 private:
  std::deque<std::string> arrivals_;
  ReadResult::Status end_;
};

// Every line the reader gives, then a marker for how it ended.
std::vector<std::string> ReadAll(ByteSource& source) {
  ReplyReader reader(source);
  std::vector<std::string> lines;
  std::string line;
  for (;;) {
    ReplyReader::Status status = reader.ReadLine(line);
    // NoReply ends the list with no marker; Failed adds "<failed>" so a failure can be told apart
    // from a clean end.
    if (status == ReplyReader::Status::NoReply) return lines;
    if (status == ReplyReader::Status::Failed) {
      lines.push_back("<failed>");
      return lines;
    }
    lines.push_back(line);
  }
}

using Lines = std::vector<std::string>;

// Lines keep their terminators. A lone CR stays inside a line, and a bare LF ends one. An
// unterminated rest is still given as a line before a close or timeout, but a failure mid-line
// gives only the marker.
TEST(ReplyReaderTest, LinesEndAtLineFeedWhateverTheArrivals) {
  struct Case {
    const char* name;
    std::vector<std::string> arrivals;
    ReadResult::Status end;
    Lines expected;
  } cases[] = {
      {"one line", {"220 Ready\r\n"}, ReadResult::Status::Closed, {"220 Ready\r\n"}},
      {"split inside the text",
       {"220 Re", "ady\r\n"},
       ReadResult::Status::Closed,
       {"220 Ready\r\n"}},
      {"split between CR and LF",
       {"220 Ready\r", "\n331 Next\r\n"},
       ReadResult::Status::Closed,
       {"220 Ready\r\n", "331 Next\r\n"}},
      {"two lines in one arrival",
       {"220 a\r\n230 b\r\n"},
       ReadResult::Status::Closed,
       {"220 a\r\n", "230 b\r\n"}},
      {"bare line feed", {"220 bare\n"}, ReadResult::Status::Closed, {"220 bare\n"}},
      {"lone CR inside a line", {"220 a\rb\r\n"}, ReadResult::Status::Closed, {"220 a\rb\r\n"}},
      {"unterminated rest before a close",
       {"220 no end"},
       ReadResult::Status::Closed,
       {"220 no end"}},
      {"unterminated rest before the waits ran out",
       {"220 no", " end"},
       ReadResult::Status::TimedOut,
       {"220 no end"}},
      {"nothing at all", {}, ReadResult::Status::Closed, {}},
      {"stream failure mid-line", {"220 ha"}, ReadResult::Status::Failed, {"<failed>"}},
      {"any byte value",
       {std::string("2\0\xff\x80 x\r\n", 8)},
       ReadResult::Status::Closed,
       {std::string("2\0\xff\x80 x\r\n", 8)}},
  };
  for (const auto& c : cases) {
    ScriptedSource source(c.arrivals, c.end);
    EXPECT_EQ(ReadAll(source), c.expected) << c.name;
  }
}

TEST(ReplyReaderTest, EveryCutOfAMultiLineReplyGivesTheSameLines) {
  const std::string reply = "230-Welcome\r\n220 inner\r\n230 Logged in.\r\n200 Next\r\n";
  const Lines expected = {"230-Welcome\r\n", "220 inner\r\n", "230 Logged in.\r\n", "200 Next\r\n"};
  // Tries every split point from 1 to size - 1, then one byte per arrival; each must give the same
  // four lines.
  for (size_t cut = 1; cut < reply.size(); ++cut) {
    ScriptedSource source({reply.substr(0, cut), reply.substr(cut)});
    EXPECT_EQ(ReadAll(source), expected) << "cut at " << cut;
  }
  std::vector<std::string> bytes;
  for (char ch : reply) bytes.emplace_back(1, ch);
  ScriptedSource oneByteAtATime(bytes);
  EXPECT_EQ(ReadAll(oneByteAtATime), expected);
}

TEST(ReplyReaderTest, AnOverlongLineIsCutAndTheNextLineIsIntact) {
  std::string flood(100000, 'x');
  // The first line has 100004 bytes before its line feed.
  ScriptedSource source({"220 " + flood, flood + "\r\n", "331 Next\r\n"});
  Lines lines = ReadAll(source);
  ASSERT_EQ(lines.size(), 2u);
  // The line is cut to the limit. The rest of the overlong line, up to its LF, is dropped rather
  // than given as a further line, which is why only two lines come out.
  EXPECT_EQ(lines[0].size(), ReplyReader::kMaxLineBytes);
  EXPECT_EQ(lines[0].substr(0, 5), "220 x");
  EXPECT_EQ(lines[1], "331 Next\r\n");
}

TEST(ReplyReaderTest, RandomBytesInRandomPiecesNeverBreakTheReader) {
  // A fixed seed makes every round reproducible.
  std::mt19937 random(20240611);
  for (int round = 0; round < 50; ++round) {
    std::string noise(static_cast<size_t>(random() % 20000), '\0');
    for (char& ch : noise) {
      unsigned pick = random() % 10;
      // About one byte in ten is a LF and one in ten a CR, so there are many short lines, lone CRs
      // and split terminators.
      ch = pick == 0 ? '\n' : pick == 1 ? '\r' : static_cast<char>(random());
    }
    std::vector<std::string> arrivals;
    for (size_t at = 0; at < noise.size();) {
      // Arrivals of 1 to 6000 bytes, cutting lines at random points.
      size_t size = 1 + random() % 6000;
      arrivals.push_back(noise.substr(at, size));
      at += size;
    }
    ScriptedSource source(arrivals);
    Lines lines = ReadAll(source);
    size_t total = 0;
    for (size_t i = 0; i < lines.size(); ++i) {
      ASSERT_LE(lines[i].size(), ReplyReader::kMaxLineBytes);
      // Any line but the last that is shorter than the limit must end in LF; a line at the limit
      // may have been cut.
      if (i + 1 < lines.size() && lines[i].size() < ReplyReader::kMaxLineBytes) {
        ASSERT_EQ(lines[i].back(), '\n');
      }
      total += lines[i].size();
    }
    // Short lines come out whole: nothing is invented or lost.
    if (std::none_of(lines.begin(), lines.end(),
                     [](auto& l) { return l.size() == ReplyReader::kMaxLineBytes; })) {
      EXPECT_EQ(total, noise.size());
    }
  }
}

// A multi-line reply runs from "230-" to the line starting "230 "; the "220 inner" and " plain"
// lines inside it belong to it, and "200 Next" is left unread. A line without a code gives code 0,
// and a close inside a reply gives NoReply but keeps what was read.
TEST(ReplyReaderTest, WholeRepliesComeWithTheirCodeAndEveryLine) {
  struct Case {
    const char* name;
    std::vector<std::string> arrivals;
    ReplyReader::Status status;
    int code;
    Lines lines;
  } cases[] = {
      {"one line", {"200 Ok\r\n"}, ReplyReader::Status::Line, 200, {"200 Ok\r\n"}},
      {"multi-line, cut anywhere",
       {"230-Welcome\r\n22", "0 inner\r\n plain\r\n230", " Logged in.\r\n200 Next\r\n"},
       ReplyReader::Status::Line,
       230,
       {"230-Welcome\r\n", "220 inner\r\n", " plain\r\n", "230 Logged in.\r\n"}},
      {"a line without a code", {"hello\r\n"}, ReplyReader::Status::Line, 0, {"hello\r\n"}},
      {"closed inside a multi-line reply",
       {"220-First\r\n"},
       ReplyReader::Status::NoReply,
       220,
       {"220-First\r\n"}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    ScriptedSource source(c.arrivals);
    ReplyReader reader(source);
    FtpReply reply;
    EXPECT_EQ(reader.ReadReply(reply), c.status);
    EXPECT_EQ(reply.code, c.code);
    EXPECT_EQ(reply.lines, c.lines);
  }
}

TEST(ReplyReaderTest, AFloodOfContinuationLinesKeepsItsFirstLinesAndItsLast) {
  std::vector<std::string> arrivals = {"211-Features\r\n"};
  // 5000 continuation lines, far more than a reply keeps.
  for (int i = 0; i < 5000; ++i) arrivals.push_back(" line " + std::to_string(i) + "\r\n");
  arrivals.push_back("211 End\r\n");
  ScriptedSource source(arrivals);
  ReplyReader reader(source);
  FtpReply reply;
  ASSERT_EQ(reader.ReadReply(reply), ReplyReader::Status::Line);
  // The line count is capped at kMaxReplyLines. The first lines are kept in order and the closing
  // line is kept as the last, so LastLine still gives "211 End".
  EXPECT_EQ(reply.lines.size(), ReplyReader::kMaxReplyLines);
  EXPECT_EQ(reply.lines.front(), "211-Features\r\n");
  EXPECT_EQ(reply.lines[1], " line 0\r\n");
  EXPECT_EQ(reply.LastLine(), "211 End\r\n");
}

}  // namespace
}  // namespace tallow
