/*
 * Keeps the default account key in the settings and loads that account from the store, which is
 * open only for the lookup.
 */
#include "accounts/DefaultAccount.h"

#include "accounts/AccountKey.h"
#include "accounts/AccountStore.h"

namespace tallow {

std::string DefaultAccountKey(const Settings& settings) {
  return settings.ReadString("FTP", "ServerName");
}

void SetDefaultAccountKey(Settings& settings, const std::string& key) {
  settings.WriteString("FTP", "ServerName", key);
}

bool LoadDefaultAccount(const Settings& settings, FtpAccount& account,
                        const std::string& storePath) {
  const std::string key = DefaultAccountKey(settings);
  if (key.empty()) return false;
  AccountStore store(storePath);
  if (auto record = store.Find(key)) {
    account = {ServerOfKey(record->key), record->userName, record->password};
  } else {
    // When the key is not found, or the store cannot be opened, only the server is changed, cut to
    // what follows its last "@".
    account.server = ServerOfKey(account.server);
  }
  return true;
}

bool LoadDefaultAccount(const Settings& settings, FtpAccount& account) {
  return LoadDefaultAccount(settings, account, AccountStore::DefaultPath());
}

}  // namespace tallow
