// libFuzzer target: any bytes as a transaction file. Opening may only cut the
// file back; reading, status rewrites and the row builders must not crash.
#include <stdlib.h>
#include <unistd.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>

#include "model/JobRows.h"
#include "model/TransactionFile.h"

static std::string root;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (root.empty()) {
    char pattern[] = "/tmp/txn-fuzz-XXXXXX";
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
