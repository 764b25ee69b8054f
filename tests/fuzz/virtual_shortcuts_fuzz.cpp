// libFuzzer target: any bytes as the virtual shortcuts file "VShort.cfg".
// Loading must not crash; the list it gives, saved and loaded again, is the
// same list, saved as the same bytes; and the saved file cut anywhere loads
// as the shortcuts that were whole before the cut, in order.
#include <stdlib.h>

#include <cstdint>
#include <fstream>
#include <string>
#include <string_view>
#include <vector>

#include "tests/fuzz/FuzzCheck.h"
#include "model/VirtualShortcuts.h"

namespace {

using tallow::VirtualShortcut;

bool Same(const VirtualShortcut& a, const VirtualShortcut& b) {
  return a.name == b.name && a.path == b.path && a.kind == b.kind && a.server == b.server &&
         a.user == b.user && a.password == b.password;
}

bool Same(const std::vector<VirtualShortcut>& a, const std::vector<VirtualShortcut>& b) {
  if (a.size() != b.size()) return false;
  for (size_t i = 0; i < a.size(); ++i)
    if (!Same(a[i], b[i])) return false;
  return true;
}

std::string Folder() {
  // In memory when possible: every input is written to a file and read back.
  char pattern[] = "/dev/shm/virtual-shortcuts-fuzz-XXXXXX";
  const char* folder = mkdtemp(pattern);
  FUZZ_CHECK(folder != nullptr);
  return folder;
}

std::string ReadBytes(const std::string& path) {
  std::ifstream file(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>()};
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static const std::string folder = Folder();
  static const std::string path = folder + "/" + tallow::kVirtualShortcutsFileName;
  const std::string_view input(reinterpret_cast<const char*>(data), size);
  {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(input.data(), static_cast<std::streamsize>(input.size()));
  }

  const std::vector<VirtualShortcut> loaded = tallow::LoadVirtualShortcuts(folder);
  FUZZ_CHECK(Same(loaded, tallow::DecodeVirtualShortcuts(input)));

  FUZZ_CHECK(tallow::SaveVirtualShortcuts(folder, loaded));
  const std::string saved = ReadBytes(path);
  FUZZ_CHECK(saved == tallow::EncodeVirtualShortcuts(loaded));
  FUZZ_CHECK(Same(tallow::LoadVirtualShortcuts(folder), loaded));

  // A save cut off anywhere keeps the shortcuts written whole before the cut.
  const size_t cut = size == 0 ? 0 : (data[0] * size / 256 + data[size - 1]) % (saved.size() + 1);
  const std::vector<VirtualShortcut> front =
      tallow::DecodeVirtualShortcuts(std::string_view(saved).substr(0, cut));
  FUZZ_CHECK(front.size() <= loaded.size());
  if (cut < saved.size() && !loaded.empty()) FUZZ_CHECK(front.size() < loaded.size());
  for (size_t i = 0; i < front.size(); ++i) FUZZ_CHECK(Same(front[i], loaded[i]));
  return 0;
}
