#pragma once
// A big folder for the benches that show one: empty files with a few common
// endings, as a download folder has them.
#include <fcntl.h>
#include <unistd.h>

#include <string>

#include "tests/support/TempFolder.h"

namespace tallow::bench {

inline std::string BigFolderFileName(int i) {
  static const char* const kEndings[] = {".txt", ".pdf", ".jpg", ".tar.gz", ".c", ".html"};
  return "file" + std::to_string(i) + kEndings[i % 6];
}

// Makes `folder` (and its parents) with `count` empty files in it.
inline void MakeBigFolder(const std::string& folder, int count) {
  tallow::test::MakeFolders(folder);
  for (int i = 0; i < count; ++i) {
    const int fd =
        ::open((folder + "/" + BigFolderFileName(i)).c_str(), O_CREAT | O_WRONLY | O_CLOEXEC, 0644);
    if (fd >= 0) ::close(fd);
  }
}

}  // namespace tallow::bench
