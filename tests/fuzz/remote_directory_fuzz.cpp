// libFuzzer target: the remote directory cache against a server whose
// answers and listings come from the input. A script of folder changes,
// listings, drops, file look-ups, resets and clock steps runs against the
// 32-slot cache; every listing served from the cache must be the one that
// was fetched for that folder, and no two slot regions may overlap.
//
// Input: the script, then the listings, separated by "\n--\n"; the script's
// bytes are read as operations and their arguments.
#include <algorithm>
#include <cstdint>
#include <filesystem>
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "tests/fuzz/FuzzCheck.h"
#include "app/CBrindleApp.h"
#include "model/ListingParser.h"
#include "model/PathUtils.h"
#include "model/RemoteDirectory.h"

namespace {

using tallow::RemoteDirectory;

// Reads the script one byte at a time; zeros once it is used up.
class Script {
 public:
  explicit Script(std::string_view bytes) : bytes_(bytes) {}
  bool done() const { return at_ >= bytes_.size(); }
  uint8_t next() { return done() ? 0 : static_cast<uint8_t>(bytes_[at_++]); }

 private:
  std::string_view bytes_;
  size_t at_ = 0;
};

class ScriptedServer : public tallow::RemoteServer {
 public:
  ScriptedServer(tallow::CBrindleApp& app, Script& script, std::vector<std::string_view> listings)
      : app_(app), script_(script), listings_(std::move(listings)) {}

  bool Command(const std::string& text) override {
    // A folder name must never put a second command on the line.
    FUZZ_CHECK(text.find_first_of("\r\n") == std::string::npos);
    static constexpr const char* kReplies[] = {"250 CWD command successful.", "550 No such folder.",
                                               "250", "25", "", "2500 odd"};
    last_ = kReplies[script_.next() % 6];
    return last_.starts_with("2");
  }
  const std::string& LastMessage() const override { return last_; }

  int64_t ListWorkingFolder(tallow::ListingSink& sink) override {
    ++lists;
    sent.clear();
    if (listings_.empty()) return -1;
    const std::string_view listing = listings_[next_++ % listings_.size()];
    const uint8_t how = script_.next();
    if (how % 8 == 7) return -1;  // the data connection failed
    // Delivered in pieces, as blocks arrive.
    const size_t piece = 1 + how / 8;
    for (size_t at = 0; at < listing.size(); at += piece) {
      const std::string_view block = listing.substr(at, piece);
      if (!sink.Append(block.data(), block.size())) return -1;
      sent.append(block);
    }
    if (how % 8 == 6) app_.cancel.Request();  // Stop pressed during the listing
    return static_cast<int64_t>(sent.size());
  }
  tallow::ListingParser& listingParser() override { return parser_; }
  tallow::CBrindleApp& app() override { return app_; }

  int lists = 0;
  std::string sent;  // the listing of the last LIST

