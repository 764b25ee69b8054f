#pragma once
// The list box of account keys that the FTP Accounts and Select Account
// dialogs share.
#include <optional>
#include <string>

#include "accounts/AccountStore.h"
#include "fw/Dialog.h"

namespace tallow {

// Puts every live account key into the list box `listId`, in file order.
void FillAccountList(fw::Dialog& dialog, int listId, const AccountStore& store);

// The selected key with the blanks at its ends removed; empty when nothing
// is selected.
std::string SelectedAccountKey(const fw::Dialog& dialog, int listId);

// The stored account of the selected key; nothing when no key is selected or
// the store no longer holds it.
std::optional<AccountRecord> FindSelectedAccount(const fw::Dialog& dialog, int listId,
                                                 const AccountStore& store);

// Takes item `index` out of the list box; the selection is cleared.
void RemoveListItem(fw::Dialog& dialog, int listId, int index);

}  // namespace tallow
