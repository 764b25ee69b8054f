/*
 * Fills or clears the log-in fields for the anonymous box; both texts come from the string table.
 */
#include "accounts/AnonymousLogIn.h"

#include "app/StringTable.h"

namespace tallow {

std::string AnonymousUserName() { return LoadResString(IDS_ANONYMOUS); }
std::string AnonymousPassword() { return LoadResString(IDS_HHLYFMXV); }

void ApplyAnonymousBox(fw::Dialog& dialog, const AnonymousBoxIds& ids, bool anonymous) {
  dialog.SetText(ids.userName, anonymous ? AnonymousUserName() : std::string());
  dialog.SetText(ids.password, anonymous ? AnonymousPassword() : std::string());
  // Only the user name is locked; the password field stays editable either way.
  dialog.Enable(ids.userName, !anonymous);
}

}  // namespace tallow
