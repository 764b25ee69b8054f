/*
 * Reads and writes the dial-up entries kept in the settings, and finds the active connection that
 * belongs to an entry. Credential keys are the entry name plus a fixed suffix, so each entry has
 * its own user name and password pair in one shared section.
 */
#include "accounts/DialUpSettings.h"

namespace tallow {
namespace {

constexpr char kCredentialsSection[] = "DIAL_UP_SETTINGS";

}  // namespace

std::string LastUsedEntry(const Settings& settings) {
  return settings.ReadString("RAS_CONN_SECTION", "LAST_USED_RAS_CONNECTION");
}

void SetLastUsedEntry(Settings& settings, const std::string& entryName) {
  settings.WriteString("RAS_CONN_SECTION", "LAST_USED_RAS_CONNECTION", entryName);
}

DialUpCredentials ReadDialUpCredentials(const Settings& settings, const std::string& entryName) {
  // For the entry "Home" the keys are "Home_DIAL_UP_USER_NAME" and "Home_DIAL_UP_PWD"; a key never
  // written reads back as whatever ReadString gives for a missing value.
  return {settings.ReadString(kCredentialsSection, entryName + "_DIAL_UP_USER_NAME"),
          settings.ReadString(kCredentialsSection, entryName + "_DIAL_UP_PWD")};
}

void WriteDialUpCredentials(Settings& settings, const std::string& entryName,
                            const DialUpCredentials& credentials) {
  settings.WriteString(kCredentialsSection, entryName + "_DIAL_UP_USER_NAME", credentials.userName);
  settings.WriteString(kCredentialsSection, entryName + "_DIAL_UP_PWD", credentials.password);
}

std::string FindActiveConnection(platform::DialUpNetwork& network, const std::string& entryName) {
  const auto active = network.ActiveConnections();
  // When the list of active connections can't be had, the result is empty, the same as when no
  // entry matches.
  if (!active) return {};
  for (const platform::ActiveConnection& connection : *active) {
    if (connection.entryName == entryName) return connection.handle;
  }
  return {};
}

}  // namespace tallow