 private:
  tallow::CBrindleApp& app_;
  Script& script_;
  std::vector<std::string_view> listings_;
  size_t next_ = 0;
  std::string last_;
  tallow::ListingParser parser_{[] { return int64_t{1718452800}; }};
};

// Folder spellings, the cache's own edge cases among them, and enough plain
// folders to fill every slot and force evictions.
std::string FolderOf(uint8_t pick) {
  static constexpr const char* kOdd[] = {"",      "/",     "//",   "pub",        "/pub",  "pub/",
                                         "/pub/", "\\pub", "a b",  "/pub/sub/.", "/../x", "<<<{???}>>>",
                                         "/x\\y", "/%s"};
  constexpr size_t kOddCount = sizeof kOdd / sizeof kOdd[0];
  if (pick < kOddCount) return kOdd[pick];
  return "/f" + std::to_string(pick % 40);
}

// The folder as the cache tells folders apart: a "/" at either end does not
// count, and neither does a second one there ("pub//" is "pub", as it is on
// the server); the root is "".
std::string Bare(std::string_view path) {
  for (int pass = 0; pass < 2; ++pass) {
    if (path.size() > (pass == 0 ? 1u : 0u) && path.front() == '/') path.remove_prefix(1);
    if (path.size() > (pass == 0 ? 1u : 0u) && path.back() == '/') path.remove_suffix(1);
  }
  return std::string(path);
}

// Slot regions lie inside the store and never overlap.
void CheckSlots(const RemoteDirectory& directory) {
  std::vector<std::pair<int64_t, int64_t>> regions;
  for (int i = 0; i < RemoteDirectory::kSlotCount; ++i) {
    const RemoteDirectory::Slot& slot = directory.slot(i);
    if (slot.state == RemoteDirectory::SlotState::Free) continue;
    FUZZ_CHECK(slot.offset >= 0 && slot.length >= 0 && slot.length <= slot.capacity);
    FUZZ_CHECK(slot.offset + slot.capacity <= directory.storeEnd());
    regions.emplace_back(slot.offset, slot.offset + slot.capacity);
  }
  std::sort(regions.begin(), regions.end());
  for (size_t i = 1; i < regions.size(); ++i) FUZZ_CHECK(regions[i - 1].second <= regions[i].first);
}

// A file path in a folder: a name from the listings, or an odd one.
std::string FilePath(uint8_t pick, const std::string& folder,
                     const std::vector<std::string_view>& listings) {
  static constexpr const char* kOdd[] = {"", ".", "..", "a/b", "x\\y", "name with blanks"};
  std::string name = kOdd[pick % 6];
  if (pick >= 6 && !listings.empty()) {
    const auto lines = tallow::ListingLines(listings[pick % listings.size()]);
    if (!lines.empty()) name = tallow::GetLineName(lines[pick % lines.size()]);
  }
  return folder + (pick & 0x80 ? "\\" : "/") + name;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static const std::string settings = [] {
    const std::string folder = std::filesystem::temp_directory_path() / "remote-directory-fuzz";
    std::filesystem::create_directories(folder);
    return folder + "/settings.ini";
  }();
  static tallow::CBrindleApp app(settings);
  app.cancel.Reset();

  const std::string_view input(reinterpret_cast<const char*>(data), size);
  constexpr std::string_view kSeparator = "\n--\n";
  const size_t scriptEnd = std::min(input.find(kSeparator), input.size());
  Script script(input.substr(0, scriptEnd));
  std::vector<std::string_view> listings;
  for (size_t at = scriptEnd; at < input.size();) {
    at += kSeparator.size();
    const size_t end = std::min(input.find(kSeparator, at), input.size());
    if (at <= end) listings.push_back(input.substr(at, end - at));
    at = end;
  }

  ScriptedServer server(app, script, listings);
  int64_t now = 1000;
  RemoteDirectory directory(server, [&now] { return now; });
  std::map<std::string, std::string, std::less<>> fetched;  // by Bare(folder)

  for (int step = 0; step < 100 && !script.done(); ++step) {
    const uint8_t op = script.next();
    const uint8_t arg = script.next();
    const std::string folder = FolderOf(arg);
    switch (op % 8) {
      case 0:
      case 1: {
        std::string listing;
        const int listsBefore = server.lists;
        const int64_t length = directory.GetListing(folder, listing);
        FUZZ_CHECK(length == static_cast<int64_t>(listing.size()));
        if (server.lists != listsBefore) {
          if (length > 0) FUZZ_CHECK(listing == server.sent);
          if (!app.cancel.Requested() && !listing.empty())
            fetched[Bare(folder)] = listing;
        } else if (length > 0) {
          const auto known = fetched.find(Bare(folder));
          FUZZ_CHECK(known != fetched.end() && known->second == listing);
        }
        break;
      }
      case 2:
        directory.ChangeFolder(folder);
        break;
      case 3:
        directory.DropFolder(folder + (arg & 1 ? "/" : ""));
        break;
      case 4:
      case 5: {
        // Looking a file up lists its folder, which then is cached as well.
        const std::string path = FilePath(script.next(), folder, listings);
        const int listsBefore = server.lists;
        if (op % 8 == 4) {
          tallow::RemotePermissions permissions;
          directory.GetRemoteFileInfo(path, &permissions);
        } else {
          directory.RemoteFileExists(path);
        }
        if (server.lists != listsBefore && !app.cancel.Requested() && !server.sent.empty())
          fetched[Bare(tallow::SplitRemotePath(path).folder)] = server.sent;
        break;
      }
      case 6:
        directory.Reset();
        fetched.clear();
        break;
      case 7:
        now += arg - 64;  // the clock may also step back
        break;
    }
    app.cancel.Reset();
    CheckSlots(directory);
  }
  return 0;
}
