/*
 * Checks TransactionFile against the job file layout by building the expected bytes by hand and
 * comparing them with what the class writes, then reading them back. The tests drive the class in
 * a fixed order: open (with create/truncate and quiet arguments), then writeHeader or
 * readHeader/rewind, then writeRecord or readRecord. setStatus and setSize act only on the record
 * just written or read. Every test uses one device-form path that the sandbox maps to a native
 * file, so ReadFile and WriteFile can inspect and plant raw bytes. Later groups cover the cut made
 * on open, path quoting, file creation, error messages and the pending and error queries.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>

#include "fw/ScopedBackend.h"
#include "fw/headless/HeadlessBackend.h"
#include "model/TransactionFile.h"
#include "tests/support/TempFolder.h"

namespace tallow {
namespace {

using namespace std::literals;
using test::ReadFile;
using test::WriteFile;

// --- bytes written out by hand from the file layout -------------------------------

std::string U32(uint32_t v) {
  // Little-endian: each cast keeps only the low byte of the shifted value, so U32(256) gives the
  // bytes 00 01 00 00.
  return {static_cast<char>(v), static_cast<char>(v >> 8), static_cast<char>(v >> 16),
          static_cast<char>(v >> 24)};
}

// UTF-16LE units, each optionally exclusive-ored with the mask 0x15.
std::string Units(std::u16string_view units, char16_t mask = 0) {
  std::string out;
  for (char16_t u : units) {
    u ^= mask;
    out += static_cast<char>(u & 0xFF);
    out += static_cast<char>(u >> 8);
  }
  return out;
}

// Length-prefixed text whose prefix counts bytes, two per unit, so Plain(u"/a") is U32(4) plus
// four bytes, eight bytes in all.
std::string Plain(std::u16string_view text) { return U32(text.size() * 2) + Units(text); }

// A header text slot: a 256 byte-count prefix and 128 units, zero-padded after the text, 260 bytes
// in all; the mask touches only the text units, never the padding. Callers pass at most 128 units.
std::string Fixed(std::u16string_view text, char16_t mask = 0) {
  return U32(256) + Units(text, mask) + std::string((128 - text.size()) * 2, '\0');
}

// The 20-byte signature, U32(16) and eight units; every header starts with it, and the refusal
// cases vary exactly this part.
std::string Signature() { return Plain(u"BRNDL TX"); }
// count zero 32-bit words, so Reserved(3) is 12 bytes.
std::string Reserved(size_t count) { return std::string(count * 4, '\0'); }

class TransactionFileTest : public ::testing::Test {
 protected:
  // A file holding a header (server "s") and `records`, written through the class.
  void WriteJob(const std::vector<JobRecord>& records) {
    TransactionFile file;
    // Opening with the second argument true truncates, so each call replaces the previous job in
    // the same file.
    ASSERT_TRUE(file.open(path, true, false));
    ASSERT_TRUE(file.writeHeader({"s", "u", "p", 0}));
    for (const JobRecord& r : records) {
      ASSERT_TRUE(file.writeRecord(r.kind, r.firstPath, r.secondPath, r.size, r.flags));
      // setStatus right after writeRecord rewrites the record just written, so records can be
      // planted with any status.
      ASSERT_TRUE(file.setStatus(r.status));
    }
  }

  test::Sandbox sandbox;
  const std::string path = "\\job.ftx";  // device form, as the program names it
  // The native file behind path, used to read and plant raw bytes directly.
  const std::string native = sandbox.Device("job.ftx");
};

JobRecord Record(RecordKind kind, std::string first, std::string second, RecordFlags flags = 0,
                 RecordStatus status = RecordStatus::NotProcessed) {
  // The size is always 0, so a record built here takes 25 bytes plus two per path unit.
  return {kind, std::move(first), std::move(second), 0, status, flags};
}

// --- header -----------------------------------------------------------------------

TEST_F(TransactionFileTest, HeaderOfEmptyTextsIs813BytesAndReadsBackEmpty) {
  TransactionFile file;
  ASSERT_TRUE(file.open(path, true, false));
  ASSERT_TRUE(file.writeHeader({"", "", "", 0x00}));
  file.close();

  // 20 signature bytes + 3 × 260 slot bytes + 1 flag byte + 12 reserved bytes = 813, the header
  // size whatever the texts hold.
  const std::string expected =
      Signature() + Fixed(u"") + Fixed(u"") + Fixed(u"") + std::string(1, '\0') + Reserved(3);
  ASSERT_EQ(expected.size(), 813u);
  EXPECT_EQ(ReadFile(native), expected);

  // Reopening without create keeps the bytes and starts at position 0, where readHeader expects
  // the signature.
  ASSERT_TRUE(file.open(path, false, false));
  const auto header = file.readHeader();
  ASSERT_TRUE(header);
  EXPECT_EQ(header->server, "");
  EXPECT_EQ(header->user, "");
  EXPECT_EQ(header->password, "");
  EXPECT_EQ(header->flags, 0);
}

TEST_F(TransactionFileTest, HeaderScramblesUserAndPasswordButNotPaddingOrServer) {
  TransactionFile file;
  ASSERT_TRUE(file.open(path, true, false));
  // 0x80 is no flag of ours and must survive anyway.
  ASSERT_TRUE(file.writeHeader({"ftp.x", "ab", "\xC3\xA9", kRunSilently | 0x80}));
  // The server slot is written plain, the user and password slots are masked unit by unit, and the
  // flag byte keeps 0x80 beside kRunSilently, giving 0x82.
  file.close();
  // 'a' ^ 0x15 = 0x74, 'b' ^ 0x15 = 0x77, U+00E9 ^ 0x15 = U+00FC.
  EXPECT_EQ(ReadFile(native), Signature() + Fixed(u"ftp.x") + U32(256) + "\x74\0\x77\0"s +
                                  std::string(252, '\0') + U32(256) + "\xFC\0"s +
                                  std::string(254, '\0') + "\x82"s + Reserved(3));
}

TEST_F(TransactionFileTest, HeaderTextsRoundTrip) {
  // 200 units overflow the 128-unit server slot.
  const std::string longServer(200, 'x');
  const std::string clef = "\xF0\x9D\x84\x9E";  // U+1D11E, two units
  struct Case {
    const char* what;
    TransactionHeader written;
    TransactionHeader expected;
  } cases[] = {
      {"server cut to 128", {longServer, "u", "p", 0}, {std::string(128, 'x'), "u", "p", 0}},
      {"password above U+00FF",
       {"s", "user", "p\xC3\xA4\xE2\x82\xAC\xE6\xBC\xA2" + clef, 0x1F},
       {"s", "user", "p\xC3\xA4\xE2\x82\xAC\xE6\xBC\xA2" + clef, 0x1F}},
      {"ask marker",
       {"s", "anonymous", std::string(kAskPasswordMarker), 0},
       {"s", "anonymous", std::string(kAskPasswordMarker), 0}},
      {"bytes that are not UTF-8",
       {"s\xFF\xFE", "u\x80", "p\xC0", 0},
       {"s\xFF\xFE", "u\x80", "p\xC0", 0}},
      {"pair never split at the cut",
       {std::string(127, 'a') + clef, "u", "p", 0},
       {std::string(127, 'a'), "u", "p", 0}},
  };
  // Each case reads through the handle that wrote it, and seek(0) returns to the signature first.
  // In the last case 127 units plus a two-unit pair make 129; a cut at 128 would split the pair,
  // so the whole pair is dropped and 127 units remain.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    TransactionFile file;
    ASSERT_TRUE(file.open(path, true, false));
    ASSERT_TRUE(file.writeHeader(c.written));
    // The header stays 813 bytes however long the texts are, because every slot has a fixed size.
    EXPECT_EQ(std::filesystem::file_size(native), 813u);
    ASSERT_TRUE(file.seek(0));
    const auto header = file.readHeader();
    ASSERT_TRUE(header);
    EXPECT_EQ(header->server, c.expected.server);
    EXPECT_EQ(header->user, c.expected.user);
    EXPECT_EQ(header->password, c.expected.password);
    EXPECT_EQ(header->flags, c.expected.flags);
  }
}

TEST_F(TransactionFileTest, FileThatDoesNotBeginWithTheSignatureIsRefused) {
  // Valid slots and 13 trailing bytes, the flag byte and 12 reserved, so the cases differ only in
  // the signature.
  const std::string rest = Fixed(u"s") + Fixed(u"u") + Fixed(u"p") + std::string(13, '\0');
  struct Case {
    const char* what;
    std::string bytes;
  } cases[] = {
      {"empty", ""},
      {"other text", Plain(u"BRNDL TY") + rest},
      {"lower case", Plain(u"brndl tx") + rest},
      {"shorter", Plain(u"BRNDL T") + rest},
      {"8-bit signature", U32(8) + "BRNDL TX" + rest},
      {"ends inside the signature", U32(16) + Units(u"BRNDL")},
      {"count beyond the file", U32(0xFFFFFFFF) + Units(u"BRNDL TX") + rest},
      {"records without a header", Plain(u"a") + Plain(u"b") + "\x00"s + Reserved(4) + Plain(u"") +
                                       Plain(u"") + "\x50"s + U32(0) + U32(0xFF) + U32(0) + U32(0) +
                                       Plain(u"c") + Plain(u"d") + "\x00"s + Reserved(4)},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    WriteFile(native, c.bytes);
    TransactionFile file;
    // The third argument true opens quietly; the file exists, so open succeeds and the refusal
    // shows in readHeader, rewind and readAllRecords instead.
    ASSERT_TRUE(file.open(path, false, true));
    EXPECT_FALSE(file.readHeader());
    // rewind checks the signature too, so it fails here instead of skipping the header.
    EXPECT_FALSE(file.rewind());
    EXPECT_TRUE(file.readAllRecords().empty());
    EXPECT_EQ(ReadFile(native), c.bytes);  // opening never changes a foreign file
  }
}

TEST_F(TransactionFileTest, FileOfAnEarlierRunReadsBack) {
  // Assembled from the layout: a zero unit inside a text is dropped, reserved
  // fields are ignored, a kind Tallow never writes still reads.
  const std::string bytes = Signature() + U32(256) + Units(u"ftp.\0x"sv) + std::string(244, '\0') +
                            Fixed(u"anonymous", 0x15) + Fixed(u"|{<(ktp^oax)>}|", 0x15) + "\x15" +
                            U32(7) + U32(8) + U32(9) + Plain(u"/pub/a.txt") +
                            Plain(u"\\My Documents\\a.txt") + "\x43" + U32(0xDEADBEEF) + U32(0x12) +
                            U32(1234) + U32(3) + Plain(u"/x") + Plain(u"/y") + "\x00"s + U32(0) +
                            U32(0x22) + U32(0) + U32(0);
  // The header flag byte is 0x15 and the user and password slots are masked. In the first record
  // the flag byte 0x43 and the kind word 0x12 read as kScheme | kRemoveSource | kOnlyIfNewer and
  // Upload; the reserved word 0xDEADBEEF is ignored, then come size 1234 and status 3.
  WriteFile(native, bytes);
  TransactionFile file;
  ASSERT_TRUE(file.open(path, false, false));
  const auto header = file.readHeader();
  ASSERT_TRUE(header);
  EXPECT_EQ(header->server, "ftp.x");
  EXPECT_EQ(header->user, "anonymous");
  EXPECT_EQ(header->password, kAskPasswordMarker);
  EXPECT_EQ(header->flags, kSkipConfirmation | kGenerateReport | kAlwaysOverwriteExisting);

  const auto upload = file.readRecord();
  ASSERT_TRUE(upload);
  EXPECT_EQ(upload->kind, RecordKind::Upload);
  EXPECT_EQ(upload->firstPath, "/pub/a.txt");
  EXPECT_EQ(upload->secondPath, "\\My Documents\\a.txt");
  EXPECT_EQ(upload->flags, kScheme | kRemoveSource | kOnlyIfNewer);
  EXPECT_EQ(upload->size, 1234u);
  EXPECT_EQ(upload->status, RecordStatus::DoneSourceKept);
  const auto ftpToFtp = file.readRecord();
  ASSERT_TRUE(ftpToFtp);
  EXPECT_EQ(ftpToFtp->kind, RecordKind::FtpToFtp);
  // The second record is the last one, so a third read fails at the end of the file.
  EXPECT_FALSE(file.readRecord());
}

// --- records ----------------------------------------------------------------------

TEST_F(TransactionFileTest, RecordsAreWrittenByteExact) {
  struct Case {
    const char* what;
    JobRecord record;
    std::string expected;
  } cases[] = {
      {"download",
       {RecordKind::Download, "/a", "b", 5, RecordStatus::NotProcessed,
        kRemoveSource | kOnlyIfNewer},
       Plain(u"/a") + Plain(u"b") + "\x03" + U32(0) + U32(0x21) + U32(5) + U32(0)},
      {"empty paths",
       {RecordKind::EndMarker, "", "", 0, RecordStatus::NotProcessed, kEndMarkerFlags},
       U32(0) + U32(0) + "\x50" + U32(0) + U32(0xFF) + U32(0) + U32(0)},
      {"size over 4 GiB saturates",
       {RecordKind::Upload, "/\xC3\xA9", "c", 5ull << 30, RecordStatus::NotProcessed, 0},
       Plain(u"/\u00E9") + Plain(u"c") + "\x00"s + U32(0) + U32(0x12) + U32(0xFFFFFFFF) + U32(0)},
  };
  // Record layout after the header: first path, second path, one flag byte, four reserved bytes,
  // then kind, size and status as 32-bit words. The download case has flag byte 0x03 and kind word
  // 0x21.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    TransactionFile file;
    ASSERT_TRUE(file.open(path, true, false));
    ASSERT_TRUE(file.writeHeader({}));
    const JobRecord& r = c.record;
    ASSERT_TRUE(file.writeRecord(r.kind, r.firstPath, r.secondPath, r.size, r.flags));
    // substr(813) skips the header, leaving only the new record.
    EXPECT_EQ(ReadFile(native).substr(813), c.expected);

    // rewind lands just after the header, where readRecord finds the record.
    ASSERT_TRUE(file.rewind());
    const auto back = file.readRecord();
    ASSERT_TRUE(back);
    EXPECT_EQ(back->kind, r.kind);
    EXPECT_EQ(back->firstPath, r.firstPath);
    EXPECT_EQ(back->secondPath, r.secondPath);
    // 5 GiB does not fit in 32 bits, so it is stored and read back as 0xFFFFFFFF.
    EXPECT_EQ(back->size, std::min<uint64_t>(r.size, 0xFFFFFFFF));
    EXPECT_EQ(back->flags, r.flags);
    EXPECT_EQ(back->status, RecordStatus::NotProcessed);
  }
}

// Offsets of the bytes that differ between two equally long files.
std::vector<size_t> ChangedOffsets(const std::string& before, const std::string& after) {
  std::vector<size_t> changed;
  // Only the common prefix is compared; callers check the sizes separately.
  for (size_t i = 0; i < std::min(before.size(), after.size()); ++i) {
    if (before[i] != after[i]) changed.push_back(i);
  }
  return changed;
}

TEST_F(TransactionFileTest, StatusAndSizeRewriteOnlyTheRecordJustRead) {
  WriteJob({Record(RecordKind::Upload, "/one", "one"), Record(RecordKind::Upload, "/two", "two"),
            Record(RecordKind::Download, "/three", "three")});
  // Header, then "/one" + "one" (25 + 2 * 7 bytes), then "/two" + "two".
  const size_t secondEnd = 813 + 39 + 39;

  TransactionFile file;
  ASSERT_TRUE(file.open(path, false, false));
  ASSERT_TRUE(file.rewind());
  ASSERT_TRUE(file.readRecord());
  // After two reads the second record is the one just read, so setStatus and setSize target it.
  ASSERT_TRUE(file.readRecord());
  const std::string before = ReadFile(native);
  ASSERT_TRUE(file.setStatus(RecordStatus::Failed));
  std::string after = ReadFile(native);
  EXPECT_EQ(after.size(), before.size());
  // Status is the last word of a record: NotProcessed 0 becomes Failed 4, so only its low byte, at
  // secondEnd - 4, changes.
  EXPECT_THAT(ChangedOffsets(before, after), ::testing::ElementsAre(secondEnd - 4));
  EXPECT_EQ(after.substr(secondEnd - 4, 4), U32(4));

  // Size is the word before status; it was 0, so all four of its bytes change.
  ASSERT_TRUE(file.setSize(0x01020304));
  const std::string afterSize = ReadFile(native);
  EXPECT_THAT(ChangedOffsets(after, afterSize),
              ::testing::ElementsAre(secondEnd - 8, secondEnd - 7, secondEnd - 6, secondEnd - 5));

  // Rewriting did not move the position: the next read continues with the third record.
  const auto third = file.readRecord();
  ASSERT_TRUE(third);
  EXPECT_EQ(third->firstPath, "/three");
  EXPECT_EQ(third->status, RecordStatus::NotProcessed);

  ASSERT_TRUE(file.rewind());
  const auto first = file.readRecord();
  const auto second = file.readRecord();
  ASSERT_TRUE(first && second);
  EXPECT_EQ(first->status, RecordStatus::NotProcessed);
  EXPECT_EQ(second->status, RecordStatus::Failed);
  EXPECT_EQ(second->size, 0x01020304u);
}

TEST_F(TransactionFileTest, StatusIsNotWrittenWhenNoRecordWasJustRead) {
  WriteJob({Record(RecordKind::Upload, "/one", "one")});
  const std::string before = ReadFile(native);
  TransactionFile file;
  ASSERT_TRUE(file.open(path, false, false));
  EXPECT_FALSE(file.setStatus(RecordStatus::Done));  // at the start
  ASSERT_TRUE(file.rewind());
  EXPECT_FALSE(file.setStatus(RecordStatus::Done));  // after the header
  ASSERT_TRUE(file.readRecord());
  // The only record has been consumed, so this read finds none and leaves no record to rewrite.
  EXPECT_FALSE(file.readRecord());
  EXPECT_FALSE(file.setSize(7));  // after a read that found no record
  // None of the refused calls touched the file.
  EXPECT_EQ(ReadFile(native), before);
}

TEST_F(TransactionFileTest, AppendingAtTheEndAndReturningContinuesTheWalk) {
  // The pattern of a transaction run: read a scheme, append its expansion at
  // the end, come back and read on.
  WriteJob({Record(RecordKind::Download, "/pub", "\\dst", kScheme),
            Record(RecordKind::Download, "pub", "", kSchemeNameFlags)});
  TransactionFile file;
  ASSERT_TRUE(file.open(path, false, false));
  ASSERT_TRUE(file.rewind());
  ASSERT_TRUE(file.readRecord());
  // The position just after the scheme record, so the walk can resume at the name record after
  // appending.
  const uint64_t resume = file.position();
  ASSERT_TRUE(file.seekEnd());
  // Appended after the last record, so the walk reaches it in file order after the name record.
  ASSERT_TRUE(file.writeRecord(RecordKind::Download, "/pub/f", "\\dst\\pub\\f", 0, 0));
  ASSERT_TRUE(file.seek(resume));
  const auto name = file.readRecord();
  ASSERT_TRUE(name);
  EXPECT_EQ(name->flags, kSchemeNameFlags);
  const auto expanded = file.readRecord();
  ASSERT_TRUE(expanded);
  EXPECT_EQ(expanded->secondPath, "\\dst\\pub\\f");
  EXPECT_FALSE(file.readRecord());
}

// --- opening ----------------------------------------------------------------------

TEST_F(TransactionFileTest, OpeningCutsTheFileBeforeItsEndMarker) {
  const JobRecord stored = Record(RecordKind::Upload, "\\a", "/a", kScheme);
  const JobRecord marker = Record(RecordKind::EndMarker, "", "", kEndMarkerFlags);
  const JobRecord expanded = Record(RecordKind::Upload, "/a/f", "\\a\\f");
  struct Case {
    const char* what;
    std::vector<JobRecord> records;
    size_t kept;
  } cases[] = {
      {"interrupted run", {stored, stored, marker, expanded, expanded}, 2},
      {"marker first", {marker, expanded}, 0},
      {"no marker", {stored, expanded}, 2},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // Write only the records that must survive, to capture the expected bytes, then write the full
    // list over them.
    WriteJob(std::vector<JobRecord>(c.records.begin(), c.records.begin() + c.kept));
    const std::string storedBytes = ReadFile(native);
    WriteJob(c.records);

    TransactionFile file;
    // Opening without create cuts the file at the end marker, dropping the marker and everything
    // after it; with no marker the file stays whole.
    ASSERT_TRUE(file.open(path, false, false));
    // After the cut the position is back at 0.
    EXPECT_EQ(file.position(), 0u);
    EXPECT_EQ(ReadFile(native), storedBytes);
    EXPECT_EQ(file.readAllRecords().size(), c.kept);
  }
}

TEST_F(TransactionFileTest, OpeningNeverCutsAFileWithAnotherSignature) {
  WriteJob({Record(RecordKind::Upload, "\\a", "/a"),
            Record(RecordKind::EndMarker, "", "", kEndMarkerFlags)});
  std::string bytes = ReadFile(native);
  // Offset 18 is the low byte of the eighth signature unit, after the 4-byte count and seven
  // units.
  bytes[4 + 7 * 2] = 'Y';  // "BRNDL TY"
  WriteFile(native, bytes);
  TransactionFile file;
  ASSERT_TRUE(file.open(path, false, false));
  // With the signature changed, the end marker is not acted on and the bytes stay whole.
  EXPECT_EQ(ReadFile(native), bytes);
}

TEST_F(TransactionFileTest, QuotedPathLosesItsQuotes) {
  const std::string full = "\\my job.ftx";
  // Bare, quoted, quoted with trailing arguments, and with an opening quote only.
  const std::string cases[] = {full, "\"" + full + "\"", "\"" + full + "\" --run", "\"" + full};
  for (const std::string& given : cases) {
    SCOPED_TRACE(given);
    TransactionFile file;
    ASSERT_TRUE(file.open(given, true, false));
    // All four forms give the same device path, and fileName is its last component.
    EXPECT_EQ(file.filePath(), full);
    EXPECT_EQ(file.fileName(), "my job.ftx");
    EXPECT_TRUE(std::filesystem::exists(sandbox.Device("my job.ftx")));
  }
}

TEST_F(TransactionFileTest, OpenCreatesMissingFilesPrivatelyAndTruncatesOnlyOnCreate) {
  TransactionFile file;
  // Even without create, a missing file is created empty, with owner-only read and write (0600).
  ASSERT_TRUE(file.open(path, false, false));
  file.close();
  struct stat info {};
  ASSERT_EQ(::stat(native.c_str(), &info), 0);
  EXPECT_EQ(info.st_mode & 0777, 0600u);
  EXPECT_EQ(info.st_size, 0);

  WriteJob({Record(RecordKind::LocalCopy, "\\a", "\\b")});
  const std::string job = ReadFile(native);
  ASSERT_TRUE(file.open(path, false, false));
  file.close();
  EXPECT_EQ(ReadFile(native), job);
  // An open without create kept the existing job; an open with create truncates it to zero bytes.
  ASSERT_TRUE(file.open(path, true, false));
  file.close();
  file.close();  // twice is harmless
  EXPECT_EQ(ReadFile(native), "");
  // close clears filePath.
  EXPECT_EQ(file.filePath(), "");
}

TEST_F(TransactionFileTest, FailedOpenShowsTheMessageUnlessQuiet) {
  fw::headless::HeadlessBackend backend;
  // The headless backend collects the messages that open shows, so the test can count and inspect
  // them.
  fw::ScopedBackend useBackend(backend);
  // A missing folder, the root alone and an empty path all fail to open.
  const std::string unreachable[] = {"\\missing\\job.ftx", "\\", ""};
  for (const std::string& bad : unreachable) {
    SCOPED_TRACE(bad);
    TransactionFile file;
    backend.ClearMessages();
    // A quiet open fails without a message.
    EXPECT_FALSE(file.open(bad, false, true));
    EXPECT_TRUE(backend.messages().empty());
    EXPECT_FALSE(file.open(bad, false, false));
    EXPECT_FALSE(file.isOpen());
    // A non-quiet open shows exactly one message, with no icon.
    ASSERT_EQ(backend.messages().size(), 1u);
    EXPECT_EQ(backend.messages()[0].text, "Error opening transaction file");
    EXPECT_EQ(backend.messages()[0].icon, fw::Icon::None);
    // After a failed open, reads fail as well.
    EXPECT_FALSE(file.readRecord());
  }
}

TEST_F(TransactionFileTest, JobFileLivesInTheDataFolder) {
  EXPECT_EQ(TransactionFile::jobFilePath(), sandbox.dataHome() + "/tallow/ftp270e.tmp");
  // jobFileHasErrors is static and reads the job file path; with no file there it reports no
  // errors.
  EXPECT_FALSE(TransactionFile::jobFileHasErrors());  // no job file yet
  TransactionFile job;
  ASSERT_TRUE(job.openJobFile(true, false));
  EXPECT_EQ(job.filePath(), TransactionFile::jobFilePath());
  EXPECT_EQ(job.fileName(), "ftp270e.tmp");
  ASSERT_TRUE(job.writeHeader({"l", "l", "l", 0}));
  ASSERT_TRUE(job.writeRecord(RecordKind::Download, "/f", "\\f", 0, 0));
  // A record marked Failed makes jobFileHasErrors true once the file is closed.
  ASSERT_TRUE(job.setStatus(RecordStatus::Failed));
  job.close();
  EXPECT_TRUE(TransactionFile::jobFileHasErrors());
}

// --- queries ----------------------------------------------------------------------

TEST_F(TransactionFileTest, PendingAndErrorQueries) {
  using enum RecordKind;
  using S = RecordStatus;
  struct Case {
    const char* what;
    std::vector<JobRecord> records;
    bool pendingLocalCopy, pendingTransfer, error;
  } cases[] = {
      {"no records", {}, false, false, false},
      {"local copy to do", {Record(LocalCopy, "a", "b")}, true, false, false},
      {"local copy done is still pending",
       {Record(LocalCopy, "a", "b", 0, S::Done)},
       true,
       false,
       false},
      {"skipped local copy", {Record(LocalCopy, "a", "b", 0, S::Skipped)}, false, false, false},
      {"local scheme", {Record(LocalCopy, "a", "b", kScheme)}, false, false, false},
      {"upload", {Record(Upload, "/a", "b")}, false, true, false},
      {"broken download", {Record(Download, "/a", "b", 0, S::Broken)}, false, true, true},
      {"failed local copy", {Record(LocalCopy, "a", "b", 0, S::Failed)}, true, false, true},
      {"skipped uploads and schemes",
       {Record(Upload, "/a", "b", 0, S::Skipped), Record(Download, "/c", "d", kScheme)},
       false,
       false,
       false},
      {"FTP to FTP", {Record(FtpToFtp, "/a", "/b")}, false, false, false},
      {"newer destination is no error",
       {Record(Download, "/a", "b", 0, S::DestinationNewer)},
       false,
       true,
       false},
  };
  // By these cases: a local copy stays pending even when Done, but not when Skipped or a scheme.
  // Uploads and downloads are pending transfers unless Skipped or a scheme, and FTP-to-FTP counts
  // as neither. Broken and Failed mark errors; DestinationNewer does not.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    WriteJob(c.records);
    TransactionFile file;
    ASSERT_TRUE(file.open(path, false, false));
    EXPECT_EQ(file.anyPendingLocalCopy(), c.pendingLocalCopy);
    EXPECT_EQ(file.anyPendingTransfer(), c.pendingTransfer);
    file.close();
    // jobFileHasErrors reads only the job file, so the planted file is copied there first.
    WriteFile(TransactionFile::jobFilePath(), ReadFile(native));
    EXPECT_EQ(TransactionFile::jobFileHasErrors(), c.error);
  }
}

}  // namespace
}  // namespace tallow
