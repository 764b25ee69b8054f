// The local folder walks: folder order, tree sizes, and the expansion of a
// local folder copy into job records and destination folders.
#include <fcntl.h>
#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <set>
#include <utility>

#include "fw/Backend.h"
#include "fw/ScopedBackend.h"
#include "fw/headless/HeadlessBackend.h"
#include "model/LocalTreeWalker.h"
#include "model/TransactionFile.h"
#include "tests/support/TempFolder.h"

namespace tallow {
namespace {

namespace fs = std::filesystem;
using test::MakeFolders;
using ::testing::ElementsAre;
using ::testing::IsEmpty;
using ::testing::UnorderedElementsAreArray;

using Copy = std::pair<std::string, std::string>;  // source, destination

// Each test gets a fresh sandbox whose device root resolves the backslash paths given to the
// walker. Members are built in declaration order, so `ui` exists before `useBackend_` installs it
// and outlives it; every message the walker shows lands in `ui.messages()`.
class LocalTreeWalkerTest : public ::testing::Test {
 protected:
  // Tests make files through this native path but hand the walker backslash paths relative to the
  // device root.
  std::string Native(const std::string& relative) const { return sandbox.Device(relative); }
  // Writes a file below the device root, making its folders first.
  void Put(const std::string& relative, const std::string& bytes) const {
    MakeFolders(fs::path(Native(relative)).parent_path().string());
    test::WriteFile(Native(relative), bytes);
  }

  // The tree every expansion test copies: files at the top, in a subfolder,
  // two levels down, and an empty folder.
  void MakeSourceTree() const {
    Put("src/top.txt", "t");
    Put("src/sub/middle.txt", "mm");
    Put("src/sub/deep/bottom.txt", "bbb");
    MakeFolders(Native("src/empty"));
  }

  // Expands `source` into `destination` and returns the records written.
  std::vector<JobRecord> Expand(const std::string& source, const std::string& destination,
                                bool cut = false, bool onlyIfNewer = false) {
    // Opens a new job file and header before the walker writes into it; the header values are
    // passed through as they stand.
    TransactionFile job;
    EXPECT_TRUE(job.open("\\job.ftx", true, false));
    EXPECT_TRUE(job.writeHeader({"l", "l", "l", 0}));
    LocalTreeWalker walker;
    walker.SetCopyRoots(source, destination);
    EXPECT_TRUE(walker.ExpandLocalCopy(job, cut, onlyIfNewer));
    // The walk must leave its collected folder list drained, so a walker carries no folders from
    // one expansion to the next.
    EXPECT_THAT(walker.folders, IsEmpty());
    return job.readAllRecords();
  }

  // Reduces records to (source, destination) pairs; any record not of kind LocalCopy fails the
  // test.
  static std::vector<Copy> Copies(const std::vector<JobRecord>& records) {
    std::vector<Copy> copies;
    for (const JobRecord& r : records) {
      EXPECT_EQ(r.kind, RecordKind::LocalCopy);
      copies.emplace_back(r.firstPath, r.secondPath);
    }
    return copies;
  }

