/*
 * Local file helpers and one path splitter. RemoveTree deletes a folder tree by recursion, one
 * open enumeration per level of depth, after DeleteLocalTree has checked the path; CopyLocalFile
 * streams a file in 1 MiB blocks; UpperAscii changes only ASCII letters.
 */
#include "model/PathUtils.h"

#include <vector>

#include "platform/DevicePath.h"
#include "platform/FileAttributes.h"
#include "platform/FileFind.h"
#include "platform/FileHandle.h"
#include "platform/FileOps.h"

namespace tallow {
namespace {

constexpr size_t kCopyBlockSize = 1 << 20;

char UpperCase(char c) { return (c >= 'a' && c <= 'z') ? static_cast<char>(c - 'a' + 'A') : c; }

// `folder` has no trailing separator. Its attributes become normal before its
// entries are deleted: a read-only folder would keep them from going.
bool RemoveTree(const std::string& folder) {
  platform::SetFileAttributes(folder, platform::kAttributeNormal);
  const std::string prefix = folder + "\\";
  {
    platform::FileFinder finder(prefix + "*.*");
    platform::FindRecord entry;
    while (finder.Next(entry)) {
      if (entry.name.empty()) continue;
      if ((entry.attributes & platform::kAttributeDirectory) != 0) {
        // Results of the removals inside are not checked; whatever stays makes RemoveFolder below
        // fail.
        RemoveTree(prefix + entry.name);
      } else {
        platform::DeleteFile(prefix + entry.name);  // a read-only file stays
      }
    }
  }
  return platform::RemoveFolder(folder);
}

}  // namespace

RemotePathParts SplitRemotePath(std::string_view path) {
  size_t sep = path.rfind('\\');
  // A backslash wins: in "a\b/c" the "/" after it is left in the name.
  if (sep == std::string_view::npos) sep = path.rfind('/');
  if (sep == std::string_view::npos) return {"", std::string(path)};
  return {std::string(path.substr(0, sep)), std::string(path.substr(sep + 1))};
}

bool DeleteLocalTree(std::string_view folder) {
  while (folder.ends_with('\\') || folder.ends_with('/')) folder.remove_suffix(1);
  // Removing everything below the device root is never what a caller means.
  if (platform::IsDeviceRootPath(folder)) return false;
  auto self = platform::FindEntry(folder);
  if (!self || (self->attributes & platform::kAttributeDirectory) == 0) return false;
  return RemoveTree(std::string(folder));
}

bool CopyLocalFile(std::string_view source, std::string_view destination) {
  platform::FileHandle in;
  if (!in.Open(source, platform::FileHandle::Mode::Read)) return false;
  // Checked before the destination is opened, because opening for writing creates or empties it.
  if (platform::SameFile(source, destination)) return false;
  platform::FileHandle out;
  if (!out.Open(destination, platform::FileHandle::Mode::Write)) return false;
  std::vector<char> buffer(kCopyBlockSize);
  while (true) {
    int64_t count = in.Read(buffer.data(), buffer.size());
    // A negative count is a read error and 0 the end of the file.
    if (count < 0) return false;
    if (count == 0) break;
    if (!out.Write(buffer.data(), static_cast<size_t>(count))) return false;
  }
  // Closing can fail too, so it decides the result; the input is closed only after the output
  // closed well.
  return out.Close() && in.Close();
}

char* UpperAscii(char* text) {
  for (char* p = text; *p != '\0'; ++p) *p = UpperCase(*p);
  return text;
}

void UpperAscii(std::span<char> bytes) {
  for (char& c : bytes) c = UpperCase(c);
}

}  // namespace tallow
