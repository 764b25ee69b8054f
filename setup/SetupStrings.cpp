/*
 * Holds every launcher text in a constant table of id/text pairs and hands out copies found by a
 * linear search. The texts are string literals, so the string_views never dangle. An id the table
 * lacks yields an empty string, which shows as blank text.
 */
#include "setup/SetupStrings.h"

#include <string_view>

namespace setup {
namespace {

// One row of the table. ParsePlatformLists pairs the IDS_PLATFORM_NAMES and IDS_PLATFORM_FOLDERS
// rows by position, so both rows must hold the same number of items in the same order, each ended
// by END.
struct Entry {
  int id;
  std::string_view text;
};

// clang-format off
constexpr Entry kStrings[] = {
    {IDS_PLATFORM_NAMES, "Pocket PC 2002;Pocket PC;H/PC Pro 2.11;Palm-Size 2.11;END;"},
    {IDS_PLATFORM_FOLDERS, "PocketPC2002;PocketPC;HPCPro;PalmSize;END;"},
    {IDS_END_USER_LICENSE_AGREEMENT, "End User License Agreement"},
    {IDS_END_USER_LICENSE_AGREEMENT_HEADING, "END-USER LICENSE AGREEMENT"},
    {IDS_IMPORTANT_READ_CAREFULLY, "IMPORTANT-READ CAREFULLY:"},
    {IDS_THIS_END_USER_LICENSE_AGREEMENT_CAN_BE_FOUND, "(This End-User License Agreement can be found in EULA.TXT file shipped with this application)"},
    {IDS_DO_YOU_AGREE, "Do you agree?"},
    {IDS_I_AGREE, "I Agree"},
    {IDS_I_DISAGREE, "I Disagree"},
    {IDS_PLATFORM_SELECTION, "Platform Selection"},
    {IDS_SELECT_YOUR_PLATFORM, "Select your platform:"},
    {IDS_MANUAL_SETUP_IS_ALSO_AVALIABLE_FOR_MORE_INFORMATION, "Manual setup is also avaliable. For more information, see readme.txt file in the setup directory."},
    {IDS_CONTINUE, "Continue"},
    {IDS_CANT_OPEN_EULA_TXT_BEFORE_YOU_CONTINUE_YOU, "Can't open eula.txt. Before you continue, you must see eula.txt and agree with the license agreement terms! Try to locate it manually!"},
    {IDS_QUIT_SETUP, "Quit Setup?"},
    {IDS_SUPPORT_NOTICE, "For technical support, please contact the supplier from whom you obtained Tallow."},
    {IDS_CANCEL, "Cancel"},
    {IDS_SETUP, "Setup"},
};
// clang-format on

}  // namespace

std::string LoadSetupString(int id) {
  // The search stops at the first matching id, so if an id appeared twice only the earlier row
  // would ever be returned.
  for (const Entry& entry : kStrings) {
    if (entry.id == id) return std::string(entry.text);
  }
  return {};
}

}  // namespace setup
