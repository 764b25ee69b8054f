// The views' orders and paths: SortNames, the list's item comparison, and
// the tree's item paths and the list's path components.
#include <gtest/gtest.h>

#include <cctype>
#include <string>
#include <vector>

#include "ui/ItemPath.h"
#include "ui/NameSort.h"

namespace tallow {
namespace {

using Names = std::vector<std::string>;

TEST(SortNamesTest, SortsByLowerCaseNameOrExtension) {
  // By name compares lower-cased bytes, so "ärger" follows "zoo" because the UTF-8 lead byte of
  // "ä" is above every ASCII letter. By type "c.tar.GZ" keys on ".gz" and "Makefile" on
  // "makefile", and "." (0x2E) sorts before "m", so Makefile ends the list.
  struct Case {
    int mode;
    Names in, out;
  } cases[] = {
      {kNoSort, {"b", "A", "c"}, {"b", "A", "c"}},
      {kSortByName, {"b", "A", "c"}, {"A", "b", "c"}},
      // Lower case puts "_" (0x5F) before every letter.
      {kSortByName, {"Zebra", "apple", "_x", "Mango"}, {"_x", "apple", "Mango", "Zebra"}},
      {kSortByName, {"ärger", "zoo", "Alpha"}, {"Alpha", "zoo", "ärger"}},
      {kSortByName, {"one"}, {"one"}},
      {kSortByName, {}, {}},
      // By type: the text from the last "." on; a name without "." is its own key.
      {kSortByType,
       {"b.txt", "a.doc", "Makefile", "c.tar.GZ"},
       {"a.doc", "c.tar.GZ", "b.txt", "Makefile"}},
      // Modes 3 and 4 sort by name.
      {kSortBySize, {"c", "B", "a", "d", "e"}, {"a", "B", "c", "d", "e"}},
  };
  // SortNames reorders the vector in place, which is why the loop takes each case by non-const
  // reference.
  for (Case& c : cases) {
    SortNames(c.in, c.mode);
    EXPECT_EQ(c.in, c.out) << c.mode;
  }
}

TEST(SortNamesTest, WordsMoveWithTheirNames) {
  // Largest at the front and smallest at the back: both ends of one pass.
  Names names = {"e", "b", "d", "a", "c", "f", "g"};
  std::vector<uint32_t> words = {5, 2, 4, 1, 3, 6, 7};
  // The optional third argument is a vector of words permuted together with the names, so each
  // word stays beside its name.
  SortNames(names, kSortByName, &words);
  EXPECT_EQ(names, (Names{"a", "b", "c", "d", "e", "f", "g"}));
  EXPECT_EQ(words, (std::vector<uint32_t>{1, 2, 3, 4, 5, 6, 7}));
  Names reversed = {"z", "y", "x", "w"};
  std::vector<uint32_t> order = {0, 1, 2, 3};
  SortNames(reversed, kSortByName, &order);
  EXPECT_EQ(reversed, (Names{"w", "x", "y", "z"}));
  // Given "z" to "w" reversed, the words come out 3, 2, 1, 0, each still the input position of its
  // name.
  EXPECT_EQ(order, (std::vector<uint32_t>{3, 2, 1, 0}));
}

TEST(SortNamesTest, NamesEqualOnceLowerCasedKeepTheirListingOrder) {
  // Names equal once lower-cased keep their input order: "A" (at 1) precedes "a" (at 3) and "b"
  // (at 0) precedes "B" (at 2); the three ".txt" keys of the type case behave the same way.
  struct Case {
    int mode;
    Names in, out;
  } cases[] = {
      {kSortByName, {"b", "A", "B", "a", "readme", "README"}, {"A", "a", "b", "B", "readme", "README"}},
      {kSortByType, {"x.TXT", "a.doc", "b.txt", "c.Txt"}, {"a.doc", "x.TXT", "b.txt", "c.Txt"}},
  };
  for (Case& c : cases) {
    SortNames(c.in, c.mode);
    EXPECT_EQ(c.in, c.out) << c.mode;
  }
}

TEST(SortNamesTest, AFolderOfManyNamesComesOutOrderedAndStable) {
  // 20,000 names from 50 keys in many letter cases: the result is ordered by
  // key, and names of one key keep the order of their words (their listing
  // positions).
  Names names;
  std::vector<uint32_t> words;
  for (uint32_t i = 0; i < 20000; ++i) {
    // Multiplying by 7919 and taking the remainder by 50 spreads the keys file0 to file49 over the
    // indexes; a multiple of 3 upper-cases "f" and a multiple of 5 upper-cases "l", so i = 15
    // gives 118785 % 50 = 35 and the name "FiLe35".
    std::string name = "file" + std::to_string((i * 7919u) % 50u);
    if (i % 3 == 0) name[0] = 'F';
    if (i % 5 == 0) name[2] = 'L';
    names.push_back(name);
    words.push_back(i);
  }
  const Names original = names;
  SortNames(names, kSortByName, &words);
  ASSERT_EQ(names.size(), original.size());
  auto lower = [](std::string t) {
    for (char& c : t) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return t;
  };
  for (std::size_t i = 0; i < names.size(); ++i) {
    // Each word is its name's input index, so names[i] must equal original[words[i]] after the
    // sort.
    ASSERT_EQ(names[i], original[words[i]]) << "the word moved with its name";
    if (i == 0) continue;
    const std::string a = lower(names[i - 1]), b = lower(names[i]);
    ASSERT_LE(a, b) << i;
    // For equal lower-cased keys the words must rise, which checks stability across the whole
    // input.
    if (a == b) {
      ASSERT_LT(words[i - 1], words[i]) << "listing order kept at " << i;
    }
  }
}

TEST(ItemOrderTest, FoldersFirstThenByModeWithUnknownIndexesEqual) {
  ItemOrder order;
  // An item word holds the kind in the low 16 bits and the key index in the high 16 bits, the
  // index counting the Add calls from 0.
  const auto data = [](uint16_t kind, int index) { return kind | (uint32_t(index) << 16); };
  order.Add("_private", 0, 0);      // 0: folder
  order.Add("Alpha", 0, 0);         // 1: folder
  order.Add("small.txt", 10, 300);  // 2
  // In these checks a larger second Add argument sorts first by size and a larger third one first
  // by date: big.txt (9000) precedes small.txt (10) by size, small.txt (300) precedes big.txt
  // (100) by date.
  order.Add("big.txt", 9000, 100);  // 3
  const uint32_t privateFolder = data(0x0100, 0), alpha = data(0x0100, 1);
  const uint32_t small = data(0x1000, 2), big = data(0x1000, 3);
  const uint32_t ftpRoot = data(0x0401, 0);

  order.compareMode = kSortByName;
  // Name mode compares upper-cased names, so "_" (0x5F) sorts after "A" (0x41).
  EXPECT_GT(order.Compare(privateFolder, alpha), 0) << "upper case puts \"_\" after letters";
  EXPECT_LT(order.Compare(ftpRoot, small), 0) << "a root counts as a folder";
  EXPECT_GT(order.Compare(big, alpha), 0);
  order.compareMode = kSortBySize;
  EXPECT_LT(order.Compare(big, small), 0);
  EXPECT_EQ(order.Compare(big, big), 0);
  order.compareMode = kSortByDate;
  EXPECT_LT(order.Compare(small, big), 0);
  // An index with no Add behind it compares equal instead of failing.
  EXPECT_EQ(order.Compare(small, data(0x1000, 99)), 0) << "index outside the keys";
  order.compareMode = kNoSort;
  EXPECT_EQ(order.Compare(small, big), 0);
  // kNoSort makes two files equal but still puts a folder before a file.
  EXPECT_LT(order.Compare(alpha, big), 0) << "folders first in every mode";
}

TEST(ItemPathTest, TreePathsDropTheRootText) {
  struct Case {
    Names texts;
    std::string path;
  } cases[] = {
      {{"My Computer"}, ""},
      {{"My Computer", "Windows"}, "Windows"},
      {{"My Computer", "Windows", "System"}, "Windows\\System"},
      {{"My Computer", "Music and Songs", "Übersicht"}, "Music and Songs\\Übersicht"},
      {{"\\", "Windows"}, "\\Windows"},  // a root text ending in "\" is kept
  };
  // TreeItemPath drops the first text and joins the rest with "\"; a root text of "\" is kept, so
  // {"\", "Windows"} gives "\Windows".
  for (const Case& c : cases) EXPECT_EQ(TreeItemPath(c.texts), c.path);
}

TEST(ItemPathTest, ListPathPartsRoundTrip) {
  struct Case {
    std::string path;
    Names parts;
    std::string joined;
  } cases[] = {
      {"", {""}, "\\"},
      {"\\", {""}, "\\"},
      {"\\Windows\\", {"", "Windows"}, "\\Windows\\"},
      {"Windows\\System", {"Windows", "System"}, "Windows\\System\\"},
      {"a b\\ü", {"a b", "ü"}, "a b\\ü\\"},
  };
  // SplitPathParts drops a trailing "\" and turns a leading one into an empty first part;
  // JoinPathParts writes "\" after each part, so {"", "Windows"} becomes "\Windows\" and {""}
  // becomes "\".
  for (const Case& c : cases) {
    EXPECT_EQ(SplitPathParts(c.path), c.parts) << c.path;
    EXPECT_EQ(JoinPathParts(c.parts), c.joined) << c.path;
  }
  // SameFolderPath ignores leading and trailing separators but not a difference in depth.
  EXPECT_TRUE(SameFolderPath("Windows", "\\Windows\\"));
  EXPECT_TRUE(SameFolderPath("", "\\"));
  EXPECT_FALSE(SameFolderPath("Windows", "Windows\\System"));
}

}  // namespace
}  // namespace tallow
