/*
 * Turns a device pattern into either one record looked up directly or a directory stream filtered
 * entry by entry. The constructor chooses between them by checking the last component for wild
 * cards. Next then hands out the single record once, or reads the folder, matches each name in
 * device form against the pattern and stats each match relative to the open directory. MakeRecord
 * builds every record, so both paths report attributes, sizes and link state the same way.
 */
#include "platform/FileFind.h"

#include <dirent.h>
#include <fcntl.h>

#include <cerrno>
#include <utility>

#include "platform/DevicePath.h"
#include "platform/FileAttributes.h"
#include "platform/LastError.h"
#include "platform/NameMatch.h"
#include "platform/NativeEntry.h"

namespace platform {
namespace {

bool IsDotOrDotDot(std::string_view name) { return name == "." || name == ".."; }

FindRecord MakeRecord(std::string deviceName, const std::string& nativePath,
                      const NativeEntry& entry) {
  FindRecord record;
  record.name = std::move(deviceName);
  record.attributes = NativeAttributes(nativePath, entry.mode);
  // Folders report size 0 whatever st_size holds.
  record.size = entry.IsDirectory() ? 0 : entry.size;
  record.times = entry.times;
  record.symbolicLink = entry.IsSymlink();
  return record;
}

}  // namespace

struct FileFinder::State {
  DIR* dir = nullptr;
  std::string folder;                // native folder of a wild-card search
  std::string pattern;               // its last component, device form
  std::optional<FindRecord> single;  // the result of an exact search
  ~State() {
    if (dir != nullptr) ::closedir(dir);
  }
};

FileFinder::FileFinder(std::string_view devicePattern) : state_(std::make_unique<State>()) {
  // Both separators count, so "a/b*.txt" splits the same way as "a\b*.txt". With no separator the
  // folder is empty, which resolves to the device root.
  size_t sep = devicePattern.find_last_of("\\/");
  std::string_view last =
      sep == std::string_view::npos ? devicePattern : devicePattern.substr(sep + 1);
  if (!HasWildcards(last)) {
    state_->single = FindEntry(devicePattern);
    return;
  }
  std::string_view folder = sep == std::string_view::npos ? "" : devicePattern.substr(0, sep);
  state_->folder = ToNativePath(folder);
  state_->pattern = last;
  state_->dir = ::opendir(state_->folder.c_str());
  if (state_->dir == nullptr) SetLastError(errno);
}

FileFinder::~FileFinder() = default;

bool FileFinder::Next(FindRecord& record) {
  // An exact search yields its record once; after that, dir is null and later calls return false.
  if (state_->single) {
    record = std::move(*state_->single);
    state_->single.reset();
    return true;
  }
  if (state_->dir == nullptr) return false;
  while (const dirent* item = ::readdir(state_->dir)) {
    std::string_view nativeName = item->d_name;
    if (IsDotOrDotDot(nativeName)) continue;
    std::string deviceName = NameFromNative(nativeName);
    // Both name and pattern are in device form, so a "\" inside a Linux name is compared as
    // U+F05C.
    if (!MatchesPattern(deviceName, state_->pattern)) continue;
    auto entry = ReadNativeEntry(::dirfd(state_->dir), item->d_name);
    if (!entry) continue;  // removed since the folder was read
    std::string nativePath = state_->folder;
    if (nativePath.back() != '/') nativePath.push_back('/');
    nativePath.append(nativeName);
    record = MakeRecord(std::move(deviceName), nativePath, *entry);
    return true;
  }
  ::closedir(state_->dir);
  state_->dir = nullptr;
  return false;
}

std::optional<FindRecord> FindEntry(std::string_view devicePath) {
  // The device root itself and paths ending in a separator name no entry.
  if (devicePath.empty() || devicePath.back() == '\\' || devicePath.back() == '/' ||
      IsDeviceRootPath(devicePath)) {
    SetLastError(ENOENT);
    return std::nullopt;
  }
  const std::string native = ToNativePath(devicePath);
  auto entry = ReadNativeEntry(AT_FDCWD, native.c_str());
  if (!entry) {
    SetLastError(errno);
    return std::nullopt;
  }
  return MakeRecord(NameFromNative(native.substr(native.rfind('/') + 1)), native, *entry);
}

}  // namespace platform
