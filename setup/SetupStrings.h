#pragma once
// The setup launcher's string table: every text it shows, looked up by id.
// Naming follows the explorer's table: IDS_ + the first words of the text.
#include <string>

namespace setup {

enum SetupStringId : int {
  IDS_PLATFORM_NAMES = 6000,    // "Pocket PC 2002;Pocket PC;H/PC Pro 2.11;Palm-Size 2.11;END;"
  IDS_PLATFORM_FOLDERS = 6001,  // "PocketPC2002;PocketPC;HPCPro;PalmSize;END;"
  IDS_END_USER_LICENSE_AGREEMENT = 6002,
  IDS_END_USER_LICENSE_AGREEMENT_HEADING = 6003,  // "END-USER LICENSE AGREEMENT"
  IDS_IMPORTANT_READ_CAREFULLY = 6004,
  IDS_THIS_END_USER_LICENSE_AGREEMENT_CAN_BE_FOUND = 6005,
  IDS_DO_YOU_AGREE = 6006,
  IDS_I_AGREE = 6007,
  IDS_I_DISAGREE = 6008,
  IDS_PLATFORM_SELECTION = 6009,
  IDS_SELECT_YOUR_PLATFORM = 6010,
  IDS_MANUAL_SETUP_IS_ALSO_AVALIABLE_FOR_MORE_INFORMATION = 6011,
  IDS_CONTINUE = 6012,
  IDS_CANT_OPEN_EULA_TXT_BEFORE_YOU_CONTINUE_YOU = 6013,
  IDS_QUIT_SETUP = 6014,
  IDS_SUPPORT_NOTICE = 6015,  // the support line of "Platform Selection"
  IDS_CANCEL = 6016,
  IDS_SETUP = 6017,  // caption of the launcher's message boxes
};

// The text of id, or an empty string for an id the table does not hold.
std::string LoadSetupString(int id);

}  // namespace setup
