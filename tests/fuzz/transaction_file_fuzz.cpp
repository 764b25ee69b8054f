// libFuzzer target: any bytes as a transaction file. Opening may only cut the
// file back, and only at a record that is wholly an end marker; reading,
// status rewrites and the row builders must not crash.
#include <stdlib.h>
#include <unistd.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>

#include "model/JobRows.h"
#include "model/TransactionFile.h"
#include "model/TransactionFileCodec.h"

static std::string root;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (root.empty()) {
    // In memory when possible: every input is written to a file and read back.
    char pattern[] = "/dev/shm/txn-fuzz-XXXXXX";
    root = mkdtemp(pattern);
    setenv("TALLOW_DEVICE_ROOT", root.c_str(), 1);
  }
  const std::string native = root + "/f.ftx";
  const std::string input(reinterpret_cast<const char*>(data), size);
  { std::ofstream(native, std::ios::binary | std::ios::trunc) << input; }
  tallow::TransactionFile file;
  if (!file.open("\\f.ftx", false, true)) __builtin_trap();
  const auto after = std::filesystem::file_size(native);
  if (after > size) __builtin_trap();
  // A cut leaves out exactly an end marker and what follows it.
  static const std::string marker = tallow::txformat::EncodeRecord(
      tallow::RecordKind::EndMarker, "", "", 0, tallow::kEndMarkerFlags);
  if (after < size && input.compare(after, marker.size(), marker) != 0) __builtin_trap();
  file.readHeader();
  std::vector<tallow::JobRecord> records;
  while (auto r = file.readRecord()) {
    records.push_back(*r);
    if (!file.setStatus(r->status)) __builtin_trap();  // same value: file unchanged
    if (!file.setSize(r->size)) __builtin_trap();
  }
  file.anyPendingLocalCopy();
  file.anyPendingTransfer();
  tallow::buildJobInfoRows(records);
  tallow::buildReportRows(records);
  file.close();
  std::ifstream in(native, std::ios::binary);
  std::string back((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  if (back != input.substr(0, after)) __builtin_trap();
  return 0;
}
