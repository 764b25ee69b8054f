// The File Properties and Multiple Files dialogs on local files of a sandbox
// and on remote items described by a stand-in for the session.
#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <map>
#include <string>
#include <utility>
#include <vector>

#include "accounts/FilePropertiesDialog.h"
#include "accounts/MultipleFilesDialog.h"
#include "model/Clipboard.h"
#include "model/SizeTimeText.h"
#include "platform/FileAttributes.h"
#include "platform/FileTimes.h"
#include "tests/accounts/AccountsFixture.h"

namespace tallow::test {
namespace {

using ::testing::ElementsAre;
using P = FilePropertiesDialog;
using M = MultipleFilesDialog;

// The hidden box id is taken as two after the read-only box, which matches the Multiple Files
// grid, where read-only is row 0 and hidden is row 2.
constexpr int kReadOnlyBox = P::kReadOnly;
constexpr int kHiddenBox = P::kReadOnly + 2;
// These are row indexes into the Multiple Files attribute grid and are passed to M::SetBox and
// M::ClearBox. Row 3 is used further down as the archive row.
constexpr size_t kReadOnlyRow = 0;
constexpr size_t kHiddenRow = 2;

// Answers the dialogs' remote queries from the two maps that each test fills in. A path that is
// not in `sizes` gives -1, and a path that is not in `listed` gives a default-constructed
// ListedItem.
class StandInSession : public RemoteItemInfo {
 public:
  int64_t RemoteFileSize(const std::string& path) override {
    auto it = sizes.find(path);
    return it == sizes.end() ? -1 : it->second;
  }
  ListedItem FindListedItem(const std::string& path) override {
    auto it = listed.find(path);
    return it == listed.end() ? ListedItem{} : it->second;
  }
  // Keyed by full remote path. The tests fill `listed` as {time, flag}, and the dialogs show that
  // flag as the read-only box: data.pdf has true and shows it checked, /pub/dir has false and
  // shows it unchecked.
  std::map<std::string, int64_t> sizes;
  std::map<std::string, ListedItem> listed;
};

// Records each ShowLocalItem call as a (folder, name) pair, so a test can check what Find Target
// asked the explorer to show.
class StandInExplorer : public ExplorerNavigator {
 public:
  void ShowLocalItem(const std::string& folder, const std::string& name) override {
    shown.emplace_back(folder, name);
  }
  std::vector<std::pair<std::string, std::string>> shown;
};

// Adds the session and explorer that each FilePropertiesDialog gets pointers to. Both live as long
// as the test, so what they record builds up across several dialog runs.
class PropertyDialogsTest : public AccountsFixture {
 protected:
  // Opens File Properties on `path`, runs `script` in it and returns the result.
  int RunProperties(const std::string& path, bool local, bool file,
                    fw::headless::HeadlessBackend::DialogScript script) {
    // The script is registered before the dialog exists because it plays the user's whole part
    // inside DoModal. The button it presses decides DoModal's return value.
    ui.ScriptDialog("File Properties", std::move(script));
    // `local` picks between sandbox files and the session. `file` tells a file from a folder,
    // which changes the type, size and Find Target results.
    FilePropertiesDialog dialog(path, local, file, &session, &explorer);
    return dialog.DoModal();
  }
  // The tests pass the same sandbox-relative names they give the dialogs, not Device() paths.
  uint32_t Attributes(const std::string& devicePath) const {
    return platform::GetFileAttributes(devicePath);
  }

