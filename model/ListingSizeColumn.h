#pragma once
// Learning where a server puts the size in listing lines that are not in the
// standard Unix long format (those give their size by its field). While the
// column is unknown, each file's true size comes from the server's SIZE
// answer and the line is searched for that number. A learning line whose
// number starts (or ends) at the same column as on the learning line before
// it counts as a repeat; at three repeats of the start or the end column the
// column is known, and sizes are read from the lines alone, each line checked.
// Columns move with the widths of a listing's owners and sizes, so the column
// is learned anew for every listing.
#include <cstdint>
#include <string>
#include <string_view>

#include "model/ListingScan.h"

namespace tallow {

// The SIZE query, answered by the FTP session.
class RemoteSizeSource {
 public:
  virtual ~RemoteSizeSource() = default;
  // The size in bytes of the remote file at `remotePath` (absolute, "/"
  // separators), or -1 when the query fails or its answer holds no number.
  virtual int64_t QueryRemoteSize(const std::string& remotePath) = 0;
};

// A remote path as the SIZE query takes it: "\" turned into "/", and a
// leading "/" added when missing.
std::string SizeQueryPath(std::string_view remotePath);

struct SizeColumnState {
  bool sizeColumnKnown = false;
  bool sizeByStart = false;      // known: true = sizes start at a fixed column, false = end at one
  Column sizeStartColumn = 0;    // the blank before the size on the last learning line
  Column sizeEndColumn = 0;      // the last digit of the size on the last learning line
  int32_t sizeStartRepeats = 0;  // learning lines whose start column equalled the one before
  int32_t sizeEndRepeats = 0;    // the same for the end column
};

class SizeColumnLearner {
 public:
  static constexpr int32_t kRepeatsToLearn = 3;
  // Sizes below this are too short a number to be found reliably in a line.
  static constexpr int64_t kSmallestTeachingSize = 10;

  bool known() const { return state_.sizeColumnKnown; }
  const SizeColumnState& state() const { return state_; }

  // A server that refuses this many SIZE queries of a listing before it
  // answers one is asked no more in that listing (it has no SIZE command).
  static constexpr int32_t kRefusalsToGiveUp = 3;

  // Forgets the column and the server's answers (at every new listing).
  void Reset() { *this = SizeColumnLearner(); }

  // Whether a SIZE query is worth sending; NoteAnswer records its answer.
  bool ServerAnswersSize() const { return answered_ > 0 || refused_ < kRefusalsToGiveUp; }
  void NoteAnswer(int64_t size) { ++(size < 0 ? refused_ : answered_); }

  // Learns from a line whose file has `trueSize` bytes; the date and time
  // occupy [dateStart, dateEnd) and a number there is never taken for the size.
  void Learn(std::string_view line, int64_t trueSize, Column dateStart, Column dateEnd);

  // Once known: the size read at the learned column of a line whose date
  // occupies [dateStart, dateEnd); -1 unless a number stands there as a field
  // of its own (blanks on both sides) outside the date.
  int64_t ReadSize(std::string_view line, Column dateStart, Column dateEnd) const;

 private:
  SizeColumnState state_;
  int32_t answered_ = 0;  // SIZE queries of this listing answered with a size
  int32_t refused_ = 0;   // and refused
};

}  // namespace tallow
