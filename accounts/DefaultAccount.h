#pragma once
// The default account: the key kept in "FTP"/"ServerName" (empty: none),
// used when the user opens the FTP side without logging in first.
#include <string>

#include "accounts/FtpAccount.h"
#include "app/Settings.h"

namespace tallow {

std::string DefaultAccountKey(const Settings& settings);
void SetDefaultAccountKey(Settings& settings, const std::string& key);

// False when there is no default key. Otherwise, when the store (at
// `storePath`) holds the key, `account` becomes that account (the key's
// server part, its user name and password); when it no longer does, the
// account stays as it was. True in both cases.
bool LoadDefaultAccount(const Settings& settings, FtpAccount& account,
                        const std::string& storePath);
bool LoadDefaultAccount(const Settings& settings, FtpAccount& account);

}  // namespace tallow
