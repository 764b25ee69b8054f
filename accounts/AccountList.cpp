/*
 * Helpers over a dialog's list box of account keys. The list is filled from the store's live
 * records. A selection is read back as a trimmed key, and FindSelectedAccount looks that key up in
 * the store again, so an account removed in the meantime comes back as nothing.
 */
#include "accounts/AccountList.h"

#include <vector>

#include "accounts/AccountKey.h"

namespace tallow {

void FillAccountList(fw::Dialog& dialog, int listId, const AccountStore& store) {
  dialog.ResetContent(listId);
  for (const AccountRecord& record : store.List()) dialog.AddString(listId, record.key);
}

std::string SelectedAccountKey(const fw::Dialog& dialog, int listId) {
  const int selected = dialog.GetSelection(listId);
  return selected < 0 ? std::string() : TrimBlanks(dialog.GetString(listId, selected));
}

std::optional<AccountRecord> FindSelectedAccount(const fw::Dialog& dialog, int listId,
                                                 const AccountStore& store) {
  const std::string key = SelectedAccountKey(dialog, listId);
  if (key.empty()) return std::nullopt;
  return store.Find(key);
}

// Items are copied out, the list is emptied, and the rest are added back in order. An index
// outside 0..count-1 removes nothing, but the list is still rebuilt.
void RemoveListItem(fw::Dialog& dialog, int listId, int index) {
  std::vector<std::string> items;
  for (int i = 0; i < dialog.GetCount(listId); ++i) {
    if (i != index) items.push_back(dialog.GetString(listId, i));
  }
  dialog.ResetContent(listId);
  for (const std::string& item : items) dialog.AddString(listId, item);
}

}  // namespace tallow
