// The clipboard's entries: one per item, local paths without a leading "\".
#include "model/Clipboard.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>
#include <tuple>
#include <vector>

namespace tallow {
namespace {

using Entry = std::tuple<std::string, std::string, ItemKind>;  // path, name, kind

std::vector<Entry> Entries(const Clipboard& clipboard) {
  std::vector<Entry> entries;
  for (std::size_t i = 0; i < clipboard.count(); ++i) {
    entries.emplace_back(clipboard.path(i), clipboard.name(i), clipboard.kind(i));
  }
  return entries;
}

TEST(ClipboardTest, HoldsEachItemOnce) {
  struct Add {
    const char* name;
    const char* path;
    ItemKind kind;
    bool added;
  } adds[] = {
      {"a.txt", "docs\\a.txt", kLocalFile, true},
      {"a.txt", "docs\\a.txt", kLocalFile, false},    // the same item again
      {"a.txt", "\\docs\\a.txt", kLocalFile, false},  // the same, with the leading backslash
      {"a.txt", "docs\\a.txt", kFtpFile, true},       // same path, another kind
      {"b.txt", "docs\\a.txt", kLocalFile, true},     // same path, another name
      {"pub", "\\pub", kFtpFolder, true},             // stored without the backslash
      {"", "\\", kLocalFolder, true},                 // the local root
      {"", "", kLocalFolder, false},
  };
  Clipboard clipboard;
  for (const Add& a : adds) EXPECT_EQ(clipboard.add(a.name, a.path, a.kind), a.added) << a.path;

  EXPECT_EQ(Entries(clipboard), (std::vector<Entry>{
                                    {"docs\\a.txt", "a.txt", kLocalFile},
                                    {"docs\\a.txt", "a.txt", kFtpFile},
                                    {"docs\\a.txt", "b.txt", kLocalFile},
                                    {"pub", "pub", kFtpFolder},
                                    {"", "", kLocalFolder},
                                }));
}

TEST(ClipboardTest, ClearEmptiesTheEntriesAndKeepsTheOptions) {
  Clipboard clipboard;
  EXPECT_TRUE(clipboard.isEmpty());
  clipboard.cutMode = true;
  clipboard.onlyIfNewer = true;
  clipboard.add("x", "x", kLocalFile);
  EXPECT_FALSE(clipboard.isEmpty());

  clipboard.clear();
  EXPECT_TRUE(clipboard.isEmpty());
  EXPECT_EQ(clipboard.count(), 0u);
  EXPECT_TRUE(clipboard.cutMode);
  EXPECT_TRUE(clipboard.onlyIfNewer);
  EXPECT_TRUE(clipboard.add("x", "x", kLocalFile));  // nothing of the old entry remains
}

}  // namespace
}  // namespace tallow
