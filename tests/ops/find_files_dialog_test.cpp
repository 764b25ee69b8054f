// The Find Files and Advanced dialogs on the headless backend, driven as a
// user would: Start, Stop, OK, Cancel, the Advanced settings, Choose Folder,
// and what is kept from one opening to the next.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "app/CBrindleApp.h"
#include "fw/Backend.h"
#include "fw/headless/HeadlessBackend.h"
#include "fw/headless/HeadlessDialogPeer.h"
#include "model/ChooseFolderDialog.h"
#include "ops/FindAdvancedDialog.h"
#include "ops/FindFilesDialog.h"
#include "platform/FileTimes.h"
#include "tests/support/TempFolder.h"

namespace tallow {
namespace {

namespace fs = std::filesystem;
using ::testing::ElementsAre;
using ::testing::IsEmpty;
using ::testing::UnorderedElementsAre;
using Dlg = CFindFilesDlg;
using Adv = CFindAdvancedDlg;
using Script = std::function<void(fw::Dialog&)>;

// Fixed time value handed to every dialog and used for file times, so date filters compare against
// it rather than the real clock.
constexpr int64_t kNow = 1'700'000'000;

// Tree: a.txt (1 byte), empty.txt (0), notes.doc, Docs/big.txt (1500), Docs/hello.txt (three zero
// bytes, then text), and a folder named Docs/folder.txt that a *.txt search must not list.
class FindFilesDialogTest : public ::testing::Test {
 protected:
  // `sandbox` and `ui` are declared before `app`, so the config path and the backend exist when
  // `app` is built; the previous backend is restored in the destructor.
  FindFilesDialogTest() : app(sandbox.configHome() + "/settings.ini") {
    previous = fw::SetBackend(&ui);
    Put("a.txt", "a");
    Put("empty.txt", "");
    Put("notes.doc", "HeLLo in a document");
    Put("Docs/big.txt", std::string(1500, 'b'));
    Put("Docs/hello.txt", std::string("\0\0\0", 3) + "say HELLO");
    test::MakeFolders(sandbox.Device("Docs/folder.txt"));
  }
  ~FindFilesDialogTest() override { fw::SetBackend(previous); }

  // Parent folders are made first, so a nested relative path like "many/f0.log" works.
  void Put(const std::string& relative, const std::string& bytes) const {
    test::MakeFolders(fs::path(sandbox.Device(relative)).parent_path().string());
    test::WriteFile(sandbox.Device(relative), bytes);
  }

  // Opens Find Files once; `script` acts in it. Returns the dialog's result.
  int Open(const Script& script) {
    // A new dialog each time, but the shared `memory` carries the pattern and rows from one
    // opening to the next.
    CFindFilesDlg dialog(app, memory, kNow);
    // A zero interval pumps at every entry, so each queued event runs after exactly one more
    // entry; the counts in the live-rows test rely on this.
    dialog.pumpInterval = std::chrono::milliseconds(0);  // pump at every entry
    ui.ScriptDialog("Find Files", script);
    // The scripted actions run inside DoModal; the hand-off is copied afterwards because the
    // dialog dies here.
    const int result = dialog.DoModal();
    lastFolder = dialog.resultFolder;
    lastName = dialog.resultName;
    return result;
  }

  // Start with `pattern`, then the rows as "name|size|folder".
  static std::vector<std::string> Search(fw::Dialog& d, const std::string& pattern) {
    d.UserSetText(Dlg::kSearchFor, pattern);
    // Start runs the search to its end before returning, so the rows read next are final.
    d.UserPress(Dlg::kStart);
    return Rows(d);
  }
  // Joins the three columns with '|', e.g. "big.txt|2KB|\\Docs".
  static std::vector<std::string> Rows(const fw::Dialog& d) {
    std::vector<std::string> rows;
    for (int r = 0; r < d.GetCount(Dlg::kResults); ++r)
      rows.push_back(d.GetCell(Dlg::kResults, r, 0) + "|" + d.GetCell(Dlg::kResults, r, 1) + "|" +
                     d.GetCell(Dlg::kResults, r, 2));
    return rows;
  }