  test::Sandbox sandbox;
  fw::headless::HeadlessBackend ui;
  fw::ScopedBackend useBackend_{ui};
};

// destRoot is the destination, a backslash, then the source's last component, with leading and
// trailing backslashes dropped. For example, "a\\b\\" into "c" gives "c\\b", and "b" into "\\c\\d"
// gives "c\\d\\b". An empty destination leaves only the component, while sourceRoot keeps the
// spelling it was given.
TEST_F(LocalTreeWalkerTest, CopyRootsPutTheSourcesLastComponentBelowTheDestination) {
  struct Case {
    const char* source;
    const char* destination;
    const char* destRoot;
  } cases[] = {
      {"a\\b", "c", "c\\b"}, {"a\\b\\", "c", "c\\b"}, {"\\a\\b", "", "b"},        {"b", "", "b"},
      {"b", "c", "c\\b"},    {"\\b", "c\\", "c\\b"},  {"b", "\\c\\d", "c\\d\\b"},
  };
  for (const Case& c : cases) {
    LocalTreeWalker walker;
    walker.SetCopyRoots(c.source, c.destination);
    EXPECT_EQ(walker.destRoot, c.destRoot) << c.source << " into " << c.destination;
    EXPECT_EQ(walker.sourceRoot, c.source);
  }
}

TEST_F(LocalTreeWalkerTest, ExpansionIsTheSameWhateverTheSpellingOfTheSource) {
  const std::vector<Copy> expected = {
      {"src\\top.txt", "dst\\src\\top.txt"},  // the root's own files go straight into destRoot
      {"src\\sub\\middle.txt", "dst\\src\\sub\\middle.txt"},
      {"src\\sub\\deep\\bottom.txt", "dst\\src\\sub\\deep\\bottom.txt"},
  };
  // dst is removed each round, so every spelling must create the destination folders itself and
  // not find them left by the previous round.
  for (const char* source : {"src", "src\\", "\\src", "\\src\\"}) {
    SCOPED_TRACE(source);
    fs::remove_all(Native("dst"));
    MakeSourceTree();
    MakeFolders(Native("dst"));

    std::vector<Copy> copies = Copies(Expand(source, "dst"));
    for (Copy& copy : copies) {
      // A source spelt with a leading backslash keeps it in the records; stripping it lets one
      // expected list serve all four spellings.
      if (copy.first.starts_with('\\')) copy.first.erase(0, 1);  // as the source was spelt
    }
    EXPECT_THAT(copies, UnorderedElementsAreArray(expected));
    // The empty folder yields no record but must still be created at the destination.
    for (const char* folder : {"dst/src", "dst/src/sub", "dst/src/sub/deep", "dst/src/empty"}) {
      EXPECT_TRUE(fs::is_directory(Native(folder))) << folder;
    }
    // This would appear if the root and a subfolder name were joined without a separator.
    EXPECT_FALSE(fs::exists(Native("dst/srcsub")));
    EXPECT_THAT(ui.messages(), IsEmpty());
  }
}

TEST_F(LocalTreeWalkerTest, RecordsCarryTheCutAndOnlyIfNewerFlags) {
  struct Case {
    bool cut;
    bool onlyIfNewer;
    RecordFlags flags;
  } cases[] = {{false, false, 0},
               {true, false, kRemoveSource},
               {false, true, kOnlyIfNewer},
               {true, true, kRemoveSource | kOnlyIfNewer}};
  Put("src/only.txt", "x");
  MakeFolders(Native("dst"));
  // Each round expects exactly one record, so each Expand must start its job file anew rather than
  // append to the last round's records.
  for (const Case& c : cases) {
    std::vector<JobRecord> records = Expand("src", "dst", c.cut, c.onlyIfNewer);
    ASSERT_EQ(records.size(), 1u);
    EXPECT_EQ(records[0].flags, c.flags) << c.cut << c.onlyIfNewer;
    EXPECT_EQ(records[0].status, RecordStatus::NotProcessed);
    EXPECT_EQ(records[0].secondPath, "dst\\src\\only.txt");
  }
}

TEST_F(LocalTreeWalkerTest, ExistingDestinationFoldersAreReusedSilently) {
  MakeSourceTree();
  // A destination folder that already exists, holding a file of its own, must neither stop the
  // expansion nor lose that file.
  Put("dst/src/sub/keep.txt", "kept");

  const std::vector<Copy> copies = Copies(Expand("src", "dst"));

  EXPECT_THAT(copies,
              ::testing::Contains(Copy{"src\\sub\\middle.txt", "dst\\src\\sub\\middle.txt"}));
  EXPECT_EQ(test::ReadFile(Native("dst/src/sub/keep.txt")), "kept");
  EXPECT_THAT(ui.messages(), IsEmpty());
}

TEST_F(LocalTreeWalkerTest, AFolderThatCannotBeCreatedIsReportedAndItsFilesLeftOut) {
  MakeSourceTree();
  Put("src/other/o.txt", "o");
  // A file where the copy of "sub" belongs: "sub" itself counts as existing,
  // but its subfolder "deep" cannot be made inside a file.
  Put("dst/src/sub", "in the way");

  // Creating dst\src\sub\deep fails because dst\src\sub is a file. That gives exactly one error
  // message naming the folder, and bottom.txt gets no record. The other branches and the root's
  // files are still expanded.
  const std::vector<Copy> copies = Copies(Expand("src", "dst"));

  ASSERT_EQ(ui.messages().size(), 1u);
  EXPECT_EQ(ui.messages()[0].text, "Can not create directory dst\\src\\sub\\deep");
  EXPECT_EQ(ui.messages()[0].caption, "Error");
  for (const Copy& copy : copies) EXPECT_EQ(copy.first.find("bottom.txt"), std::string::npos);
  // The walk went on with the rest of the tree.
  EXPECT_THAT(copies, ::testing::Contains(Copy{"src\\other\\o.txt", "dst\\src\\other\\o.txt"}));
  EXPECT_THAT(copies, ::testing::Contains(Copy{"src\\top.txt", "dst\\src\\top.txt"}));
}

// Folder names end in a backslash, the root comes first, and each folder precedes its own
// subfolders; files add no entries.
TEST_F(LocalTreeWalkerTest, FoldersAreCollectedDepthFirstEachBeforeItsSubfolders) {
  MakeFolders(Native("r/x/y"));
  MakeFolders(Native("r/z"));
  Put("r/file", "");

  LocalTreeWalker walker;
  walker.CollectFolders("r");

  // Either order of the siblings is the file system's; the subtree of x stays together.
  const std::set<std::vector<std::string>> valid = {
      {"r\\", "r\\x\\", "r\\x\\y\\", "r\\z\\"},
      {"r\\", "r\\z\\", "r\\x\\", "r\\x\\y\\"},
  };
  EXPECT_TRUE(valid.count(walker.folders)) << ::testing::PrintToString(walker.folders);
}

// A missing folder sizes to 0 like an empty one rather than failing.
TEST_F(LocalTreeWalkerTest, TreeSizesAreExactSixtyFourBitSums) {
  MakeFolders(Native("empty"));
  EXPECT_EQ(LocalTreeWalker().TreeSize("empty"), 0u);
  EXPECT_EQ(LocalTreeWalker().TreeSize("missing"), 0u);

  Put("big/small.txt", "12345");
  Put("big/inner/.hidden", "123");
  // (5 << 30) + 7 is 5368709127 bytes, so the expected total is 5368709135, which no 32-bit sum
  // could hold.
  const uint64_t huge = (uint64_t{5} << 30) + 7;  // past what 32 bits can sum
  // ftruncate makes the file that long without writing its bytes.
  const int fd = ::open(Native("big/inner/huge.bin").c_str(), O_WRONLY | O_CREAT, 0644);
  ASSERT_GE(fd, 0);
  ASSERT_EQ(::ftruncate(fd, static_cast<off_t>(huge)), 0);
  ::close(fd);

  LocalTreeWalker walker;
  // Hidden files count; the sum covers every level below "big".
  EXPECT_EQ(walker.TreeSize("big"), huge + 5 + 3);
  EXPECT_EQ(LocalTreeWalker::FolderFilesSize("big"), 5u);  // the folder's own files only
  EXPECT_THAT(walker.folders, IsEmpty());
}

// The link is never entered: CollectFolders lists only the root, and Expand copies nothing from
// the target and makes no folder for the link.
TEST_F(LocalTreeWalkerTest, SymbolicLinksAreNeverFollowedOutOfTheTree) {
  Put("outside/secret.txt", "0123456789");
  Put("tree/own.txt", "ab");
  ASSERT_EQ(::symlink(Native("outside").c_str(), Native("tree/link").c_str()), 0);

  LocalTreeWalker walker;
  walker.CollectFolders("tree");
  EXPECT_THAT(walker.folders, ElementsAre("tree\\"));

  // The link counts as an entry of its own, its size being the length of the target path it
  // stores.
  const uint64_t linkSize = fs::read_symlink(Native("tree/link")).string().size();
  EXPECT_EQ(LocalTreeWalker().TreeSize("tree"), 2 + linkSize);

  for (const Copy& copy : Copies(Expand("tree", "dst"))) {
    EXPECT_EQ(copy.first.find("secret"), std::string::npos) << copy.first;
  }
  EXPECT_FALSE(fs::exists(Native("dst/tree/link")));  // no folder was made for the link
}

// ListFiles returns files and links but not folders. The dangling link's size 7 is the length of
// "nowhere", its stored target. LocalFileExists accepts folders and dangling links, and tolerates
// a leading backslash.
TEST_F(LocalTreeWalkerTest, ListsFilesAndFindsEntriesOfEveryKind) {
  Put("f/a.txt", "abc");
  MakeFolders(Native("f/folder"));
  ASSERT_EQ(::symlink("nowhere", Native("f/dangling").c_str()), 0);

  std::vector<std::pair<std::string, uint64_t>> files;
  for (const LocalFileEntry& e : LocalTreeWalker::ListFiles("f\\"))
    files.emplace_back(e.name, e.size);
  EXPECT_THAT(files, UnorderedElementsAreArray(std::vector<std::pair<std::string, uint64_t>>{
                         {"a.txt", 3}, {"dangling", 7}}));

  EXPECT_TRUE(LocalTreeWalker::LocalFileExists("f\\a.txt"));
  EXPECT_TRUE(LocalTreeWalker::LocalFileExists("f\\folder"));
  EXPECT_TRUE(LocalTreeWalker::LocalFileExists("\\f\\dangling"));
  EXPECT_FALSE(LocalTreeWalker::LocalFileExists("f\\missing"));
}

}  // namespace
}  // namespace tallow
