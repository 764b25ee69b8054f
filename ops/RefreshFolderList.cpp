#include "ops/RefreshFolderList.h"

#include <algorithm>

namespace tallow {
namespace {

std::string Slashed(std::string_view path) {
  std::string result(path);
  std::replace(result.begin(), result.end(), '\\', '/');
  return result;
}

// Whether `folder` is `top` or lies below it (both with "/" separators).
bool IsWithin(std::string_view folder, std::string_view top) {
  if (top.empty()) return true;  // the root holds everything of its side
  return folder.starts_with(top) && (folder.size() == top.size() || folder[top.size()] == '/');
}

}  // namespace

void RefreshFolderList::add(std::string_view path, Side side) {
  if (path.starts_with('\\') || path.starts_with('/')) path.remove_prefix(1);
  const std::string folder = Slashed(path);
  for (const RefreshFolder& listed : folders_) {
    if (listed.side == side && IsWithin(folder, Slashed(listed.path))) return;
  }
  const auto firstInside = std::find_if(
      folders_.begin(), folders_.end(),
      [&](const RefreshFolder& f) { return f.side == side && IsWithin(Slashed(f.path), folder); });
  if (firstInside == folders_.end()) {
    folders_.push_back({std::string(path), side});
    return;
  }
  // The new folder takes the place of the first one it holds; the others go.
  *firstInside = {std::string(path), side};
  const auto at = firstInside - folders_.begin();
  folders_.erase(std::remove_if(folders_.begin() + at + 1, folders_.end(),
                                [&](const RefreshFolder& f) {
                                  return f.side == side && IsWithin(Slashed(f.path), folder);
                                }),
                 folders_.end());
}

bool RefreshFolderList::contains(std::string_view path, Side side) const {
  const std::string wanted = Slashed(path);
  return std::any_of(folders_.begin(), folders_.end(), [&](const RefreshFolder& f) {
    return f.side == side && Slashed(f.path) == wanted;
  });
}

}  // namespace tallow
