// Damaged and truncated job files: reading ends without harm, the records
// before the damage still read, and opening only ever cuts a file back.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <new>
#include <random>

#include "model/TransactionFile.h"
#include "model/TransactionFileCodec.h"
#include "tests/support/TempFolder.h"

// The largest single allocation since the last reset: a damaged count must
// never make the reader ask for memory the file cannot fill.
static size_t largestAllocation = 0;

// GCC takes the malloc/free pair of a replaced operator new for a mismatch.
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wmismatched-new-delete"
void* operator new(size_t size) {
  largestAllocation = std::max(largestAllocation, size);
  if (void* p = std::malloc(size ? size : 1)) return p;
  throw std::bad_alloc();
}
void operator delete(void* p) noexcept { std::free(p); }
void operator delete(void* p, size_t) noexcept { std::free(p); }
#pragma GCC diagnostic pop

namespace tallow {
namespace {

using test::ReadFile;
using test::WriteFile;

struct Contents {
  bool header = false;
  std::vector<JobRecord> records;
  uint64_t endOfRecords = 0;  // the position after the last record that read
};

Contents ReadEverything(const std::string& path) {
  Contents contents;
  TransactionFile file;
  if (!file.open(path, false, true)) return contents;
  contents.header = file.readHeader().has_value();
  if (!contents.header) return contents;
  while (auto record = file.readRecord()) contents.records.push_back(std::move(*record));
  contents.endOfRecords = file.position();
  return contents;
}

void ExpectSameRecord(const JobRecord& got, const JobRecord& want) {
  EXPECT_EQ(got.kind, want.kind);
  EXPECT_EQ(got.firstPath, want.firstPath);
  EXPECT_EQ(got.secondPath, want.secondPath);
  EXPECT_EQ(got.size, want.size);
  EXPECT_EQ(got.status, want.status);
  EXPECT_EQ(got.flags, want.flags);
}

class DamagedTransactionFileTest : public ::testing::Test {
 protected:
  // Writes the header and `records`; returns the offset where each record ends.
  std::vector<uint64_t> WriteJob(const std::vector<JobRecord>& records) {
    std::vector<uint64_t> ends;
    TransactionFile file;
    EXPECT_TRUE(file.open(path, true, false));
    EXPECT_TRUE(file.writeHeader({"server", "user", "password", kGenerateReport}));
    for (const JobRecord& r : records) {
      EXPECT_TRUE(file.writeRecord(r.kind, r.firstPath, r.secondPath, r.size, r.flags));
      EXPECT_TRUE(file.setStatus(r.status));
      ends.push_back(file.position());
    }
    return ends;
  }

