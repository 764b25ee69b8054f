#pragma once
// The folders a job changed, for the views to read again afterwards. Only
// top folders are kept per side: a folder inside one already listed adds
// nothing, and a folder that holds listed ones takes their place.
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace tallow {

enum class Side : uint8_t { Local = 0, Ftp = 1 };

struct RefreshFolder {
  std::string path;
  Side side = Side::Local;
  bool operator==(const RefreshFolder&) const = default;
};

class RefreshFolderList {
 public:
  void clear() { folders_.clear(); }
  // A leading "\" or "/" of the path is dropped; the empty path is the root
  // of its side. Folders are compared by whole components ("ab" is not
  // inside "a"), "\" and "/" alike.
  void add(std::string_view path, Side side);
  // Whether exactly this folder is listed on that side ("\" and "/" alike).
  bool contains(std::string_view path, Side side) const;
  const std::vector<RefreshFolder>& folders() const { return folders_; }

 private:
  std::vector<RefreshFolder> folders_;
};

}  // namespace tallow
