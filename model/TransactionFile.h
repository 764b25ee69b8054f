#pragma once
// A transaction file (".ftx", chosen by the user) or the job file of a paste
// ("ftp270e.tmp" in the data folder): a header followed by job records. Records
// are appended while a job is built and their size and status are rewritten in
// place while it runs, so the file is both the plan of a job and its result.
#include <cstdint>
#include <fstream>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "model/TransactionFileCodec.h"
#include "model/TransactionRecord.h"

namespace tallow {

inline constexpr std::string_view kJobFileName = "ftp270e.tmp";

class TransactionFile {
 public:
  TransactionFile() = default;
  TransactionFile(const TransactionFile&) = delete;
  TransactionFile& operator=(const TransactionFile&) = delete;

  // Opens a transaction file, named by its device path (as file dialogs, the
  // document and the command line give it), for reading and writing. A path
  // that begins with a double quote loses it and is cut at its last remaining
  // double quote. With `create` the file is created empty (an existing one is
  // truncated); without, it is opened and created empty when missing. New
  // files are private to the user (they hold a password). On failure "Error
  // opening transaction file" is shown unless `quiet`, and the object stays
  // closed. On success the records appended by an interrupted run are cut off
  // (truncateAppended) and the position is the start of the file.
  bool open(std::string_view devicePath, bool create, bool quiet);
  // Opens the job file in the data folder the same way.
  bool openJobFile(bool create, bool quiet);
  // POSIX path of the job file.
  static std::string jobFilePath();
  // The path `open` takes from a command line: without a leading double
  // quote, cut at the last remaining one.
  static std::string unquotedPath(std::string_view path);
  // Closing twice is harmless.
  void close();
  bool isOpen() const { return stream_.is_open(); }
  // The open file's name (for display) and its path as it was named (the job
  // file's is its POSIX path); empty when closed.
  std::string fileName() const;
  const std::string& filePath() const { return path_; }

  // Writes the 813-byte header at the current position.
  bool writeHeader(const TransactionHeader& header);
  // Reads the header at the current position; false when the file does not
  // begin with "BRNDL TX" or ends early.
  std::optional<TransactionHeader> readHeader();
  // Goes to the start and reads past the header; false when it is not one.
  bool rewind();
  bool seekEnd();
  uint64_t position() const { return position_; }
  bool seek(uint64_t position);

  // Writes a record at the current position (status 0; the size is stored
  // saturated at 0xFFFFFFFF).
  bool writeRecord(RecordKind kind, std::string_view firstPath, std::string_view secondPath,
                   uint64_t size, RecordFlags flags);
  // The next record; nothing at the end of the file, when it ends inside the
  // record, or when the record is damaged (txformat::ShapeOf), and the
  // position then stays where that record would begin.
  std::optional<JobRecord> readRecord();
  // Rewrite the status or the size of the record just read or written (the
  // position must still be its end, where it stays). False when no record was
  // just read or written, so a stray call never overwrites other bytes.
  bool setStatus(RecordStatus status);
  bool setSize(uint64_t size);

  // Cuts the file at the first record that ends the stored records, which
  // removes what an interrupted transaction run appended. Only a record that
  // is wholly an end marker counts, and only when every record before it
  // reads soundly: a damaged record ends the search and nothing is cut. Does
  // nothing when there is none or when the file is not a transaction file.
  // False only when cutting failed.
  bool truncateAppended();

  // Every record from the first to the last one that reads completely.
  std::vector<JobRecord> readAllRecords();

  // Queries of the job engine; each rewinds and reads all records.
  // A local copy (0x11), not a scheme, whose destination was not skipped.
  bool anyPendingLocalCopy();
  // An upload or download, not a scheme, whose destination was not skipped.
  bool anyPendingTransfer();
  // Whether the job file holds a broken or failed record (opened quietly).
  static bool jobFileHasErrors();

 private:
  bool openNative(std::string shownPath, std::string nativePath, bool create, bool quiet);
  bool openStream(bool create);
  bool readBytes(uint64_t count, std::string& out);
  std::optional<uint32_t> readU32();
  std::optional<JobRecord> readRecord(txformat::RecordShape& shape);
  // A text field; `count` (when given) gets its stored byte count.
  std::optional<std::string> readText(txformat::TextField field, uint32_t* count = nullptr);
  bool writeBytes(uint64_t at, std::string_view bytes);
  bool placeStream(uint64_t at, bool forWriting);
  bool rewriteRecordField(uint64_t fromRecordEnd, uint32_t value);
  bool cutAt(uint64_t length);
  template <typename Predicate>
  bool anyRecord(Predicate matches);

  std::fstream stream_;
  std::string path_;        // as the caller named it
  std::string nativePath_;  // what is opened
  uint64_t position_ = 0;   // where the next read or write happens
  uint64_t size_ = 0;       // the file's length, kept up to date by every write
  // Where the stream itself stands, so that reads in a row need no seek.
  std::optional<uint64_t> streamAt_;
  bool streamWriting_ = false;
  // The position is the end of the record just read or written, whose status
  // and size may be rewritten.
  bool atRecordEnd_ = false;
};

}  // namespace tallow
