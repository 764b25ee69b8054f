#include "accounts/AccountStore.h"

#include "platform/DataFolder.h"

namespace tallow {
namespace {

constexpr int64_t kRecordSize = static_cast<int64_t>(kAccountRecordSize);

// A key is stored cut to its field; a record whose key field lost its zero
// (a damaged file) lists as the whole field and is found by that text too.
bool SameKey(const AccountRecord& record, const std::string& key) {
  return record.key == key || record.key == FitToField(key, kKeyFieldSize);
}

}  // namespace

std::string AccountStore::DefaultPath() { return platform::DataFolder() + "/list.jad"; }

AccountStore::AccountStore(const std::string& nativePath) { file_.Open(nativePath); }

int64_t AccountStore::Count() const {
  const int64_t size = file_.Size();
  return size < 0 ? 0 : size / kRecordSize;
}

std::vector<AccountStore::Slot> AccountStore::ReadAll() const {
  std::vector<Slot> slots;
  const int64_t count = Count();
  for (int64_t index = 0; index < count; ++index) {
    Slot slot{index, {}, {}, false};
    if (!file_.ReadAt(index * kRecordSize, slot.bytes.data(), slot.bytes.size())) break;
    slot.record = DecodeRecord(slot.bytes, slot.live);
    slots.push_back(std::move(slot));
  }
  return slots;
}

std::vector<AccountRecord> AccountStore::List() const {
  std::vector<AccountRecord> records;
  for (Slot& slot : ReadAll()) {
    if (slot.live) records.push_back(std::move(slot.record));
  }
  return records;
}

std::optional<AccountStore::Slot> AccountStore::FindSlot(const std::string& key) const {
  for (Slot& slot : ReadAll()) {
    if (slot.live && SameKey(slot.record, key)) return std::move(slot);
  }
  return std::nullopt;
}

std::optional<AccountRecord> AccountStore::Find(const std::string& key) const {
  auto slot = FindSlot(key);
  if (!slot) return std::nullopt;
  return std::move(slot->record);
}

bool AccountStore::WriteAt(int64_t index, const RecordBytes& bytes) {
  return file_.WriteAt(index * kRecordSize, bytes.data(), bytes.size());
}

bool AccountStore::Add(const AccountRecord& record) {
  // After the last whole record: a torn tail left by a crash is overwritten.
  return IsOpen() && WriteAt(Count(), EncodeRecord(record, false));
}

bool AccountStore::Replace(const std::string& oldKey, const AccountRecord& record) {
  const auto slot = FindSlot(oldKey);
  return slot && WriteAt(slot->index, EncodeRecord(record, false));
}

bool AccountStore::Remove(const std::string& key) {
  const auto slot = FindSlot(key);
  if (!slot) return false;
  RecordBytes bytes = slot->bytes;  // the rest of the record stays byte for byte
  ScrambleRecord(bytes);
  bytes[0] = 1;
  ScrambleRecord(bytes);
  return WriteAt(slot->index, bytes);
}

bool AccountStore::Compact() {
  const std::vector<Slot> slots = ReadAll();
  bool anyDeleted = false;
  for (const Slot& slot : slots) anyDeleted = anyDeleted || !slot.live;
  if (!anyDeleted) return true;
  int64_t next = 0;
  for (const Slot& slot : slots) {
    if (!slot.live) continue;
    if (slot.index != next && !WriteAt(next, slot.bytes)) return false;
    ++next;
  }
  return file_.Truncate(next * kRecordSize);
}

}  // namespace tallow
