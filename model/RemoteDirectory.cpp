/*
 * Caches listings of remote folders by normalised path and changes the server's working folder
 * with CWD. GetListing changes folder, resets the listing parser, then returns a cached listing or
 * retrieves a new one and stores it. Listings sit in slots whose regions lie in one shared byte
 * store; AllocSlot prefers a free slot, then a stale region large enough, then a new region, and
 * evicts the oldest slot when all slots are valid. The file-info queries split a path, fetch its
 * parent's listing and match lines by name.
 */
#include "model/RemoteDirectory.h"

#include <algorithm>
#include <chrono>

#include "app/BusyScope.h"
#include "app/CBrindleApp.h"
#include "app/OperationScope.h"
#include "model/ListingParser.h"
#include "model/PathUtils.h"

namespace tallow {
namespace {

// The cache key of a folder: one leading "/" and then one trailing "/" go,
// except from the one-character path "/" itself.
std::string NormalisedFolder(std::string_view path) {
  if (path.size() > 1 && path.front() == '/') path.remove_prefix(1);
  // "/pub/" becomes "pub"; "/" stays "/", and "//" shrinks to "/" and stops there.
  if (path.size() > 1 && path.back() == '/') path.remove_suffix(1);
  return std::string(path);
}

// The folder without its leading and trailing "/", so that every spelling of
// one folder ("pub", "/pub/"; the root as "" or "/") compares equal.
std::string_view BareFolder(std::string_view path) {
  // Unlike NormalisedFolder, "/" becomes "", so the root written as "" or "/" compares equal.
  if (!path.empty() && path.front() == '/') path.remove_prefix(1);
  if (!path.empty() && path.back() == '/') path.remove_suffix(1);
  return path;
}

// Collects a listing in a string, refusing to grow past `limit` bytes.
class BoundedStringSink : public ListingSink {
 public:
  BoundedStringSink(std::string& text, int64_t limit) : text_(text), limit_(limit) {}
  bool Append(const char* bytes, size_t count) override {
    // Written as a subtraction so count + size can never overflow.
    if (static_cast<int64_t>(count) > limit_ - static_cast<int64_t>(text_.size())) return false;
    text_.append(bytes, count);
    return true;
  }

