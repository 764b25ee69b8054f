#pragma once
// The account store: the file "list.jad" in the program's folder, a plain
// sequence of 612-byte records (AccountRecord.h) with no header. The store
// holds the file open, locked against every other opener, for its whole life:
// each account dialog and the default-account loader make one when they start
// and drop it when they end, so two of them never change the file at once.
//
// Every operation looks at live records only, scans from the start of the
// file, and matches keys exactly (letter case counts) as the key field holds
// them. Deleted records stay in the file until Compact.
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "accounts/AccountRecord.h"
#include "platform/ExclusiveFile.h"

namespace tallow {

class AccountStore {
 public:
  // The store in the program's folder: <data folder>/list.jad.
  static std::string DefaultPath();

  // Opens the file at `nativePath`, creating it (mode 0600) when missing. A
  // store that cannot be opened, or is held by another opener, is empty and
  // refuses every change.
  explicit AccountStore(const std::string& nativePath = DefaultPath());

  bool IsOpen() const { return file_.IsOpen(); }

  // Every live record, in file order.
  std::vector<AccountRecord> List() const;
  std::optional<AccountRecord> Find(const std::string& key) const;
  bool Exists(const std::string& key) const { return Find(key).has_value(); }

  // Appends a live record at the end of the file.
  bool Add(const AccountRecord& record);
  // Overwrites, in place, the first live record whose key is `oldKey`.
  bool Replace(const std::string& oldKey, const AccountRecord& record);
  // Marks the first live record with `key` deleted, in place.
  bool Remove(const std::string& key);
  // Drops the deleted records: the live ones move forward in their order and
  // the file is cut after them. A file without deleted records is not
  // touched. Records only ever move towards the start, so an interruption
  // can leave a record twice but never loses one.
  bool Compact();
  // Records in the file, deleted ones included.
  int64_t Count() const;

 private:
  struct Slot {
    int64_t index;
    RecordBytes bytes;  // as stored (scrambled)
    AccountRecord record;
    bool live;
  };
  std::vector<Slot> ReadAll() const;
  // The first live record with `key`.
  std::optional<Slot> FindSlot(const std::string& key) const;
  bool WriteAt(int64_t index, const RecordBytes& bytes);

  platform::ExclusiveFile file_;
};

}  // namespace tallow
