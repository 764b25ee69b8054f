#pragma once
// What the dial-up link remembers in the settings: the entry used last
// ("RAS_CONN_SECTION"/"LAST_USED_RAS_CONNECTION") and, per entry, the user
// name and password ("DIAL_UP_SETTINGS", entry name + "_DIAL_UP_USER_NAME" /
// "_DIAL_UP_PWD"; an empty password when it was not to be saved). The
// password is kept as plain text.
#include <string>

#include "app/Settings.h"
#include "platform/DialUpNetwork.h"

namespace tallow {

struct DialUpCredentials {
  std::string userName;
  std::string password;
};

std::string LastUsedEntry(const Settings& settings);
void SetLastUsedEntry(Settings& settings, const std::string& entryName);

DialUpCredentials ReadDialUpCredentials(const Settings& settings, const std::string& entryName);
void WriteDialUpCredentials(Settings& settings, const std::string& entryName,
                            const DialUpCredentials& credentials);

// The handle of the first connection that is up for exactly this entry name
// (letter case counts); empty when there is none.
std::string FindActiveConnection(platform::DialUpNetwork& network, const std::string& entryName);

}  // namespace tallow
