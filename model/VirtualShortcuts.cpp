/*
 * Reads and writes the virtual shortcut list as an archive. Encoding writes the count and then
 * each shortcut's fields in a fixed order, with the password masked as UTF-16 units; decoding
 * reads them back in the same order and applies the mask again. Loading reads the whole file and
 * decodes it; saving encodes into a side file and renames it over the old one.
 */
#include "model/VirtualShortcuts.h"

#include <cstdio>
#include <fstream>
#include <iterator>

#include "app/TextMask.h"
#include "model/ArchiveText.h"
#include "platform/DataFolder.h"
#include "platform/Utf16.h"

namespace tallow {

std::string EncodeVirtualShortcuts(const std::vector<VirtualShortcut>& shortcuts) {
  ArchiveWriter out;
  out.U32(static_cast<uint32_t>(shortcuts.size()));
  for (const VirtualShortcut& shortcut : shortcuts) {
    out.Text(shortcut.name);
    out.Text(shortcut.path);
    out.U16(shortcut.kind);
    out.Text(shortcut.server);
    out.Text(shortcut.user);
    // The password goes out as raw units after MaskUnits rather than through Text, so decoding
    // must read it with Units and apply MaskUnits again.
    out.Units(MaskUnits(platform::Utf8ToUtf16(shortcut.password)));
  }
  return out.bytes();
}

std::vector<VirtualShortcut> DecodeVirtualShortcuts(std::string_view bytes) {
  ArchiveReader in(bytes);
  std::vector<VirtualShortcut> shortcuts;
  const auto count = in.U32();
  // A file too short to hold the count gives an empty list.
  if (!count) return shortcuts;
  // The count is not trusted for allocation: a damaged one ends at the data's end.
  for (uint32_t i = 0; i < *count; ++i) {
    auto name = in.Text();
    auto path = in.Text();
    auto kind = in.U16();
    auto server = in.Text();
    auto user = in.Text();
    auto password = in.Units();
    // All six fields are read before the check, so a shortcut cut off anywhere is dropped whole,
    // together with all that follow it.
    if (!name || !path || !kind || !server || !user || !password) break;
    shortcuts.push_back({std::move(*name), std::move(*path), *kind, std::move(*server),
                         std::move(*user), platform::Utf16ToUtf8(MaskUnits(*password))});
  }
  return shortcuts;
}

namespace {

std::string FilePath(const std::string& folder) {
  return folder + "/" + kVirtualShortcutsFileName;
}

}  // namespace

std::vector<VirtualShortcut> LoadVirtualShortcuts(const std::string& folder) {
  std::ifstream file(FilePath(folder), std::ios::binary);
  if (!file) return {};
  const std::string bytes{std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>()};
  return DecodeVirtualShortcuts(bytes);
}

bool SaveVirtualShortcuts(const std::string& folder, const std::vector<VirtualShortcut>& shortcuts) {
  const std::string path = FilePath(folder);
  const std::string partial = path + ".new";
  // The side file is made by CreatePrivateFile before any bytes are written; if that fails,
  // nothing on disk changes.
  if (!platform::CreatePrivateFile(partial)) return false;
  const std::string bytes = EncodeVirtualShortcuts(shortcuts);
  std::ofstream file(partial, std::ios::binary | std::ios::trunc);
  file.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
  file.close();
  // Closing first lets write errors show in the stream state. Only a wholly written file is
  // renamed over the old one; on any failure the side file is removed and the previous list stays.
  if (!file || std::rename(partial.c_str(), path.c_str()) != 0) {
    std::remove(partial.c_str());
    return false;
  }
  return true;
}

}  // namespace tallow
