#pragma once
// What a transaction file or the job file holds: the header (the account and
// the run options of a saved transaction) and the job records that follow it.
#include <cstdint>
#include <string>
#include <string_view>

#include "app/AskPasswordMarker.h"

namespace tallow {

// Options of a saved transaction (the header's flag byte). Bits not named here
// are kept as they are when the header is rewritten.
using TransactionFlags = uint8_t;
inline constexpr TransactionFlags kSkipConfirmation = 0x01;  // the Transfer window starts by itself
inline constexpr TransactionFlags kRunSilently = 0x02;       // no error boxes during the run
inline constexpr TransactionFlags kGenerateReport = 0x04;    // append to the report text file
inline constexpr TransactionFlags kAlwaysSkipExisting = 0x08;
inline constexpr TransactionFlags kAlwaysOverwriteExisting = 0x10;

struct TransactionHeader {
  std::string server;
  std::string user;
  std::string password;  // plain text in memory; scrambled in the file
  TransactionFlags flags = 0;
};

// A record's kind. The file may hold any 32-bit value; readers stop at kinds
// they do not know.
enum class RecordKind : uint32_t {
  LocalCopy = 0x11,  // first path: local source, second: local destination
  Upload = 0x12,     // first path: destination on the server, second: local source
  Download = 0x21,   // first path: source on the server, second: local destination
  FtpToFtp = 0x22,   // never written by Tallow; readers pass over it
  EndMarker = 0xFF,  // appended by a transaction run after the stored records
};

enum class RecordStatus : uint32_t {
  NotProcessed = 0,
  Broken = 1,  // the copy started and did not finish
  Done = 2,
  DoneSourceKept = 3,  // done, but removing the source failed
  Failed = 4,
  DestinationNewer = 5,  // not copied
  Skipped = 6,           // not copied: the destination exists and was skipped
};

using RecordFlags = uint8_t;
inline constexpr RecordFlags kRemoveSource = 0x01;  // the clipboard was cut
inline constexpr RecordFlags kOnlyIfNewer = 0x02;
inline constexpr RecordFlags kEndOfStored = 0x10;  // only on the end marker
inline constexpr RecordFlags kSchemeName = 0x20;   // the name record that follows a scheme record
inline constexpr RecordFlags kScheme = 0x40;       // a recorded folder entry, expanded at run time
inline constexpr RecordFlags kEndMarkerFlags = kScheme | kEndOfStored;
inline constexpr RecordFlags kSchemeNameFlags = kScheme | kSchemeName;

struct JobRecord {
  RecordKind kind = RecordKind::LocalCopy;
  std::string firstPath;
  std::string secondPath;
  uint64_t size = 0;  // the file holds at most 0xFFFFFFFF
  RecordStatus status = RecordStatus::NotProcessed;
  RecordFlags flags = 0;

  bool has(RecordFlags flag) const { return (flags & flag) != 0; }
};

}  // namespace tallow
