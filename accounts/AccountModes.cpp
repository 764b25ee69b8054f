/*
 * Reads and writes the per-account passive flag, with the program's default as the fallback.
 */
#include "accounts/AccountModes.h"

namespace tallow {

bool DefaultPassiveMode(const Settings& settings) {
  return settings.ReadInt("Ftp", "PassiveMode") == 1;
}

bool AccountUsesPassiveMode(const Settings& settings, const std::string& accountKey) {
  // The default goes in as the fallback, so an account with no value of its own follows it. For
  // example, a default of 1 and no value means passive.
  const int fallback = DefaultPassiveMode(settings) ? 1 : 0;
  return settings.ReadInt(kAccountModeSection, accountKey, fallback) == 1;
}

void SetAccountPassiveMode(Settings& settings, const std::string& accountKey, bool passive) {
  settings.WriteInt(kAccountModeSection, accountKey, passive ? 1 : 0);
}

}  // namespace tallow
