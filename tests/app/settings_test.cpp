/*
 * Tests Settings over a platform::SettingsStore on an ini file in a temporary folder. Missing keys
 * read as the defaults of the settings table (AllSettings and FindSetting), integers read back as
 * signed 32-bit values, scrambled texts round-trip without being stored plain, and broken files
 * fall back to defaults. Writes are done with one store, and a second store opened on the same
 * path reads them back.
 */
#include <gtest/gtest.h>

#include <string>

#include "app/Settings.h"
#include "app/SettingsTable.h"
#include "platform/SettingsStore.h"
#include "tests/support/TempFolder.h"

namespace tallow {
namespace {

using test::TempFolder;

class SettingsTest : public ::testing::Test {
 protected:
  TempFolder folder;
  // This is built after `folder` because members are initialized in declaration order.
  std::string path = folder / "settings.ini";
};

TEST_F(SettingsTest, MissingKeysTakeTheirDocumentedDefaults) {
  platform::SettingsStore store(path);
  Settings settings(store);
  struct Case {
    const char* section;
    const char* key;
    int32_t expected;
  } cases[] = {
      {"General", "SaveOnExit", 1},     {"General", "UseToolbar", 1},
      {"General", "FilesInTree", 1},    {"General", "SingleClicksOnly", 0},
      {"View", "Type", 59410},          {"View", "SplitterSplit", 1},
      {"View", "SplitterSplPhase", 1},  {"Sort", "Type", 1},
      {"Sort", "Local", 1},             {"Firewall", "Use", 0},
      {"Confirmations", "Cut", 1},      {"Confirmations", "Local_T", 0},
      {"Confirmations", "Ftp_T", 1},    {"Confirmations", "Delete", 1},
      {"Auto", "CmdLineCallAutoQuit", 0},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(settings.ReadInt(c.section, c.key), c.expected) << c.section << "/" << c.key;
  }
  EXPECT_EQ(settings.ReadString("Firewall", "Host"), "");
  EXPECT_EQ(settings.ReadScrambled("Nose", "BigNose"), "");
  // The splitter heights depend on the window: the caller supplies the default.
  EXPECT_EQ(settings.ReadInt("View", "SplitterHeightH", 123), 123);
}

TEST_F(SettingsTest, IntegersReadBackAsSigned32Bit) {
  {
    platform::SettingsStore store(path);
    Settings settings(store);
    ASSERT_TRUE(settings.WriteInt("View", "HiddenFiles", -1));
    ASSERT_TRUE(settings.WriteInt("View", "SystemFiles", 0));
  }
  // Appends a raw group by hand. 4294967295 is 2^32 − 1, and it reads back as -1 once taken as
  // signed 32-bit.
  test::WriteFile(path, test::ReadFile(path) + "[Extra]\nWide=4294967295\n");
  platform::SettingsStore store(path);
  Settings settings(store);
  EXPECT_EQ(settings.ReadInt("View", "HiddenFiles"), -1);
  EXPECT_EQ(settings.ReadInt("View", "SystemFiles"), 0);
  EXPECT_EQ(settings.ReadInt("Extra", "Wide"), -1);
}

TEST_F(SettingsTest, ScrambledTextsRoundTripAndAreNotStoredPlain) {
  const std::string texts[] = {
      "",
      "firewall-user",
      " leading and trailing blanks ",
      "Ünïcödé €uro Ωmega",        // characters above U+00FF
      "日本語のパスワード",
      "emoji \xF0\x9F\x94\x91 key",  // outside the basic plane
      "bytes \xFF\xFE not UTF-8",
      "line\nbreak\ttab\\backslash=equals;semicolon#hash[bracket]",
  };
  // Each text is written with one store and read with a new store on the same file.
  for (const std::string& text : texts) {
    {
      platform::SettingsStore store(path);
      Settings settings(store);
      ASSERT_TRUE(settings.WriteScrambled("Nose", "BigNose", text));
    }
    platform::SettingsStore store(path);
    Settings settings(store);
    EXPECT_EQ(settings.ReadScrambled("Nose", "BigNose"), text);
    // Texts of three bytes or fewer are checked only for the round trip.
    if (text.size() > 3) {
      EXPECT_NE(settings.ReadString("Nose", "BigNose"), text);
    }
  }
}

// Every case gets a fresh folder. The file is missing, full of garbage bytes, cut off in a group
// header, or a folder in place of a file. In every case the table defaults come back: even the
// half-written Type=59411 is not read.
TEST_F(SettingsTest, BrokenFilesGiveDefaults) {
  struct Case {
    const char* what;
    void (*make)(const std::string& path);
  } cases[] = {
      {"missing", [](const std::string&) {}},
      {"garbled", [](const std::string& p) { test::WriteFile(p, std::string("\0\xFF[[=\n\x01", 7)); }},
      {"half a group", [](const std::string& p) { test::WriteFile(p, "[View\nType=59411\n"); }},
      // A folder where the file should be cannot be read, even by root.
      {"unreadable", [](const std::string& p) { test::MakeFolders(p); }},
  };
  for (const auto& c : cases) {
    TempFolder scratch;
    std::string file = scratch / "settings.ini";
    c.make(file);
    platform::SettingsStore store(file);
    Settings settings(store);
    EXPECT_EQ(settings.ReadInt("View", "Type"), 59410) << c.what;
    EXPECT_EQ(settings.ReadInt("General", "SaveOnExit"), 1) << c.what;
  }
}

// Every table entry is found again by its section and key with the same default, and no
// section/key pair appears twice. A key that is not in the table is not found.
TEST(SettingsTableTest, EveryEntryIsUniqueAndFindable) {
  for (const SettingDef& def : AllSettings()) {
    auto found = FindSetting(def.section, def.key);
    ASSERT_TRUE(found) << def.section << "/" << def.key;
    EXPECT_EQ(found->intDefault, def.intDefault);
    int occurrences = 0;
    for (const SettingDef& other : AllSettings()) {
      if (other.section == def.section && other.key == def.key) ++occurrences;
    }
    EXPECT_EQ(occurrences, 1) << def.section << "/" << def.key;
  }
  EXPECT_FALSE(FindSetting("View", "NoSuchKey"));
}

}  // namespace
}  // namespace tallow
