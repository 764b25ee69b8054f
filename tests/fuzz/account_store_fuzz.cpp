// libFuzzer target: any bytes as the account store "list.jad". Listing and
// finding must not crash; every listed account must be found by its key; and
// removing one account and compacting must keep every other live account, in
// its order, byte for byte.
#include <stdlib.h>

#include <algorithm>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "tests/fuzz/FuzzCheck.h"
#include "accounts/AccountStore.h"

namespace {

std::string StorePath() {
  // In memory when possible: every input is written to a file and read back.
  char pattern[] = "/dev/shm/account-store-fuzz-XXXXXX";
  const char* folder = mkdtemp(pattern);
  FUZZ_CHECK(folder != nullptr);
  return std::string(folder) + "/list.jad";
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static const std::string path = StorePath();
  {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
  }
  tallow::AccountStore store(path);
  FUZZ_CHECK(store.IsOpen());
  FUZZ_CHECK(store.Count() == static_cast<int64_t>(size / tallow::kAccountRecordSize));

  // A key field that a damage left without its terminating zero lists as 256
  // bytes, a key no caller can name; every other account is found by its key.
  const auto nameable = [](const tallow::AccountRecord& record) {
    return tallow::FitToField(record.key, tallow::kKeyFieldSize) == record.key;
  };
  const std::vector<tallow::AccountRecord> before = store.List();
  for (const tallow::AccountRecord& record : before) {
    if (!nameable(record)) continue;
    const auto found = store.Find(record.key);
    FUZZ_CHECK(found.has_value() && found->key == record.key);
  }
  if (before.empty()) {
    // Adding to a store that holds no account (a torn tail is overwritten).
    const tallow::AccountRecord added{"ftp.example.org", "anna", "secret"};
    FUZZ_CHECK(store.Add(added));
    const auto after = store.List();
    FUZZ_CHECK(after.size() == 1 && after[0] == added);
    return 0;
  }

  // Remove the first account with the key of the one the input picks.
  const tallow::AccountRecord& victim = before[data[0] % before.size()];
  if (!nameable(victim)) return 0;
  const auto first = std::find_if(before.begin(), before.end(), [&](const auto& record) {
    return record.key == victim.key;
  });
  std::vector<tallow::AccountRecord> expected = before;
  expected.erase(expected.begin() + (first - before.begin()));
  FUZZ_CHECK(store.Remove(victim.key));
  FUZZ_CHECK(store.Compact());
  FUZZ_CHECK(store.List() == expected);
  FUZZ_CHECK(std::filesystem::file_size(path) == expected.size() * tallow::kAccountRecordSize);
  return 0;
}
