#include <gtest/gtest.h>

#include <climits>
#include <map>
#include <string>

#include "app/StringIds.h"
#include "app/StringTable.h"

namespace tallow {
namespace {

TEST(StringTableTest, IdsWithFixedNumbersKeepThemAndTheirTexts) {
  struct Case {
    int id;
    int number;
    const char* text;
  } cases[] = {
      {IDS_MYCOMPUTER, 1201, "MyComputer"},
      {IDS_CAN_NOT_CREATE_DIRECTORY, 1267, "Can not create directory "},
      {IDS_NAME, 1348, "Name"},
      {IDS_SIZE, 1349, "Size"},
      {IDS_IN_FOLDER, 1350, "In Folder"},
      {IDS_FILES_MODIFIED, 1351, "files Modified"},
      {IDS_FILES_CREATED, 1352, "files Created"},
      {IDS_FILES_LAST_ACCESSED, 1353, "files Last Accessed"},
      {IDS_CANCEL, 61238, "Cancel"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(c.id, c.number) << c.text;
    EXPECT_EQ(LoadResString(c.number), c.text) << c.number;
  }
}

// Typos, doubled and trailing blanks, line ends and backslashes are part of the texts.
TEST(StringTableTest, TextsAreExactlyAsShown) {
  struct Case {
    int id;
    const char* text;
  } cases[] = {
      {IDS_MENU_SOTR_BY_DATE, "Sotr By Date"},
      {IDS_MENU_DISCONECT, "&Disconect"},
      {IDS_MENU_CUT, "&Cu&t"},
      {IDS_MENU_NEW_TRANSACTIN, "&New Transactin"},
      {IDS_FTP_CAPTION_PREFIX, "FTP: "},
      {IDS_NO_REPLY_FROM_SERVER, "No reply from server!"},
      {IDS_UNABLE_TO_OPEN_FILE_TO_LOCAL_MASCHINE, "Unable to open file to local maschine"},
      {IDS_ADDITIONAL_INFO, "Additional  Info"},
      {IDS_SELECTED_FOR_DELETION, " selected for deletion! \r\n"},
      {IDS_S_SHORTCUT_TO_S, "%s\\Shortcut to %s"},
      {IDS_D_LOCAL_FOLDER_S, "%d local folder(s)"},
      {IDS_REPORT_START, "START: %d/%d/%d %d:%d:%d (y/m/d h:m:s)\r\n"},
      {IDS_UPLOAD_OK, "    Upload OK"},
      {IDS_3D_2D_2D, "%3d:%2d:%2d"},
      {IDS_CAN_NOT_FIND_AVAIABLE_CONNECTIONS, "Can not find avaiable connections"},
      {IDS_CONNECTION_IS_ALREADY_IN_USE, "Connection is already in use !"},
  };
  for (const auto& c : cases) EXPECT_EQ(LoadResString(c.id), c.text) << c.id;
}

TEST(StringTableTest, FirewallMethodNamesFollowTheMethodNumbers) {
  const char* names[] = {"no firewall",
                         "SITE hostname",
                         "USER after logon",
                         "proxy OPEN",
                         "Transparent",
                         "USER with no logon",
                         "USER fireID@remotehost",
                         "USER remoteID@remotehost fireID",
                         "USER remoteID@fireID@remotehost"};
  for (int method = 0; method < 9; ++method) {
    EXPECT_EQ(LoadResString(IDS_NO_FIREWALL + method), names[method]) << method;
  }
}

TEST(StringTableTest, RemoteAccessErrorTextsSitAtBasePlusCode) {
  struct Case {
    int code;
    const char* text;  // empty: the code has no text
  } cases[] = {
      {600, ""},
      {601, "Invalid port handle"},
      {602, "Port olready opened"},
      {668, "No connection"},
      {698, "ERROR_UNKNOWN_RESPONSE_KEY"},
      {699, ""},
      {700, ""},
      {701, "Unsupported bps"},
      {715, "Too any line errors"},
      {756, "ERROR_POWER_OFF_CD"},
      {757, ""},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(LoadResString(kRasErrorTextBase + c.code), c.text) << c.code;
  }
  // No gap inside the two numbered runs.
  for (int code = 601; code <= 756; ++code) {
    if (code == 699 || code == 700) continue;
    EXPECT_FALSE(LoadResString(kRasErrorTextBase + code).empty()) << code;
  }
}

TEST(StringTableTest, UnknownIdsGiveEmptyTexts) {
  for (int id : {0, -1, 999, 1200, 61237, 61239, INT_MAX, INT_MIN}) {
    EXPECT_EQ(LoadResString(id), "") << id;
    EXPECT_EQ(LoadResText(id), "") << id;
  }
}

// Every entry is reachable through the lookup, no entry is empty (it would read as a
// missing id), and no text is listed twice, so a caller that guesses a name from a text
// finds the one id. Menu texts are kept apart from the rest.
TEST(StringTableTest, EveryEntryIsFoundAndNoTextIsListedTwice) {
  auto isMenu = [](int id) {
    return id >= IDS_MENU_FILE && id <= IDS_MENU_VIEW_TRANSACTION_REPORT;
  };
  std::map<std::pair<bool, std::string>, int> seen;
  for (const auto& entry : AllStrings()) {
    EXPECT_FALSE(entry.text.empty()) << entry.id;
    EXPECT_EQ(LoadResString(entry.id), entry.text) << entry.id;
    auto [it, inserted] =
        seen.emplace(std::pair(isMenu(entry.id), std::string(entry.text)), entry.id);
    EXPECT_TRUE(inserted) << '"' << entry.text << "\" has ids " << it->second << " and "
                          << entry.id;
  }
}

// The longest text of the table stays just within the limit and comes back whole; the
// cutting itself is tested on CutUtf8 below.
TEST(StringTableTest, LoadResTextGivesTextsWithinTheLimitWhole) {
  const std::string longest = LoadResString(IDS_DO_YOU_WANT_TO_DELETE_THE_SELECTION_NOW);
  ASSERT_GT(longest.size(), 120u);
  ASSERT_LE(longest.size(), kResTextMaxChars);
  EXPECT_EQ(LoadResText(IDS_DO_YOU_WANT_TO_DELETE_THE_SELECTION_NOW), longest);
  EXPECT_EQ(LoadResText(IDS_COMMUNICATION_ERROR_15), "Communication Error 15");
}

TEST(StringTableTest, CutUtf8CountsCharactersAndNeverSplitsOne) {
  const std::string a125(125, 'a');
  const std::string a126(126, 'a');
  std::string u130, u126;
  for (int i = 0; i < 130; ++i) u130 += "\xC3\xBC";  // ü, two bytes
  for (int i = 0; i < 126; ++i) u126 += "\xC3\xBC";
  const std::string euro = "\xE2\x82\xAC";      // three bytes
  const std::string clef = "\xF0\x9D\x84\x9E";  // four bytes
  const std::string a124(124, 'a');
  const std::string stray = "ab\x80\x80";
  struct Case {
    std::string text;
    std::size_t max;
    std::string expected;
  } cases[] = {
      {"", 126, ""},
      {a126, 126, a126},
      {a126 + "\xC3\xA9", 126, a126},                       // é right after the limit goes
      {a125 + "\xC3\xA9\xC3\xBC", 126, a125 + "\xC3\xA9"},  // é at the limit stays whole
      {u130, 126, u126},                                    // 252 bytes, 126 characters
      {a124 + euro + clef + "x", 126, a124 + euro + clef},
      {a124 + euro + clef, 126, a124 + euro + clef},
      {stray + "cd", 3, stray + "c"},  // stray continuation bytes stay with their character
  };
  for (const auto& c : cases) {
    EXPECT_EQ(CutUtf8(c.text, c.max), c.expected) << c.text.size() << " bytes, max " << c.max;
  }
}

}  // namespace
}  // namespace tallow
