// The refresh list keeps the top folders a job changed, per side.
#include <gtest/gtest.h>

#include "ops/RefreshFolderList.h"

namespace tallow {
namespace {

// Each case adds folders in order to a new list and compares the whole result, order included.
TEST(RefreshFolderListTest, KeepsTopFoldersOnlyWhateverTheOrderOfAdding) {
  using F = RefreshFolder;
  // Here a match must end at a separator: "ab" is not below "a". An empty path is the side's root
  // and swallows that side. A second spelling of a listed folder keeps the first spelling.
  struct Case {
    const char* what;
    std::vector<F> adds;
    std::vector<F> listed;
  } cases[] = {
      {"subfolder after its folder",
       {{"a", Side::Local}, {"a\\b", Side::Local}},
       {{"a", Side::Local}}},
      {"subfolder before its folder",
       {{"a\\b", Side::Local}, {"a", Side::Local}},
       {{"a", Side::Local}}},
      {"a folder takes the place of all it holds",
       {{"x", Side::Local}, {"a/b", Side::Local}, {"a\\c", Side::Local}, {"a", Side::Local}},
       {{"x", Side::Local}, {"a", Side::Local}}},
      {"a name that merely begins alike is another folder",
       {{"ab", Side::Local}, {"a", Side::Local}, {"abc", Side::Local}},
       {{"ab", Side::Local}, {"a", Side::Local}, {"abc", Side::Local}}},
      {"leading separators go",
       {{"\\a", Side::Local}, {"/a/b", Side::Ftp}},
       {{"a", Side::Local}, {"a/b", Side::Ftp}}},
      {"the sides are apart",
       {{"pub", Side::Ftp}, {"pub\\x", Side::Local}},
       {{"pub", Side::Ftp}, {"pub\\x", Side::Local}}},
      {"the root holds its side",
       {{"a", Side::Ftp}, {"", Side::Ftp}, {"b", Side::Ftp}},
       {{"", Side::Ftp}}},
      {"the same folder twice",
       {{"a\\b", Side::Local}, {"a/b", Side::Local}},
       {{"a\\b", Side::Local}}},
  };
  // A new list per case, so no case sees another's folders.
  for (const Case& c : cases) {
    RefreshFolderList list;
    for (const F& f : c.adds) list.add(f.path, f.side);
    EXPECT_EQ(list.folders(), c.listed) << c.what;
  }
}

// contains matches exact folders only, treats "\\" and "/" alike, and keeps the two sides apart.
// After clear, nothing is found.
TEST(RefreshFolderListTest, LooksUpExactFoldersWithEitherSeparator) {
  RefreshFolderList list;
  list.add("a\\b", Side::Local);
  EXPECT_TRUE(list.contains("a/b", Side::Local));
  EXPECT_TRUE(list.contains("a\\b", Side::Local));
  EXPECT_FALSE(list.contains("a", Side::Local));
  EXPECT_FALSE(list.contains("a\\b\\c", Side::Local));
  EXPECT_FALSE(list.contains("a/b", Side::Ftp));
  list.clear();
  EXPECT_FALSE(list.contains("a/b", Side::Local));
}

}  // namespace
}  // namespace tallow
