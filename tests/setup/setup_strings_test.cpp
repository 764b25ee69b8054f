/*
 * Checks that LoadSetupString returns each setup text exactly, misspellings included, and an empty
 * string for ids without a text.
 */
#include <gtest/gtest.h>

#include "setup/SetupStrings.h"

namespace setup {
namespace {

// Typos are part of the texts.
TEST(SetupStringsTest, TextsAreExactlyAsShown) {
  struct Case {
    int id;
    const char* text;
  } cases[] = {
      {IDS_MANUAL_SETUP_IS_ALSO_AVALIABLE_FOR_MORE_INFORMATION,
       "Manual setup is also avaliable. For more information, see readme.txt file in the setup "
       "directory."},
      {IDS_THIS_END_USER_LICENSE_AGREEMENT_CAN_BE_FOUND,
       "(This End-User License Agreement can be found in EULA.TXT file shipped with this "
       "application)"},
      {IDS_IMPORTANT_READ_CAREFULLY, "IMPORTANT-READ CAREFULLY:"},
      {IDS_QUIT_SETUP, "Quit Setup?"},
      {0, ""},
      {5999, ""},
  };
  // Ids 0 and 5999 have no text and give an empty string rather than an error.
  for (const auto& c : cases) EXPECT_EQ(LoadSetupString(c.id), c.text) << c.id;
}

}  // namespace
}  // namespace setup
