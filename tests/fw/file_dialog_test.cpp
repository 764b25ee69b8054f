/*
 * Tests the parsing of "|"-separated filter strings and the save dialog's rule for adding the
 * default extension to the name that a script returns.
 */
#include <gtest/gtest.h>

#include "fw/FileDialog.h"
#include "fw/headless/HeadlessBackend.h"

namespace {

// Each description is followed by its ";"-separated patterns and "||" ends the list. An empty
// string gives no filters, and a description with nothing after it keeps an empty pattern list.
TEST(FileDialogTest, FilterStringsBecomeDescriptionsAndPatterns) {
  using F = fw::FileFilter;
  struct Case {
    const char* filter;
    std::vector<F> parsed;
  } cases[] = {
      {"Name (*.ftx)|*.ftx||", {F{"Name (*.ftx)", {"*.ftx"}}}},
      {"Texts|*.txt;*.log|All Files (*.*)|*.*||",
       {F{"Texts", {"*.txt", "*.log"}}, F{"All Files (*.*)", {"*.*"}}}},
      {"", {}},
      {"Broken|", {F{"Broken", {}}}},
  };
  for (const Case& c : cases) EXPECT_EQ(fw::ParseFilter(c.filter), c.parsed) << c.filter;
}

// "\a.b\night" still gets ".ftx": a dot in a folder name does not count. A nullopt choice is
// returned unchanged, as a cancelled dialog.
TEST(FileDialogTest, SaveDialogAddsTheDefaultExtensionOnlyWhenTheNameHasNone) {
  fw::headless::HeadlessBackend ui;
  for (const char* typed : {"\\Jobs\\night", "\\Jobs\\night.ftx", "\\a.b\\night"})
    ui.ScriptFileChoice(typed);
  ui.ScriptFileChoice(std::nullopt);
  fw::FileDialogRequest save{true, "Save", "Name (*.ftx)|*.ftx||", "", "", "ftx"};
  EXPECT_EQ(ui.ChooseFile(save), "\\Jobs\\night.ftx");
  EXPECT_EQ(ui.ChooseFile(save), "\\Jobs\\night.ftx");
  EXPECT_EQ(ui.ChooseFile(save), "\\a.b\\night.ftx");
  EXPECT_EQ(ui.ChooseFile(save), std::nullopt);
  EXPECT_EQ(ui.fileRequests().size(), 4u);
}

}  // namespace
