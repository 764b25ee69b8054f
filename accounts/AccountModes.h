#pragma once
// The data-connection mode of each account, kept in the settings: section
// "AccountPassiveMode", the account key as the key name, 1 for passive and 0
// for active. An account without a value follows the program's default,
// "Ftp"/"PassiveMode".
#include <string>

#include "app/Settings.h"

namespace tallow {

inline constexpr char kAccountModeSection[] = "AccountPassiveMode";

// The program's default for servers without an account of their own.
bool DefaultPassiveMode(const Settings& settings);
// The mode of the account with this key (any server and user name make one).
bool AccountUsesPassiveMode(const Settings& settings, const std::string& accountKey);
void SetAccountPassiveMode(Settings& settings, const std::string& accountKey, bool passive);

}  // namespace tallow
