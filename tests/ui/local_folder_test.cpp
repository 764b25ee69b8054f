// ReadLocalFolder: which entries of a local folder the views take as folders.
// A symbolic link is shown as what it leads to; every other entry as what it
// is, whatever its name says.
#include <gtest/gtest.h>
#include <unistd.h>

#include <set>
#include <string>

#include "platform/FileAttributes.h"
#include "tests/support/TempFolder.h"
#include "ui/LocalFolder.h"

namespace tallow {
namespace {

std::set<std::string> NamesOf(const std::vector<platform::FindRecord>& records) {
  std::set<std::string> names;
  for (const platform::FindRecord& r : records) names.insert(r.name);
  return names;
}

TEST(ReadLocalFolderTest, LinksCountAsWhatTheyLeadTo) {
  test::Sandbox sandbox;
  test::MakeFolders(sandbox.Device("dir/folder.txt"));
  test::MakeFolders(sandbox.Device("elsewhere"));
  test::WriteFile(sandbox.Device("dir/file"), "f");
  const struct {
    const char* target;
    const char* link;
  } links[] = {
      {"folder.txt", "dir/to-folder"},             // relative, inside the folder
      {"../elsewhere", "dir/to-elsewhere"},        // relative, outside it
      {"file", "dir/to-file"},                     // a link to a file stays a file
      {"missing", "dir/dangling"},                 // leads nowhere: a file
      {"to-folder", "dir/to-link-to-folder"},      // a chain that ends in a folder
  };
  for (const auto& l : links)
    ASSERT_EQ(::symlink(l.target, sandbox.Device(l.link).c_str()), 0) << l.link;

  const LocalFolderContents contents =
      ReadLocalFolder("dir", [](uint32_t) { return true; });

  EXPECT_EQ(NamesOf(contents.folders),
            (std::set<std::string>{"folder.txt", "to-folder", "to-elsewhere",
                                   "to-link-to-folder"}));
  EXPECT_EQ(NamesOf(contents.files), (std::set<std::string>{"file", "to-file", "dangling"}));
  for (const platform::FindRecord& r : contents.folders)
    EXPECT_NE(r.attributes & platform::kAttributeDirectory, 0u) << r.name;
}

TEST(ReadLocalFolderTest, FiltersDecideWhatIsKept) {
  test::Sandbox sandbox;
  test::MakeFolders(sandbox.Device("dir/.hidden-folder"));
  test::MakeFolders(sandbox.Device("dir/shown"));
  test::WriteFile(sandbox.Device("dir/.hidden"), "h");
  test::WriteFile(sandbox.Device("dir/plain"), "p");
  ASSERT_EQ(::symlink(".hidden-folder", sandbox.Device("dir/.link").c_str()), 0);
  const auto notHidden = [](uint32_t attributes) {
    return (attributes & platform::kAttributeHidden) == 0;
  };

  // Without a folder filter every folder is kept; the file filter sees files only.
  LocalFolderContents contents = ReadLocalFolder("dir\\", notHidden);
  EXPECT_EQ(NamesOf(contents.folders),
            (std::set<std::string>{".hidden-folder", "shown", ".link"}));
  EXPECT_EQ(NamesOf(contents.files), std::set<std::string>{"plain"});

  // A link to a folder passes the folder filter, not the file filter.
  contents = ReadLocalFolder("dir", notHidden, notHidden);
  EXPECT_EQ(NamesOf(contents.folders), std::set<std::string>{"shown"});
  EXPECT_EQ(NamesOf(contents.files), std::set<std::string>{"plain"});
}

}  // namespace
}  // namespace tallow