 private:
  std::string& text_;
  int64_t limit_;
};

bool IsLetter(char c, char lower) { return LowerAscii(c) == lower; }

}  // namespace

int64_t RemoteDirectory::SystemNow() {
  using std::chrono::system_clock;
  return std::chrono::duration_cast<std::chrono::seconds>(system_clock::now().time_since_epoch())
      .count();
}

void RemoteDirectory::Reset() {
  // Every slot becomes free and storeEnd_ 0, so new regions start at the beginning of the store
  // again; store_ keeps its size.
  slots_.fill(Slot{});
  storeEnd_ = 0;
  currentFolder_ = kUnknownFolder;
}

bool RemoteDirectory::ChangeFolder(std::string path) {
  BusyScope busy(session_->app());
  // Compared before the "/" is added, so a differently spelled current folder sends CWD again.
  if (path == currentFolder_) return true;
  if (!path.empty() && path.front() != '/') path.insert(path.begin(), '/');
  std::string command = "CWD " + path;
  if (command.back() != '/') command += '/';
  session_->Command(command);
  // Only reply 250 counts as success; any other reply leaves currentFolder_ unchanged.
  if (session_->LastReplyCode() != 250) return false;
  currentFolder_ = std::move(path);
  return true;
}

int64_t RemoteDirectory::GetListing(std::string_view path, std::string& listing) {
  // "Stop" ends the folder change and the listing; it never reaches the next listing.
  OperationScope operation(session_->app());
  listing.clear();
  const std::string folder = NormalisedFolder(path);
  if (!ChangeFolder(folder)) return 0;
  // Every listing is read afresh: its size column may differ from the last one's.
  session_->listingParser().BeginListing();

  if (const int cached = FindSlot(folder); cached >= 0) {
    const Slot& slot = slots_[cached];
    listing.assign(store_.data() + slot.offset, static_cast<size_t>(slot.length));
    return slot.length;
  }

  BoundedStringSink sink(listing, kMaxListingBytes);
  const int64_t length = RetrieveListing(sink);
  // A failed or cancelled retrieval returns 0 and stores nothing.
  if (length < 0 || session_->app().cancel.Requested()) {
    listing.clear();
    return 0;
  }
  // AllocSlot may grow store_, so the copy happens after it.
  Slot& slot = slots_[AllocSlot(length)];
  std::copy(listing.begin(), listing.end(), store_.begin() + slot.offset);
  slot.key = folder;
  return length;
}

void RemoteDirectory::DropFolder(std::string_view path) {
  // Only one trailing separator is removed; FindSlot drops the "/" forms anyway. The slot turns
  // stale, so its region can be reused.
  if (!path.empty() && (path.back() == '\\' || path.back() == '/')) path.remove_suffix(1);
  if (const int index = FindSlot(path); index >= 0) {
    slots_[index].state = SlotState::Stale;
  }
}

int RemoteDirectory::FindSlot(std::string_view path) const {
  const std::string_view wanted = BareFolder(path);
  for (int i = 0; i < kSlotCount; ++i) {
    const Slot& slot = slots_[i];
    if (slot.state == SlotState::Valid && BareFolder(slot.key) == wanted) return i;
  }
  return -1;
}

int RemoteDirectory::AllocSlot(int64_t byteCount) {
  for (;;) {
    int fitting = -1;   // stale, big enough, smallest region
    int smallest = -1;  // stale, smallest region
    for (int i = 0; i < kSlotCount; ++i) {
      Slot& slot = slots_[i];
      if (slot.state == SlotState::Free) {
        PlaceInNewRegion(slot, byteCount);
        return i;
      }
      if (slot.state != SlotState::Stale) continue;
      // Among stale slots, the smallest region that still holds byteCount is reused in place.
      if (slot.capacity >= byteCount && (fitting < 0 || slot.capacity < slots_[fitting].capacity)) {
        fitting = i;
      }
      if (smallest < 0 || slot.capacity < slots_[smallest].capacity) {
        smallest = i;
      }
    }
    if (fitting >= 0) {
      Slot& slot = slots_[fitting];
      slot.state = SlotState::Valid;
      slot.length = byteCount;
      slot.time = now_();
      return fitting;
    }
    if (smallest >= 0) {
      // No stale region is big enough: the smallest stale slot gets a new region at the end of the
      // store and its old region is left unused.
      PlaceInNewRegion(slots_[smallest], byteCount);
      return smallest;
    }
    EvictOldest();
  }
}

void RemoteDirectory::EvictOldest() {
  // Slots below kFirstEvictableSlot are never evicted; on equal times the lowest index goes.
  int oldest = kFirstEvictableSlot;
  for (int i = kFirstEvictableSlot + 1; i < kSlotCount; ++i) {
    if (slots_[i].time < slots_[oldest].time) oldest = i;
  }
  slots_[oldest].state = SlotState::Stale;
}

void RemoteDirectory::PlaceInNewRegion(Slot& slot, int64_t byteCount) {
  slot.state = SlotState::Valid;
  slot.offset = storeEnd_;
  slot.length = byteCount;
  // Room to grow: 1000 bytes get a capacity of 1000 + 500 + 100 = 1600.
  slot.capacity = byteCount + byteCount / 2 + 100;
  slot.time = now_();
  storeEnd_ += slot.capacity;
  if (static_cast<size_t>(storeEnd_) > store_.size()) {
    // storeEnd_ rounded up to a whole number of growth steps.
    const size_t steps = (static_cast<size_t>(storeEnd_) + kStoreGrowthStep - 1) / kStoreGrowthStep;
    store_.resize(steps * kStoreGrowthStep);
  }
}

bool RemoteDirectory::ListingOfParent(std::string_view path, std::string& listing,
                                      std::string& name) {
  RemotePathParts parts = SplitRemotePath(path);
  name = std::move(parts.name);
  // "." or "..", or a name that still holds a separator, is no file of a listing.
  if (!IsUsableListingName(name)) return false;
  // An empty listing also counts as failure.
  return GetListing(parts.folder, listing) > 0;
}

int64_t RemoteDirectory::GetRemoteFileInfo(std::string_view path, RemotePermissions* permissions) {
  std::string listing, name;
  if (!ListingOfParent(path, listing, name)) return 0;
  for (std::string_view line : ListingLines(listing)) {
    if (GetLineName(line) != name) continue;
    if (permissions != nullptr) {
      // Columns 7 to 9 hold the others' r, w and x letters of a Unix long line; either letter case
      // counts.
      permissions->read = IsLetter(CharAt(line, 7), 'r');
      permissions->write = IsLetter(CharAt(line, 8), 'w');
      permissions->execute = IsLetter(CharAt(line, 9), 'x');
    }
    return session_->listingParser().GetLineTime(line);
  }
  return 0;
}

bool RemoteDirectory::RemoteFileExists(std::string_view path) {
  std::string listing, name;
  if (!ListingOfParent(path, listing, name)) return false;
  for (std::string_view line : ListingLines(listing)) {
    // Only a non-folder entry line with the exact name counts.
    if (IsEntryLine(line) && !IsFolderLine(line) && GetLineName(line) == name) return true;
  }
  return false;
}

}  // namespace tallow