  test::Sandbox sandbox;
  fw::headless::HeadlessBackend ui;
  fw::Backend* previous = nullptr;
  CBrindleApp app;
  FindFilesMemory memory;
  std::string lastFolder, lastName;
};

// Case Sensitive and Multibyte follow the Find Text box; Stop stays disabled until a search runs.
TEST_F(FindFilesDialogTest, OpensWithTextOptionsAndStopDisabled) {
  Open([](fw::Dialog& d) {
    EXPECT_FALSE(d.IsEnabled(Dlg::kCaseSensitive));
    EXPECT_FALSE(d.IsEnabled(Dlg::kMultibyte));
    EXPECT_FALSE(d.IsEnabled(Dlg::kStop));
    EXPECT_TRUE(d.IsEnabled(Dlg::kStart));
    EXPECT_EQ(d.GetText(Dlg::kLookIn), "");
    d.UserToggle(Dlg::kFindText);
    EXPECT_TRUE(d.IsEnabled(Dlg::kCaseSensitive));
    EXPECT_TRUE(d.IsEnabled(Dlg::kMultibyte));
    d.UserToggle(Dlg::kFindText);
    EXPECT_FALSE(d.IsEnabled(Dlg::kCaseSensitive));
    EXPECT_FALSE(d.IsEnabled(Dlg::kMultibyte));
  });
  // The column titles and widths are read from the template the backend recorded, not from the
  // live dialog.
  const auto& shown = ui.dialogs().back();
  const auto& columns = shown.dialogTemplate.controls;
  const auto list = std::find_if(columns.begin(), columns.end(),
                                 [](const fw::ControlDef& c) { return c.id == Dlg::kResults; });
  ASSERT_NE(list, columns.end());
  ASSERT_EQ(list->columns.size(), 3u);
  EXPECT_EQ(list->columns[0].title, "Name");
  EXPECT_EQ(list->columns[0].width, 95);
  EXPECT_EQ(list->columns[1].title, "Size");
  EXPECT_EQ(list->columns[1].width, 65);
  EXPECT_EQ(list->columns[2].title, "In Folder");
  EXPECT_EQ(list->columns[2].width, 250);
}

TEST_F(FindFilesDialogTest, StartListsFilesWithSizesAndFoldersThenOkHandsBackTheSelection) {
  std::vector<std::string> rows;
  const int result = Open([&](fw::Dialog& d) {
    // Surrounding spaces do not stop the pattern matching; the text itself is kept with them.
    rows = Search(d, "  *.txt  ");
    EXPECT_TRUE(d.IsEnabled(Dlg::kStart));
    EXPECT_FALSE(d.IsEnabled(Dlg::kStop));
    d.UserSelect(Dlg::kResults, 3);
    d.UserPress(fw::kIdOk);
  });
  EXPECT_EQ(result, fw::kIdOk);
  // The root's files first, then Docs; the folder named folder.txt is none.
  ASSERT_EQ(rows.size(), 4u);
  // Sizes are rounded up to whole KB: 1 byte gives 1KB, 0 gives 0KB, 1500 gives 2KB. Root files
  // show an empty folder, Docs files "\\Docs".
  EXPECT_THAT(std::vector(rows.begin(), rows.begin() + 2),
              UnorderedElementsAre("a.txt|1KB|", "empty.txt|0KB|"));
  EXPECT_THAT(std::vector(rows.begin() + 2, rows.end()),
              UnorderedElementsAre("big.txt|2KB|\\Docs", "hello.txt|1KB|\\Docs"));
  // Order within each folder is not fixed, so the chosen row is read back instead of assumed; row
  // 3 is always in Docs.
  const std::string chosen = rows[3];
  EXPECT_EQ(lastName + "|", chosen.substr(0, lastName.size() + 1));
  EXPECT_EQ(lastFolder, "\\Docs");

  // Reopened: the last pattern and rows are back; OK without a selection
  // hands back nothing.
  Open([&](fw::Dialog& d) {
    EXPECT_EQ(d.GetText(Dlg::kSearchFor), "  *.txt  ");
    EXPECT_EQ(Rows(d), rows);
    d.UserPress(fw::kIdOk);
  });
  EXPECT_EQ(lastName, "");
  EXPECT_EQ(lastFolder, "");
}

// Cancel keeps the pattern of the last Start but restores the rows that were shown at the last OK.
TEST_F(FindFilesDialogTest, CancelKeepsTheRowsOfTheLastOkButThePatternOfTheLastStart) {
  Open([](fw::Dialog& d) {
    Search(d, "*.doc");
    d.UserPress(fw::kIdOk);
  });
  EXPECT_EQ(Open([](fw::Dialog& d) {
              EXPECT_THAT(Search(d, "a.txt"), ElementsAre("a.txt|1KB|"));
              d.UserPress(fw::kIdCancel);
            }),
            fw::kIdCancel);
  Open([](fw::Dialog& d) {
    EXPECT_EQ(d.GetText(Dlg::kSearchFor), "a.txt");
    EXPECT_THAT(Rows(d), ElementsAre("notes.doc|1KB|"));
  });
}

// A pattern of only spaces empties the list without searching, yet is still stored as typed.
TEST_F(FindFilesDialogTest, AnEmptyPatternOnlyClearsTheList) {
  Open([](fw::Dialog& d) {
    Search(d, "*.doc");
    EXPECT_THAT(Search(d, "   "), IsEmpty());
    EXPECT_TRUE(d.IsEnabled(Dlg::kStart));
  });
  EXPECT_EQ(memory.pattern, "   ");
}

// With 30 matches in "\\many", the five looks see 0 to 4 rows, and the sixth event presses Stop
// after five rows; Stop must restore both buttons and clear the running flag and the cancel
// request.
TEST_F(FindFilesDialogTest, RowsAppearWhileSearchingAndStopKeepsThem) {
  for (int i = 0; i < 30; ++i) Put("many/f" + std::to_string(i) + ".log", "x");
  std::vector<int> seen;  // rows shown when each queued event ran
  bool stopEnabled = false, startEnabled = true;
  Open([&](fw::Dialog& d) {
    d.UserSetText(Dlg::kLookIn, "\\many");
    d.UserSetText(Dlg::kSearchFor, "*.log");
    // Each pump dispatches one queued event: five looks, then Stop.
    for (int i = 0; i < 5; ++i)
      ui.QueueEvent([&] {
        seen.push_back(d.GetCount(Dlg::kResults));
        stopEnabled = d.IsEnabled(Dlg::kStop);
        startEnabled = d.IsEnabled(Dlg::kStart);
      });
    ui.QueueEvent([&] { d.UserPress(Dlg::kStop); });
    d.UserPress(Dlg::kStart);
    EXPECT_EQ(d.GetCount(Dlg::kResults), 5) << "the rows found before Stop stay";
    EXPECT_FALSE(d.IsEnabled(Dlg::kStop));
    EXPECT_TRUE(d.IsEnabled(Dlg::kStart));
    EXPECT_FALSE(app.OperationRunning);
    EXPECT_FALSE(app.cancel.Requested()) << "the Stop ended with its search";

    // The next Start begins afresh and runs to the end.
    d.UserPress(Dlg::kStart);
    EXPECT_EQ(d.GetCount(Dlg::kResults), 30);
  });
  EXPECT_THAT(seen, ElementsAre(0, 1, 2, 3, 4));
  EXPECT_TRUE(stopEnabled);
  EXPECT_FALSE(startEnabled);
}

// Cancel is the first queued event, so the search of the whole tree stops early: fewer than 30
// rows and the dialog closes with Cancel.
TEST_F(FindFilesDialogTest, CancelDuringASearchStopsItAndCloses) {
  for (int i = 0; i < 30; ++i) Put("many/f" + std::to_string(i) + ".log", "x");
  int rows = -1;
  const int result = Open([&](fw::Dialog& d) {
    d.UserSetText(Dlg::kSearchFor, "*.log");
    ui.QueueEvent([&] { d.UserPress(fw::kIdCancel); });
    d.UserPress(Dlg::kStart);
    rows = d.GetCount(Dlg::kResults);
  });
  EXPECT_EQ(result, fw::kIdCancel);
  EXPECT_LT(rows, 30);
  EXPECT_FALSE(app.OperationRunning);
}

TEST_F(FindFilesDialogTest, FindTextIn8BitAnd16BitText) {
  // 16-bit text: two marker bytes, then each character followed by a zero byte, after two leading
  // zero bytes.
  std::string wide = "\xff\xfe";
  for (char c : std::string("xHeLLo")) wide += std::string{c, '\0'};
  Put("Docs/wide.txt", std::string("\0\0", 2) + wide);
  struct Case {
    bool caseSensitive, multibyte;
    std::vector<std::string> names;
  };
  // 8-bit search ignores case and skips zero bytes, so hello.txt matches; nothing holds lowercase
  // "hello" exactly; Multibyte finds only the 16-bit file.
  const Case cases[] = {
      {false, false, {"hello.txt"}},
      {true, false, {}},
      {false, true, {"wide.txt"}},
  };
  for (const Case& c : cases) {
    Open([&](fw::Dialog& d) {
      d.UserToggle(Dlg::kFindText);
      d.UserSetText(Dlg::kText, "hello");
      if (c.caseSensitive) d.UserToggle(Dlg::kCaseSensitive);
      if (c.multibyte) d.UserToggle(Dlg::kMultibyte);
      std::vector<std::string> names;
      Search(d, "*.txt");
      for (int r = 0; r < d.GetCount(Dlg::kResults); ++r)
        names.push_back(d.GetCell(Dlg::kResults, r, 0));
      EXPECT_EQ(names, c.names) << c.caseSensitive << c.multibyte;
    });
  }
}

// The Advanced settings, set through their dialog, as the search applies them.
TEST_F(FindFilesDialogTest, AdvancedSettingsFilterTheSearch) {
  // Gives a.txt times relative to kNow, so a range starting at kNow - 100 finds only it.
  ASSERT_TRUE(platform::SetFileTimes("\\a.txt", kNow, kNow - 100));
  Put("under.txt", std::string(999, 'u'));
  struct Case {
    const char* what;
    Script advanced;
    std::vector<std::string> names;
  };
  // Each case's name says what its selections mean: compare index 2 with 0 bytes selects only
  // empty.txt; less than 1 Kb keeps files of 0, 1, 12 and 999 bytes and drops 1500.
  const Case cases[] = {
      {"size = 0 bytes",
       [](fw::Dialog& a) {
         a.UserToggle(Adv::kFileSize);
         a.UserSelect(Adv::kSizeCompare, 2);
         a.UserSetText(Adv::kSizeNumber, "0");
         a.UserSelect(Adv::kSizeUnit, 0);
       },
       {"empty.txt"}},
      {"size < 1 Kb",
       [](fw::Dialog& a) {
         a.UserToggle(Adv::kFileSize);
         a.UserSelect(Adv::kSizeCompare, 1);
         a.UserSetText(Adv::kSizeNumber, "1");
         a.UserSelect(Adv::kSizeUnit, 1);
       },
       {"a.txt", "empty.txt", "under.txt", "hello.txt"}},
      {"no subfolders",
       [](fw::Dialog& a) { a.UserToggle(Adv::kIncludeSubfolders); },
       {"a.txt", "empty.txt", "under.txt"}},
      {"equal dates", [](fw::Dialog& a) { a.UserToggle(Adv::kDateBetween); }, {}},
      {"modified in a range",
       [](fw::Dialog& a) {
         a.UserToggle(Adv::kDateBetween);
         a.UserSetTime(Adv::kDateFrom, kNow - 100);
       },
       {"a.txt"}},
  };
  for (const Case& c : cases) {
    // Registered before Open, so pressing Advanced inside the dialog runs this script and the
    // search then uses its settings.
    ui.ScriptDialog("Advanced", [&](fw::Dialog& a) {
      c.advanced(a);
      a.UserPress(fw::kIdOk);
    });
    Open([&](fw::Dialog& d) {
      d.UserPress(Dlg::kAdvanced);
      Search(d, "*.txt");
      std::vector<std::string> names;
      for (int r = 0; r < d.GetCount(Dlg::kResults); ++r)
        names.push_back(d.GetCell(Dlg::kResults, r, 0));
      EXPECT_THAT(names, ::testing::UnorderedElementsAreArray(c.names)) << c.what;
    });
  }
}

// Dates set without dateFilter leave the date controls disabled; a limit of 5000 with Kb shows as
// "5".
TEST(FindAdvancedDialog, OpensFromTheSettingsAndReadsThemBackOnlyOnOk) {
  fw::headless::HeadlessBackend ui;
  fw::Backend* previous = fw::SetBackend(&ui);
  FindSettings initial;
  initial.dateFrom = kNow;
  initial.dateTo = kNow + 86400;
  initial.sizeFilter = true;
  initial.sizeCompare = SizeCompare::Less;
  initial.sizeUnit = SizeUnit::Kb;
  initial.sizeLimit = 5000;

  CFindAdvancedDlg dialog(initial);
  ui.ScriptDialog("Advanced", [](fw::Dialog& a) {
    EXPECT_FALSE(a.IsEnabled(Adv::kDateFrom));
    EXPECT_FALSE(a.IsEnabled(Adv::kDateTo));
    EXPECT_FALSE(a.IsEnabled(Adv::kDateKind));
    EXPECT_TRUE(a.IsChecked(Adv::kFileSize));
    EXPECT_EQ(a.GetText(Adv::kSizeNumber), "5");
    EXPECT_EQ(a.GetSelection(Adv::kSizeCompare), 1);
    EXPECT_EQ(a.GetSelection(Adv::kSizeUnit), 1);
    EXPECT_EQ(a.GetTime(Adv::kDateTo), kNow + 86400);
    EXPECT_TRUE(a.IsChecked(Adv::kIncludeSubfolders));
    a.UserToggle(Adv::kDateBetween);
    EXPECT_TRUE(a.IsEnabled(Adv::kDateKind));
    a.UserToggle(Adv::kFileSize);
    EXPECT_FALSE(a.IsEnabled(Adv::kSizeNumber));
    EXPECT_FALSE(a.IsEnabled(Adv::kSizeUnit));
    a.UserPress(fw::kIdCancel);
  });
  // Cancel discards the toggles: the settings stay as they were passed in.
  EXPECT_EQ(dialog.DoModal(), fw::kIdCancel);
  EXPECT_TRUE(dialog.settings.sizeFilter);
  EXPECT_FALSE(dialog.settings.dateFilter);

  // 1000000 Mb is 10^12 bytes: kept whole, not cut to 32 bits. A number out
  // of range is refused and the dialog stays open.
  ui.ScriptDialog("Advanced", [](fw::Dialog& a) {
    a.UserSelect(Adv::kSizeUnit, 2);
    a.UserSetText(Adv::kSizeNumber, "1000001");
    a.UserPress(fw::kIdOk);
    a.UserSetText(Adv::kSizeNumber, "1000000");
    a.UserToggle(Adv::kDateBetween);
    a.UserSelect(Adv::kDateKind, 2);
    a.UserPress(fw::kIdOk);
  });
  EXPECT_EQ(dialog.DoModal(), fw::kIdOk);
  ASSERT_EQ(ui.messages().size(), 1u);
  EXPECT_EQ(ui.messages()[0].text, "Please enter an integer between 0 and 1000000.");
  EXPECT_EQ(dialog.settings.sizeLimit, 1'000'000'000'000u);
  EXPECT_EQ(dialog.settings.sizeUnit, SizeUnit::Mb);
  EXPECT_TRUE(dialog.settings.dateFilter);
  EXPECT_EQ(dialog.settings.dateKind, FileTimeKind::LastAccess);
  fw::SetBackend(previous);
}

// Cancel in Choose Folder leaves the typed text; OK writes the chosen folder as "Docs", without a
// leading backslash, and the rows then show that same form.
TEST_F(FindFilesDialogTest, ChooseFolderFillsLookInAndCancelLeavesIt) {
  Open([&](fw::Dialog& d) {
    d.UserSetText(Dlg::kLookIn, "typed");
    ui.ScriptDialog("Choose Folder", [](fw::Dialog& c) { c.UserPress(fw::kIdCancel); });
    d.UserPress(Dlg::kBrowse);
    EXPECT_EQ(d.GetText(Dlg::kLookIn), "typed");

    ui.ScriptDialog("Choose Folder", [](fw::Dialog& c) {
      auto& tree = fw::headless::OpenTree(c, CChooseFolderDlg::kFolderTree);
      tree.UserExpand(tree.Find("MyComputer"));
      tree.UserSelect(tree.Find("MyComputer/Docs"));
      c.UserPress(fw::kIdOk);
    });
    d.UserPress(Dlg::kBrowse);
    EXPECT_EQ(d.GetText(Dlg::kLookIn), "Docs");
    EXPECT_THAT(Search(d, "*.txt"), UnorderedElementsAre("big.txt|2KB|Docs", "hello.txt|1KB|Docs"));
  });
}

}  // namespace
}  // namespace tallow
