#pragma once
// One whole server reply: its three-digit code and every line of it (a
// multi-line reply has several). Callers decide on the code; the last line is
// what the user is shown.
#include <string>
#include <vector>

namespace tallow {

struct FtpReply {
  // The number the first line starts with (0 when it starts with none).
  int code = 0;
  // The lines as received, CR LF kept; at least one in a reply that was read.
  std::vector<std::string> lines;

  // 1 preliminary, 2 completion, 3 intermediate, 4 and 5 negative.
  int Class() const { return code / 100; }
  bool Is(int wanted) const { return code == wanted; }
  const std::string& LastLine() const {
    static const std::string kNone;
    return lines.empty() ? kNone : lines.back();
  }
};

// The decimal number a reply line starts with (0 when none). Digits past the
// ninth are ignored, so a hostile line cannot overflow it.
int LeadingReplyCode(const std::string& line);

}  // namespace tallow