  StandInSession session;
  StandInExplorer explorer;
};

// Find Target is offered only for the exact extensions ".lnk" and ".LNK". "Lnk" is refused, a
// trailing ".txt" hides the extension, and a bare "lnk" has no extension at all.
TEST_F(PropertyDialogsTest, FindTargetIsOfferedForLnkAndLNKOnly) {
  struct Case {
    const char* name;
    bool offered;
  } cases[] = {{"Note.LNK", true},
               {"note.lnk", true},
               {"note.Lnk", false},
               {"note.lnk.txt", false},
               {"lnk", false}};
  for (const Case& c : cases) {
    // Each case writes a real file, so the dialog sees an existing local file and only the name
    // decides the result.
    WriteFile(sandbox.Device(c.name), "x");
    RunProperties(c.name, true, true, [&](fw::Dialog& d) {
      EXPECT_EQ(d.IsEnabled(P::kFindTarget), c.offered) << c.name;
      d.UserPress(P::kClose);
    });
  }
  // Never for folders or remote files.
  MakeFolders(sandbox.Device("dir.lnk"));
  RunProperties("dir.lnk", true, false, [](fw::Dialog& d) {
    EXPECT_FALSE(d.IsEnabled(P::kFindTarget));
    d.UserPress(P::kClose);
  });
  RunProperties("/pub/x.lnk", false, true, [](fw::Dialog& d) {
    EXPECT_FALSE(d.IsEnabled(P::kFindTarget));
    d.UserPress(P::kClose);
  });
}

TEST_F(PropertyDialogsTest, FindTargetShowsTheTargetOrSaysItCannot) {
  MakeFolders(sandbox.Device("Docs"));
  WriteFile(sandbox.Device("Docs/notes.txt"), "x");
  // The link target is relative and lies inside the sandbox. The explorer is expected to get the
  // folder in backslash form rooted at the sandbox ("\\Docs") and the bare name.
  ASSERT_EQ(::symlink("Docs/notes.txt", sandbox.Device("Notes.lnk").c_str()), 0);
  // This is a regular file with a link extension. Find Target is enabled by the name alone, but
  // resolving a target fails.
  WriteFile(sandbox.Device("Plain.lnk"), "a file, not a link");

  EXPECT_EQ(
      RunProperties("Notes.lnk", true, true, [](fw::Dialog& d) { d.UserPress(P::kFindTarget); }),
      P::kTargetShown);
  EXPECT_THAT(explorer.shown,
              ElementsAre(std::pair<std::string, std::string>("\\Docs", "notes.txt")));
  // A successful lookup shows no message box.
  EXPECT_TRUE(ui.messages().empty());

  EXPECT_EQ(
      RunProperties("Plain.lnk", true, true, [](fw::Dialog& d) { d.UserPress(P::kFindTarget); }),
      P::kTargetNotFound);
  // A failed lookup gives kTargetNotFound and exactly one Information message. The explorer still
  // holds only the entry from the earlier call.
  EXPECT_THAT(MessageTexts(), ElementsAre("Can't find target!"));
  EXPECT_EQ(ui.messages()[0].icon, fw::Icon::Information);
  EXPECT_EQ(explorer.shown.size(), 1u);
}

TEST_F(PropertyDialogsTest, ALocalFileShowsItsTypeSizeTimesAndAttributes) {
  // 1536 bytes is 1.5 × 1024, which is why the size reads "1.5 Kb" below.
  WriteFile(sandbox.Device("report.txt"), std::string(1536, 'x'));
  ::chmod(sandbox.Device("report.txt").c_str(), 0444);  // read-only
  // As the checks show, the second argument is the access time and the third is the modification
  // time. Creation is not set here, so its expected text is read back from the file.
  ASSERT_TRUE(platform::SetFileTimes("report.txt", 1000000000, 1500000000));
  const platform::FileTimes times = *platform::GetFileTimes("report.txt");

  RunProperties("report.txt", true, true, [&](fw::Dialog& d) {
    EXPECT_EQ(d.GetText(P::kName), "report.txt");
    EXPECT_EQ(d.GetText(P::kType), "plain text document");
    EXPECT_EQ(d.GetText(P::kSize), "1.5 Kb");
    EXPECT_THAT(d.state(P::kTimeKind).items, ElementsAre("Modified", "Created", "Accessed"));
    // The Modified entry is preselected when the dialog opens.
    EXPECT_EQ(d.GetSelection(P::kTimeKind), P::kModified);
    EXPECT_EQ(d.GetText(P::kTime), formatDateTimeText(1500000000));
    d.UserSelect(P::kTimeKind, P::kAccessed);
    EXPECT_EQ(d.GetText(P::kTime), formatDateTimeText(1000000000));
    d.UserSelect(P::kTimeKind, P::kCreated);
    EXPECT_EQ(d.GetText(P::kTime), formatDateTimeText(times.creation));
    EXPECT_TRUE(d.IsChecked(kReadOnlyBox));
    EXPECT_FALSE(d.IsChecked(kHiddenBox));
    EXPECT_TRUE(d.IsEnabled(kReadOnlyBox));
    d.UserPress(P::kClose);
  });

  // A folder's size adds up nested files: 1000 bytes in tree/a plus 24 in tree/sub/b make 1024
  // bytes, shown as "1.0 Kb".
  MakeFolders(sandbox.Device("tree/sub"));
  WriteFile(sandbox.Device("tree/a"), std::string(1000, 'a'));
  WriteFile(sandbox.Device("tree/sub/b"), std::string(24, 'b'));
  RunProperties("tree", true, false, [](fw::Dialog& d) {
    EXPECT_EQ(d.GetText(P::kType), "Local Folder");
    EXPECT_EQ(d.GetText(P::kSize), "1.0 Kb");
    d.UserPress(P::kClose);
  });

  // A missing item shows empty fields.
  RunProperties("gone.txt", true, true, [](fw::Dialog& d) {
    EXPECT_EQ(d.GetText(P::kName), "gone.txt");
    for (int id : {P::kType, P::kSize, P::kTime}) EXPECT_EQ(d.GetText(id), "") << id;
    d.UserPress(P::kClose);
  });
}

// In the first run the box ends unchanged. A read-only state set outside the dialog then survives
// Change, because the dialog does not write back its unchecked box. Change still returns kClosed.
TEST_F(PropertyDialogsTest, ChangeWritesTheAttributesOnlyWhenABoxWasToggled) {
  WriteFile(sandbox.Device("a.txt"), "x");
  // Toggled twice: nothing is written, even a read-only state changed meanwhile.
  EXPECT_EQ(RunProperties("a.txt", true, true,
                          [&](fw::Dialog& d) {
                            d.UserToggle(kReadOnlyBox);
                            d.UserToggle(kReadOnlyBox);
                            ::chmod(sandbox.Device("a.txt").c_str(), 0444);
                            d.UserPress(P::kChange);
                          }),
            P::kClosed);
  EXPECT_EQ(Attributes("a.txt") & platform::kAttributeReadOnly, platform::kAttributeReadOnly);

  // Cleared: the file becomes writable again.
  RunProperties("a.txt", true, true, [](fw::Dialog& d) {
    EXPECT_TRUE(d.IsChecked(kReadOnlyBox));
    d.UserToggle(kReadOnlyBox);
    d.UserPress(P::kChange);
  });
  // Clearing read-only on a file with no other attributes leaves it at kAttributeNormal.
  EXPECT_EQ(Attributes("a.txt"), platform::kAttributeNormal);

  // "Close" and the window's close box change nothing.
  for (bool closeBox : {false, true}) {
    EXPECT_EQ(RunProperties("a.txt", true, true,
                            [&](fw::Dialog& d) {
                              d.UserToggle(kReadOnlyBox);
                              // The cast to void gives both arms of the conditional the same type.
                              closeBox ? d.UserClose() : (void)d.UserPress(P::kClose);
                            }),
              P::kClosed);
    EXPECT_EQ(Attributes("a.txt"), platform::kAttributeNormal);
  }
}

TEST_F(PropertyDialogsTest, RemoteItemsComeFromTheServerAndTheListingAndCannotBeChanged) {
  session.sizes["/pub/data.pdf"] = 2048;
  session.listed["/pub/data.pdf"] = {1500000000, true};
  session.listed["/pub/dir"] = {1400000000, false};
  RunProperties("/pub/data.pdf", false, true, [](fw::Dialog& d) {
    EXPECT_EQ(d.GetText(P::kName), "data.pdf");
    EXPECT_EQ(d.GetText(P::kType), "PDF document");
    EXPECT_EQ(d.GetText(P::kSize), "2.0 Kb");
    EXPECT_EQ(d.GetText(P::kTime), formatDateTimeText(1500000000));
    EXPECT_TRUE(d.IsChecked(kReadOnlyBox));
    EXPECT_FALSE(d.IsEnabled(P::kTimeKind));
    // This loop assumes every attribute box id lies between kReadOnly and kFindTarget, not
    // including kFindTarget.
    for (int id = P::kReadOnly; id < P::kFindTarget; ++id) EXPECT_FALSE(d.IsEnabled(id)) << id;
    d.UserPress(P::kChange);
  });
  RunProperties("/pub/dir", false, false, [](fw::Dialog& d) {
    EXPECT_EQ(d.GetText(P::kType), "Remote FTP Folder");
    // A remote folder shows "(unknown)" with parentheses, unlike the Multiple Files dialog's
    // "unknown".
    EXPECT_EQ(d.GetText(P::kSize), "(unknown)");
    EXPECT_EQ(d.GetText(P::kTime), formatDateTimeText(1400000000));
    EXPECT_FALSE(d.IsChecked(kReadOnlyBox));
    d.UserPress(P::kClose);
  });
}

// `selection` holds (name, path, kind) items. The summary text is fixed, and the counts of remote
// folders and remote files are passed on their own.
class MultipleFilesTest : public PropertyDialogsTest {
 protected:
  void RunMultiple(int remoteFolders, int remoteFiles,
                   fw::headless::HeadlessBackend::DialogScript script) {
    ui.ScriptDialog("Multiple Files", std::move(script));
    // The "\r\n" in the summary is expected back as "\n" in the kSummary field.
    MultipleFilesDialog dialog(selection, "2 local file(s)\r\n1 FTP file(s)", remoteFolders,
                               remoteFiles, &session);
    dialog.DoModal();
  }
  Clipboard selection;
};

// 1000 + 24 bytes give "1.0 Kb". In each row, Set is checked when every item has the attribute and
// Clear is checked when none has it. Hidden is mixed (.hidden.txt reports hidden, shown.txt does
// not), so hidden shows neither box.
TEST_F(MultipleFilesTest, MixedAttributesCheckNeitherBoxAndChangeLeavesThemAlone) {
  WriteFile(sandbox.Device("shown.txt"), std::string(1000, 'x'));
  WriteFile(sandbox.Device(".hidden.txt"), std::string(24, 'x'));
  ::chmod(sandbox.Device("shown.txt").c_str(), 0444);
  ::chmod(sandbox.Device(".hidden.txt").c_str(), 0444);
  selection.add("shown.txt", "shown.txt", kLocalFile);
  selection.add(".hidden.txt", ".hidden.txt", kLocalFile);

  RunMultiple(0, 0, [](fw::Dialog& d) {
    EXPECT_EQ(d.GetText(M::kSummary), "2 local file(s)\n1 FTP file(s)");
    EXPECT_EQ(d.GetText(M::kOverallSize), "1.0 Kb");
    EXPECT_FALSE(d.IsChecked(M::SetBox(kHiddenRow)));
    EXPECT_FALSE(d.IsChecked(M::ClearBox(kHiddenRow)));
    EXPECT_TRUE(d.IsChecked(M::SetBox(kReadOnlyRow))) << "both are read-only";
    EXPECT_FALSE(d.IsChecked(M::ClearBox(kReadOnlyRow)));
    EXPECT_FALSE(d.IsChecked(M::SetBox(3)));  // archive: none has it
    EXPECT_TRUE(d.IsChecked(M::ClearBox(3)));
    // Neither box checked for read-only and archive as well: nothing to do.
    d.UserToggle(M::ClearBox(3));
    d.UserToggle(M::SetBox(kReadOnlyRow));
    d.UserPress(M::kChange);
  });
  EXPECT_EQ(Attributes("shown.txt"), platform::kAttributeReadOnly);
  EXPECT_EQ(Attributes(".hidden.txt"), platform::kAttributeHidden | platform::kAttributeReadOnly);
}

// Read-only is mixed here: a.txt has it and dir does not, so both boxes start unchecked. Checking
// one box of a row unchecks the other. Change then applies Set to the folder as well as the file.
TEST_F(MultipleFilesTest, SetAndClearExcludeEachOtherAndChangeAppliesThem) {
  WriteFile(sandbox.Device("a.txt"), "a");
  MakeFolders(sandbox.Device("dir"));
  ::chmod(sandbox.Device("a.txt").c_str(), 0444);
  selection.add("a.txt", "a.txt", kLocalFile);
  selection.add("dir", "dir", kLocalFolder);

  RunMultiple(0, 0, [](fw::Dialog& d) {
    const int set = M::SetBox(kReadOnlyRow);
    const int clear = M::ClearBox(kReadOnlyRow);
    EXPECT_FALSE(d.IsChecked(set));
    EXPECT_FALSE(d.IsChecked(clear));
    d.UserToggle(set);
    d.UserToggle(clear);
    EXPECT_FALSE(d.IsChecked(set));
    EXPECT_TRUE(d.IsChecked(clear));
    d.UserToggle(set);
    EXPECT_TRUE(d.IsChecked(set));
    EXPECT_FALSE(d.IsChecked(clear));
    d.UserPress(M::kChange);
  });
  EXPECT_EQ(Attributes("a.txt"), platform::kAttributeReadOnly);
  EXPECT_EQ(Attributes("dir"), platform::kAttributeDirectory | platform::kAttributeReadOnly);

  RunMultiple(0, 0, [](fw::Dialog& d) {
    EXPECT_TRUE(d.IsChecked(M::SetBox(kReadOnlyRow)));
    d.UserToggle(M::ClearBox(kReadOnlyRow));
    // Close drops the Clear toggle, so a.txt keeps read-only.
    d.UserPress(M::kClose);  // Close changes nothing
  });
  EXPECT_EQ(Attributes("a.txt"), platform::kAttributeReadOnly);
}

TEST_F(MultipleFilesTest, RemoteItemsDisableEveryBoxAndAFolderMakesTheSizeUnknown) {
  // 3 × 1024 × 1024 bytes is 3145728, shown as "3.0 Mb".
  session.sizes["/pub/big.iso"] = 3 * 1024 * 1024;
  session.listed["/pub/big.iso"] = {0, true};
  selection.add("big.iso", "/pub/big.iso", kFtpFile);
  RunMultiple(0, 1, [](fw::Dialog& d) {
    EXPECT_EQ(d.GetText(M::kOverallSize), "3.0 Mb");
    // The grid has five rows, 0 to 4, and none of their boxes can be used for a remote selection.
    for (size_t i = 0; i < 5; ++i) {
      EXPECT_FALSE(d.IsEnabled(M::SetBox(i)));
      EXPECT_FALSE(d.IsEnabled(M::ClearBox(i)));
    }
    EXPECT_FALSE(d.IsEnabled(M::kChange));
    EXPECT_TRUE(d.IsChecked(M::SetBox(kReadOnlyRow))) << "the listing says read-only";
    EXPECT_FALSE(d.IsChecked(M::SetBox(kHiddenRow))) << "nothing to judge hidden by";
    EXPECT_FALSE(d.IsChecked(M::ClearBox(kHiddenRow)));
    d.UserPress(M::kClose);
  });

  // A remote folder, or a file whose size the server does not give.
  for (auto [path, kind] :
       {std::pair{"/pub/dir", kFtpFolder}, std::pair{"/pub/secret", kFtpFile}}) {
    // Clearing first makes each pass hold exactly one item.
    selection.clear();
    selection.add("x", path, kind);
    RunMultiple(1, 0, [](fw::Dialog& d) {
      EXPECT_EQ(d.GetText(M::kOverallSize), "unknown");
      d.UserPress(M::kClose);
    });
  }
}

}  // namespace
}  // namespace tallow::test
