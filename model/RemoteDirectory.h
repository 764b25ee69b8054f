#pragma once
// The remote directory model: the server's working folder and the cache of
// remote folder listings. One lives inside the FTP session and reaches the
// server through it.
//
// The cache keeps the raw listing text of up to 32 folders in one growing
// byte store. Each slot owns a region of the store with room for half its
// listing again plus 100 bytes, so that a refreshed listing that grew a little
// goes back into the same region. Regions are never moved or freed before the
// next Reset; a region that is given up stays idle until then.
#include <array>
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "model/RemoteServer.h"

namespace tallow {

// The permission letters of the third triple ("others") of a Unix listing line.
struct RemotePermissions {
  bool read = false;
  bool write = false;
  bool execute = false;
};

class RemoteDirectory {
 public:
  // No folder path equals this text, so the next folder change always sends CWD.
  static constexpr const char* kUnknownFolder = "<<<{???}>>>";
  static constexpr int kSlotCount = 32;
  // Slots below this index keep the first folders of a session: the age
  // eviction never chooses them.
  static constexpr int kFirstEvictableSlot = 10;
  static constexpr size_t kStoreGrowthStep = 1024;
  // A listing longer than this fails instead of filling memory (a folder of
  // about two million entries; a hostile server could send bytes for ever).
  static constexpr int64_t kMaxListingBytes = int64_t{128} << 20;

  enum class SlotState : int8_t { Free = -1, Valid = 0, Stale = 1 };
  struct Slot {
    std::string key;  // the folder path as GetListing normalised it
    SlotState state = SlotState::Free;
    int64_t offset = -1;  // start of the region in the store; -1 while free
    int64_t length = 0;   // listing bytes held
    int64_t capacity = 0;
    int64_t time = 0;  // when the slot was last filled, in seconds
  };

  // The current time in seconds since 1970-01-01 UTC.
  using Clock = std::function<int64_t()>;
  static int64_t SystemNow();

  explicit RemoteDirectory(RemoteServer& session, Clock now = SystemNow)
      : session_(&session), now_(std::move(now)) {}

  // Forgets every cached listing and the working folder (at log-in, log-out
  // and "Refresh All Remote"). The store keeps its memory.
  void Reset();

  // Makes `path` the server's working folder ("CWD /path/"); sends nothing
  // when it already is. True on a "250" reply.
  bool ChangeFolder(std::string path);

  // The listing text of the folder at `path`, from the cache or fetched from
  // the server (which changes its working folder on every call). Returns the
  // number of bytes placed in `listing`; 0 on failure or for an empty folder,
  // and `listing` is then empty. A failed or stopped listing is not cached.
  // The session's listing parser starts a new listing (BeginListing).
  int64_t GetListing(std::string_view path, std::string& listing);

  // The folder's cached listing (if any) becomes stale: the next GetListing
  // fetches it again.
  void DropFolder(std::string_view path);

  // The valid slot that holds the folder at `path`, or -1. "pub", "/pub",
  // "pub/" and "/pub/" name the same folder.
  int FindSlot(std::string_view path) const;

  // A slot made valid for a listing of `byteCount` bytes, its region reserved:
  // the lowest free slot; else the stale slot with the smallest region that is
  // big enough, reused in place; else, when nothing is stale, the least
  // recently filled slot from kFirstEvictableSlot on is made stale and the
  // search repeats; else the smallest stale slot gets a new region.
  int AllocSlot(int64_t byteCount);

  // Lists the server's working folder into `sink`: the number of bytes
  // appended, or -1 on failure (the session shows or leaves the reason).
  int64_t RetrieveListing(ListingSink& sink) { return session_->ListWorkingFolder(sink); }

  // The time of the remote file at `path` as its folder's listing gives it;
  // `permissions` (when given) gets its "others" permission letters. A file
  // that is not listed has time 0 and leaves `permissions` untouched.
  int64_t GetRemoteFileInfo(std::string_view path, RemotePermissions* permissions = nullptr);

  // Whether the folder's listing shows a file (not a folder) of exactly this
  // name; letter case matters.
  bool RemoteFileExists(std::string_view path);

  const std::string& currentFolder() const { return currentFolder_; }
  const Slot& slot(int index) const { return slots_[index]; }
  // End of the reserved part of the store: new regions begin here.
  int64_t storeEnd() const { return storeEnd_; }

 private:
  // Makes `slot` valid in a new region at the end of the store.
  void PlaceInNewRegion(Slot& slot, int64_t byteCount);
  // Makes the least recently filled slot from kFirstEvictableSlot on stale.
  void EvictOldest();
  // The listing of the folder that holds `path`, with the file's name; false
  // when the name cannot be a listed file or the folder cannot be listed.
  bool ListingOfParent(std::string_view path, std::string& listing, std::string& name);

  RemoteServer* session_;
  Clock now_;
  std::string currentFolder_ = kUnknownFolder;
  std::array<Slot, kSlotCount> slots_;
  std::vector<char> store_;
  int64_t storeEnd_ = 0;
};

}  // namespace tallow