  test::Sandbox sandbox;
  const std::string path = "\\job.ftx";
  const std::string native = sandbox.Device("job.ftx");
  const std::vector<JobRecord> job = {
      {RecordKind::Upload, "/a", "\\b", 10, RecordStatus::Done, kRemoveSource},
      {RecordKind::Download, "/cc/dd", "\\e", 20, RecordStatus::Failed, 0},
      {RecordKind::LocalCopy, "", "\\f\\g", 30, RecordStatus::NotProcessed, kOnlyIfNewer},
  };
};

TEST_F(DamagedTransactionFileTest, FileCutAtAnyOffsetReadsItsCompleteRecordsOnly) {
  const std::vector<uint64_t> ends = WriteJob(job);
  const std::string whole = ReadFile(native);
  for (size_t length = 0; length < whole.size(); ++length) {
    SCOPED_TRACE(length);
    const std::string cut = whole.substr(0, length);
    WriteFile(native, cut);
    const Contents contents = ReadEverything(path);
    EXPECT_EQ(contents.header, length >= 813);
    size_t complete = 0;
    while (complete < ends.size() && ends[complete] <= length) ++complete;
    ASSERT_EQ(contents.records.size(), contents.header ? complete : 0);
    if (contents.header) {
      EXPECT_EQ(contents.endOfRecords, complete ? ends[complete - 1] : 813);
    }
    for (size_t i = 0; i < contents.records.size(); ++i)
      ExpectSameRecord(contents.records[i], job[i]);
    EXPECT_EQ(ReadFile(native), cut);
  }
}

TEST_F(DamagedTransactionFileTest, InterruptedRunCutAtAnyOffsetIsCutOnlyAtACompleteMarker) {
  std::vector<JobRecord> run = {
      job[0],
      {RecordKind::EndMarker, "", "", 0, RecordStatus::NotProcessed, kEndMarkerFlags},
      job[1]};
  const std::vector<uint64_t> ends = WriteJob(run);
  const std::string whole = ReadFile(native);
  for (size_t length = 813; length < whole.size(); ++length) {
    SCOPED_TRACE(length);
    WriteFile(native, whole.substr(0, length));
    TransactionFile file;
    ASSERT_TRUE(file.open(path, false, true));
    const std::string after = ReadFile(native);
    EXPECT_EQ(after, whole.substr(0, length >= ends[1] ? ends[0] : length));
  }
}

TEST_F(DamagedTransactionFileTest, DamagedByteCountsEndTheReading) {
  const std::vector<uint64_t> ends = WriteJob(job);
  const std::string whole = ReadFile(native);
  const uint64_t second = ends[0];  // where the second record (and its first count) begins
  const uint32_t secondPathCount = static_cast<uint32_t>(second + 4 + 12);  // after "/cc/dd"
  struct Case {
    const char* what;
    uint64_t offset;
    uint32_t count;
    bool header;
    size_t records;  // records that still read
  } cases[] = {
      {"signature count all ones", 0, 0xFFFFFFFF, false, 0},
      {"signature count zero", 0, 0, false, 0},
      {"server count huge", 20, 0x7FFFFFFF, false, 0},
      {"password count past the end", 20 + 260 + 260, 0x80000000, false, 0},
      {"first path count all ones", second, 0xFFFFFFFF, true, 1},
      {"first path count sign bit", second, 0x80000000, true, 1},
      {"second path count one past the file", secondPathCount,
       static_cast<uint32_t>(whole.size() - secondPathCount - 4 + 2), true, 1},
      {"last count huge", ends[1], 0xFFFFFFFE, true, 2},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    std::string damaged = whole;
    for (int i = 0; i < 4; ++i) damaged[c.offset + i] = static_cast<char>(c.count >> (8 * i));
    WriteFile(native, damaged);
    largestAllocation = 0;
    const Contents contents = ReadEverything(path);
    EXPECT_LT(largestAllocation, 64u * 1024);
    EXPECT_EQ(contents.header, c.header);
    ASSERT_EQ(contents.records.size(), c.records);
    for (size_t i = 0; i < c.records; ++i) ExpectSameRecord(contents.records[i], job[i]);
  }
}

TEST_F(DamagedTransactionFileTest, ScatteredByteDamageNeverGrowsOrRewritesTheFile) {
  const std::vector<uint64_t> ends = WriteJob(job);
  const std::string whole = ReadFile(native);
  std::mt19937 random(20240611);
  std::uniform_int_distribution<size_t> anyOffset(0, whole.size() - 1);
  std::uniform_int_distribution<int> anyByte(0, 255);
  for (int round = 0; round < 1500; ++round) {
    std::string damaged = whole;
    // Mostly in the records, where the counts and flags are.
    const size_t firstOffset = round % 2 ? 813 : 0;
    size_t lowest = damaged.size();
    for (int hit = 0; hit < 1 + round % 4; ++hit) {
      const size_t at = std::max(firstOffset, anyOffset(random));
      damaged[at] = static_cast<char>(anyByte(random));
      lowest = std::min(lowest, at);
    }
    SCOPED_TRACE(round);
    WriteFile(native, damaged);
    const Contents contents = ReadEverything(path);
    // Opening may cut at a record that now looks like an end marker, nothing else.
    const std::string after = ReadFile(native);
    ASSERT_LE(after.size(), damaged.size());
    ASSERT_EQ(after, damaged.substr(0, after.size()));
    // Records that lie wholly before the damage read as they were written.
    for (size_t i = 0; i < job.size() && ends[i] <= lowest && i < contents.records.size(); ++i) {
      ExpectSameRecord(contents.records[i], job[i]);
    }
    ASSERT_LE(contents.records.size(), damaged.size() / 25);
  }
}

// --- each length field damaged in turn -----------------------------------------

// Where each byte count of a file written by WriteJob stands, with the records
// that lie wholly before it.
struct CountField {
  std::string what;
  uint64_t offset;
  size_t recordsBefore;
};

std::vector<CountField> CountFields(const std::vector<JobRecord>& records,
                                    const std::vector<uint64_t>& ends) {
  std::vector<CountField> fields = {
      {"signature", 0, 0}, {"server", 20, 0}, {"user", 280, 0}, {"password", 540, 0}};
  for (size_t i = 0; i < records.size(); ++i) {
    const uint64_t start = i == 0 ? txformat::kHeaderSize : ends[i - 1];
    // The fixtures' paths are ASCII: one unit per character.
    const uint64_t second = start + 4 + 2 * records[i].firstPath.size();
    fields.push_back({"record " + std::to_string(i) + " first path", start, i});
    fields.push_back({"record " + std::to_string(i) + " second path", second, i});
  }
  return fields;
}

// Ways a count goes wrong, from the value that was written.
struct CountDamage {
  const char* what;
  uint32_t (*damage)(uint32_t written);
};
constexpr CountDamage kCountDamages[] = {
    {"zero", [](uint32_t) { return 0u; }},
    {"one unit short", [](uint32_t n) { return n - 2; }},
    {"three units short", [](uint32_t n) { return n - 6; }},
    {"one unit long", [](uint32_t n) { return n + 2; }},
    {"five units long", [](uint32_t n) { return n + 10; }},
    {"odd", [](uint32_t n) { return n + 1; }},
    {"doubled", [](uint32_t n) { return n * 2; }},
    {"high byte set", [](uint32_t n) { return n | 0x01000000u; }},
    {"all ones", [](uint32_t) { return 0xFFFFFFFFu; }},
};

// A paste job as the engine writes it: local paths full of "\" (0x5C, whose
// bit 0x10 is the end flag) and letters from "P" on (0x50-0x5A, the same).
const std::vector<JobRecord> kPasteJob = {
    {RecordKind::Upload, "/pub/Reports/Q3.xls", "\\My Documents\\Reports\\Q3.xls", 4096,
     RecordStatus::Done, kRemoveSource},
    {RecordKind::Download, "/pub/Tools/setup.exe", "\\Temp\\Setup\\setup.exe", 70000,
     RecordStatus::Broken, 0},
    {RecordKind::LocalCopy, "\\Data\\Pictures\\Summer.jpg", "\\Backup\\Summer.jpg", 12,
     RecordStatus::NotProcessed, kOnlyIfNewer},
    {RecordKind::Download, "/pub/ZZZ/PQRSTUVWXYZ.txt", "\\PQRSTUVWXYZ\\PQRSTUVWXYZ.txt", 1,
     RecordStatus::Failed, kRemoveSource | kOnlyIfNewer},
};

void PutU32(std::string& bytes, uint64_t offset, uint32_t value) {
  for (int i = 0; i < 4; ++i) bytes[offset + i] = static_cast<char>(value >> (8 * i));
}

TEST_F(DamagedTransactionFileTest, DamagedCountOfAJobFileLosesNoGoodRecordOnOpening) {
  const std::vector<uint64_t> ends = WriteJob(kPasteJob);
  const std::string whole = ReadFile(native);
  for (const CountField& field : CountFields(kPasteJob, ends)) {
    const uint32_t written = txformat::ReadU32(&whole[field.offset]);
    for (const CountDamage& damage : kCountDamages) {
      if (damage.damage(written) == written) continue;  // no damage
      SCOPED_TRACE(field.what + ": " + damage.what);
      std::string damaged = whole;
      PutU32(damaged, field.offset, damage.damage(written));
      WriteFile(native, damaged);
      const Contents contents = ReadEverything(path);
      EXPECT_EQ(ReadFile(native), damaged) << "opening changed the file";
      if (field.offset < txformat::kHeaderSize) {
        EXPECT_FALSE(contents.header);
        continue;
      }
      ASSERT_TRUE(contents.header);
      ASSERT_GE(contents.records.size(), field.recordsBefore);
      for (size_t i = 0; i < field.recordsBefore; ++i)
        ExpectSameRecord(contents.records[i], kPasteJob[i]);
    }
  }
}

TEST_F(DamagedTransactionFileTest, DamagedCountOfAnInterruptedRunCutsOnlyAtItsMarker) {
  // Two stored records, the marker of a run, and two records the run appended.
  std::vector<JobRecord> run = {kPasteJob[0], kPasteJob[1]};
  run.push_back({RecordKind::EndMarker, "", "", 0, RecordStatus::NotProcessed, kEndMarkerFlags});
  run.push_back(kPasteJob[2]);
  run.push_back(kPasteJob[3]);
  const std::vector<uint64_t> ends = WriteJob(run);
  const std::string whole = ReadFile(native);
  const uint64_t markerStart = ends[1];
  for (const CountField& field : CountFields(run, ends)) {
    const uint32_t written = txformat::ReadU32(&whole[field.offset]);
    for (const CountDamage& damage : kCountDamages) {
      if (damage.damage(written) == written) continue;  // no damage
      SCOPED_TRACE(field.what + ": " + damage.what);
      std::string damaged = whole;
      PutU32(damaged, field.offset, damage.damage(written));
      WriteFile(native, damaged);
      TransactionFile file;
      ASSERT_TRUE(file.open(path, false, true));
      file.close();
      // Damage after the marker: the run's records go as they always do.
      // Damage up to it: the marker can no longer be trusted as one, and
      // the file is left as it is.
      const bool afterMarker = field.offset >= ends[2];
      EXPECT_EQ(ReadFile(native), afterMarker ? whole.substr(0, markerStart) : damaged);
    }
  }
}

}  // namespace
}  // namespace tallow
