#include "model/TransactionFile.h"

#include <algorithm>
#include <filesystem>

#include "app/StringTable.h"
#include "fw/Backend.h"
#include "platform/DataFolder.h"
#include "platform/DevicePath.h"

namespace tallow {
namespace fs = std::filesystem;
using txformat::RecordShape;
using txformat::TextField;

namespace {

// The command line may hand over a quoted path, followed by anything.
std::string UnquotedPath(std::string_view path) {
  if (path.empty() || path.front() != '"') return std::string(path);
  path.remove_prefix(1);
  // Without a closing quote the rest is the path; it is never thrown away.
  const size_t closing = path.rfind('"');
  if (closing != std::string_view::npos) path = path.substr(0, closing);
  return std::string(path);
}

bool IsPending(const JobRecord& record) {
  return !record.has(kScheme) && record.status != RecordStatus::Skipped;
}

}  // namespace

std::string TransactionFile::unquotedPath(std::string_view path) { return UnquotedPath(path); }

bool TransactionFile::open(std::string_view devicePath, bool create, bool quiet) {
  std::string path = UnquotedPath(devicePath);
  std::string native = platform::ToNativePath(path);
  return openNative(std::move(path), std::move(native), create, quiet);
}

bool TransactionFile::openJobFile(bool create, bool quiet) {
  return openNative(jobFilePath(), jobFilePath(), create, quiet);
}

std::string TransactionFile::jobFilePath() {
  return platform::DataFolder() + "/" + std::string(kJobFileName);
}

bool TransactionFile::openNative(std::string shownPath, std::string nativePath, bool create,
                                 bool quiet) {
  close();
  path_ = std::move(shownPath);
  nativePath_ = std::move(nativePath);
  // A file whose appended records cannot be cut would run them again.
  if (!openStream(create) || !truncateAppended()) {
    close();
    if (!quiet) {
      fw::ShowMessage(LoadResString(IDS_ERROR_OPENING_TRANSACTION_FILE), LoadResString(IDS_TALLOW),
                      fw::Icon::None);
    }
    return false;
  }
  position_ = 0;
  atRecordEnd_ = false;
  return true;
}

bool TransactionFile::openStream(bool create) {
  std::error_code ec;
  const fs::file_status status = fs::status(nativePath_, ec);
  if (create || !fs::exists(status)) {
    if (!platform::CreatePrivateFile(nativePath_)) return false;
  } else if (!fs::is_regular_file(status)) {
    return false;  // a folder, or a pipe that would block the program
  }
  stream_.open(nativePath_, std::ios::in | std::ios::out | std::ios::binary);
  if (!stream_.is_open()) return false;
  size_ = fs::file_size(nativePath_, ec);
  return !ec;
}

void TransactionFile::close() {
  if (stream_.is_open()) stream_.close();
  stream_.clear();
  path_.clear();
  nativePath_.clear();
  position_ = size_ = 0;
  streamAt_.reset();
  atRecordEnd_ = false;
}

std::string TransactionFile::fileName() const {
  const size_t slash = path_.find_last_of("\\/");
  return slash == std::string::npos ? path_ : path_.substr(slash + 1);
}

bool TransactionFile::writeHeader(const TransactionHeader& header) {
  atRecordEnd_ = false;
  const std::string bytes = txformat::EncodeHeader(header);
  if (!writeBytes(position_, bytes)) return false;
  position_ += bytes.size();
  return true;
}

std::optional<TransactionHeader> TransactionFile::readHeader() {
  atRecordEnd_ = false;
  const uint64_t start = position_;
  // Every field has the byte count we always write: a header read out of step
  // would hand shifted bytes over as the account and make every record after
  // it read out of step too.
  const auto field = [this](TextField kind, uint32_t expectedCount) -> std::optional<std::string> {
    uint32_t count = 0;
    auto text = readText(kind, &count);
    if (!text || count != expectedCount) return std::nullopt;
    return text;
  };
  const auto signature = field(TextField::Plain, txformat::kSignatureBytes);
  if (signature && *signature == txformat::kSignature) {
    auto server = field(TextField::Fixed, txformat::kFixedBytes);
    auto user = server ? field(TextField::FixedScrambled, txformat::kFixedBytes) : std::nullopt;
    auto password = user ? field(TextField::FixedScrambled, txformat::kFixedBytes) : std::nullopt;
    std::string rest;  // flags u8, then 3 x u32 reserved
    if (password && readBytes(13, rest)) {
      return TransactionHeader{std::move(*server), std::move(*user), std::move(*password),
                               static_cast<TransactionFlags>(rest[0])};
    }
  }
  position_ = start;
  return std::nullopt;
}

bool TransactionFile::rewind() {
  position_ = 0;
  return isOpen() && readHeader().has_value();
}

bool TransactionFile::seekEnd() { return seek(size_); }

bool TransactionFile::seek(uint64_t position) {
  atRecordEnd_ = false;
  if (!isOpen() || position > size_) return false;
  position_ = position;
  return true;
}

bool TransactionFile::writeRecord(RecordKind kind, std::string_view firstPath,
                                  std::string_view secondPath, uint64_t size, RecordFlags flags) {
  atRecordEnd_ = false;
  const std::string bytes = txformat::EncodeRecord(kind, firstPath, secondPath, size, flags);
  if (!writeBytes(position_, bytes)) return false;
  position_ += bytes.size();
  atRecordEnd_ = true;
  return true;
}

std::optional<JobRecord> TransactionFile::readRecord() {
  RecordShape shape;
  return readRecord(shape);
}

std::optional<JobRecord> TransactionFile::readRecord(RecordShape& shape) {
  atRecordEnd_ = false;
  const uint64_t start = position_;
  uint32_t firstCount = 0;
  uint32_t secondCount = 0;
  auto first = readText(TextField::Plain, &firstCount);
  auto second = first ? readText(TextField::Plain, &secondCount) : std::nullopt;
  std::string tailBytes;
  if (second && readBytes(txformat::kRecordTailSize, tailBytes)) {
    const txformat::RecordTail tail = txformat::DecodeRecordTail(tailBytes.data());
    shape = txformat::ShapeOf(firstCount, secondCount, tail);
    if (shape != RecordShape::Damaged) {
      atRecordEnd_ = true;
      return JobRecord{static_cast<RecordKind>(tail.kind), std::move(*first), std::move(*second),
                       tail.size, static_cast<RecordStatus>(tail.status), tail.flags};
    }
  }
  shape = RecordShape::Damaged;
  position_ = start;
  return std::nullopt;
}

bool TransactionFile::setStatus(RecordStatus status) {
  return rewriteRecordField(txformat::kStatusFromRecordEnd, static_cast<uint32_t>(status));
}

bool TransactionFile::setSize(uint64_t size) {
  return rewriteRecordField(txformat::kSizeFromRecordEnd, txformat::SaturatedSize(size));
}

bool TransactionFile::rewriteRecordField(uint64_t fromRecordEnd, uint32_t value) {
  if (!atRecordEnd_) return false;
  std::string bytes;
  txformat::AppendU32(bytes, value);
  return writeBytes(position_ - fromRecordEnd, bytes);
}

bool TransactionFile::truncateAppended() {
  if (!rewind()) return true;  // no header: not ours to cut
  // Reading ends at the end of the file or at the first damaged record; only
  // a record that is wholly an end marker, reached through sound records, is
  // cut. A damaged count must never make us cut at bytes read out of step.
  for (;;) {
    const uint64_t start = position_;
    RecordShape shape;
    if (!readRecord(shape)) return true;
    if (shape == RecordShape::EndMarker) return cutAt(start);
  }
}

std::vector<JobRecord> TransactionFile::readAllRecords() {
  std::vector<JobRecord> records;
  if (!rewind()) return records;
  while (auto record = readRecord()) records.push_back(std::move(*record));
  return records;
}

template <typename Predicate>
bool TransactionFile::anyRecord(Predicate matches) {
  if (!rewind()) return false;
  while (const auto record = readRecord()) {
    if (matches(*record)) return true;
  }
  return false;
}

bool TransactionFile::anyPendingLocalCopy() {
  return anyRecord(
      [](const JobRecord& r) { return r.kind == RecordKind::LocalCopy && IsPending(r); });
}

bool TransactionFile::anyPendingTransfer() {
  return anyRecord([](const JobRecord& r) {
    return (r.kind == RecordKind::Upload || r.kind == RecordKind::Download) && IsPending(r);
  });
}

bool TransactionFile::jobFileHasErrors() {
  TransactionFile file;
  if (!file.openJobFile(/*create=*/false, /*quiet=*/true)) return false;
  return file.anyRecord([](const JobRecord& r) {
    return r.status == RecordStatus::Broken || r.status == RecordStatus::Failed;
  });
}

// --- byte access -------------------------------------------------------------

std::optional<std::string> TransactionFile::readText(TextField field, uint32_t* count) {
  const auto byteCount = readU32();
  if (count && byteCount) *count = *byteCount;
  std::string unitBytes;
  // Whole units only: an odd last byte is left unread.
  if (!byteCount || !readBytes(*byteCount & ~uint64_t{1}, unitBytes)) return std::nullopt;
  return txformat::DecodeText(unitBytes, field);
}

std::optional<uint32_t> TransactionFile::readU32() {
  std::string bytes;
  if (!readBytes(4, bytes)) return std::nullopt;
  return txformat::ReadU32(bytes.data());
}

bool TransactionFile::readBytes(uint64_t count, std::string& out) {
  // Checked against the file's length first, so a damaged count can neither
  // read past the end nor ask for more memory than the file holds.
  if (!isOpen() || position_ > size_ || count > size_ - position_) return false;
  if (!placeStream(position_, /*forWriting=*/false)) return false;
  out.resize(count);
  stream_.read(out.data(), static_cast<std::streamsize>(count));
  if (static_cast<uint64_t>(stream_.gcount()) != count) {
    stream_.clear();
    streamAt_.reset();
    return false;
  }
  position_ += count;
  streamAt_ = position_;
  return true;
}

bool TransactionFile::writeBytes(uint64_t at, std::string_view bytes) {
  if (!isOpen() || !placeStream(at, /*forWriting=*/true)) return false;
  // Flushed at once: a record's status must be on disk if the program dies
  // during the transfer, so that recovery finds it broken.
  stream_.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
  stream_.flush();
  if (!stream_) {
    stream_.clear();
    streamAt_.reset();
    return false;
  }
  streamAt_ = at + bytes.size();
  size_ = std::max(size_, *streamAt_);
  return true;
}

bool TransactionFile::placeStream(uint64_t at, bool forWriting) {
  // Reads in a row continue where the stream stands; any change of place or
  // of direction seeks, as a file stream requires between reads and writes.
  if (streamAt_ == at && streamWriting_ == forWriting) return true;
  stream_.clear();
  stream_.seekg(static_cast<std::streamoff>(at));
  if (!stream_) {
    stream_.clear();
    streamAt_.reset();
    return false;
  }
  streamAt_ = at;
  streamWriting_ = forWriting;
  return true;
}

bool TransactionFile::cutAt(uint64_t length) {
  stream_.flush();
  std::error_code ec;
  fs::resize_file(nativePath_, length, ec);
  if (ec) return false;
  size_ = length;
  position_ = std::min(position_, length);
  streamAt_.reset();  // the stream's buffer may hold bytes that are gone now
  return true;
}

}  // namespace tallow
