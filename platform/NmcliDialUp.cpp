/*
 * Drives NetworkManager's nmcli command to list, dial and hang up dial-up style connections,
 * reporting failures as remote-access error codes. Every call runs nmcli through RunProgram and
 * parses its terse, colon-separated output with SplitTerseLine. Dial finds the profile by name,
 * may set the profile's user name, passes a password through a temporary file and brings the
 * connection up by UUID. That UUID is the handle HangUp later takes down, and an nmcli that cannot
 * start yields empty lists rather than errors.
 */
#include "platform/NmcliDialUp.h"

#include <glib.h>
#include <glib/gstdio.h>
#include <unistd.h>

#include <algorithm>
#include <utility>

#include "platform/RunProgram.h"

namespace platform {
namespace {

// Remote-access codes that nmcli's failures are reported as.
constexpr int kRasWrongInfo = 604;
constexpr int kRasCannotOpenPhoneBook = 621;
constexpr int kRasCannotFindEntry = 623;
constexpr int kRasUnknownError = 635;
constexpr int kRasRequestTimeout = 638;
constexpr int kRasNoConnection = 668;
constexpr int kRasAuthenticationFailure = 691;

// How long nmcli may wait for a connection to come up, in seconds.
constexpr const char* kDialWaitSeconds = "90";

// A dialled profile type, the setting that holds its user name (empty: none)
// and the secret that holds its password.
struct DialUpType {
  std::string_view type;
  std::string_view userNameKey;
  std::string_view passwordKey;
};
// Only profiles whose TYPE appears in this table count as dial-up; the vpn row has no user-name
// setting, so Dial never sets a user name for it.
constexpr DialUpType kDialUpTypes[] = {
    {"gsm", "gsm.username", "gsm.password"},       {"cdma", "cdma.username", "cdma.password"},
    {"pppoe", "pppoe.username", "pppoe.password"}, {"adsl", "adsl.username", "adsl.password"},
    {"bluetooth", "gsm.username", "gsm.password"},  // dial-up networking over a phone
    {"vpn", "", "vpn.secrets.password"},
};

const DialUpType* FindDialUpType(std::string_view type) {
  for (const DialUpType& t : kDialUpTypes) {
    if (t.type == type) return &t;
  }
  return nullptr;
}

// Splits the output into lines and skips empty ones; a last line without a trailing newline still
// counts.
std::vector<std::vector<std::string>> TerseRows(const std::string& output) {
  std::vector<std::vector<std::string>> rows;
  std::string_view rest = output;
  while (!rest.empty()) {
    const size_t end = rest.find('\n');
    std::string_view line = rest.substr(0, end);
    rest = end == std::string_view::npos ? std::string_view() : rest.substr(end + 1);
    if (!line.empty()) rows.push_back(SplitTerseLine(line));
  }
  return rows;
}

// Writes the password into a file only its owner can read, for nmcli's
// passwd-file; the caller removes it. Empty when it cannot be written.
std::string WritePasswordFile(std::string_view secretKey, const std::string& password) {
  gchar* path = nullptr;
  // g_file_open_tmp creates the file in the temporary directory with mode 0600 and returns its
  // path, which must be released with g_free.
  const int fd = g_file_open_tmp("tallow-dial-XXXXXX", &path, nullptr);  // mode 0600
  if (fd < 0) return {};
  // Each line of nmcli's passwd-file is setting:value, for example gsm.password:secret.
  std::string line = std::string(secretKey) + ":" + password + "\n";
  const bool written = ::write(fd, line.data(), line.size()) == static_cast<ssize_t>(line.size());
  ::close(fd);
  std::string result = path;
  g_free(path);
  // A short write leaves a partial file, which is removed before empty is returned.
  if (!written) {
    g_remove(result.c_str());
    return {};
  }
  return result;
}

}  // namespace

std::vector<std::string> SplitTerseLine(std::string_view line) {
  // Starts with one empty field, so an empty line gives one empty field and "a:b" gives two
  // fields.
  std::vector<std::string> fields(1);
  for (size_t i = 0; i < line.size(); ++i) {
    const char c = line[i];
    // nmcli escapes ':' and '\' inside values with a backslash, and any other backslash is kept:
    // a\:b:c gives "a:b" and "c".
    if (c == '\\' && i + 1 < line.size() && (line[i + 1] == ':' || line[i + 1] == '\\')) {
      fields.back().push_back(line[++i]);
    } else if (c == ':') {
      fields.emplace_back();
    } else {
      fields.back().push_back(c);
    }
  }
  return fields;
}

int RasErrorOfNmcli(int exitCode, std::string_view errors) {
  switch (exitCode) {
    case 2:
      return kRasWrongInfo;
    case 3:
      return kRasRequestTimeout;
    // Exit code 4 is a failed activation; the error text, compared case-insensitively, decides
    // whether secrets were the cause.
    case 4: {
      std::string lower(errors);
      std::transform(lower.begin(), lower.end(), lower.begin(),
                     [](unsigned char c) { return static_cast<char>(g_ascii_tolower(c)); });
      const bool secrets =
          lower.find("secret") != std::string::npos || lower.find("password") != std::string::npos;
      return secrets ? kRasAuthenticationFailure : kRasNoConnection;
    }
    case 8:  // NetworkManager is not running
      return kRasCannotOpenPhoneBook;
    case 10:  // no such connection
      return kRasCannotFindEntry;
    default:
      return kRasUnknownError;
  }
}

std::optional<std::vector<NmcliDialUp::Profile>> NmcliDialUp::DialUpProfiles(int& error) {
  error = 0;
  const ProgramResult run =
      RunProgram(program_, {"-t", "-f", "NAME,UUID,TYPE", "connection", "show"});
  // An nmcli that cannot start means NetworkManager is not installed, which is reported as no
  // profiles rather than as an error.
  if (!run.started) return std::vector<Profile>{};  // NetworkManager is not installed
  if (run.exitCode != 0) {
    error = RasErrorOfNmcli(run.exitCode, run.errors);
    return std::nullopt;
  }
  std::vector<Profile> profiles;
  for (std::vector<std::string>& row : TerseRows(run.output)) {
    // Rows with a different field count, or whose type is not in the dial-up table, are skipped.
    if (row.size() != 3 || FindDialUpType(row[2]) == nullptr) continue;
    profiles.push_back({std::move(row[0]), std::move(row[1]), std::move(row[2])});
  }
  return profiles;
}

std::optional<std::vector<std::string>> NmcliDialUp::PhoneBookEntries() {
  int error = 0;
  // The error code is discarded here; a failure is passed on only as nothing.
  auto profiles = DialUpProfiles(error);
  if (!profiles) return std::nullopt;
  std::vector<std::string> names;
  for (Profile& p : *profiles) names.push_back(std::move(p.name));
  return names;
}

std::optional<std::vector<ActiveConnection>> NmcliDialUp::ActiveConnections() {
  const ProgramResult run =
      RunProgram(program_, {"-t", "-f", "NAME,UUID", "connection", "show", "--active"});
  if (!run.started) return std::vector<ActiveConnection>{};
  if (run.exitCode != 0) return std::nullopt;
  std::vector<ActiveConnection> active;
  for (std::vector<std::string>& row : TerseRows(run.output)) {
    // Rows without a UUID are skipped, since the UUID is the handle HangUp needs.
    if (row.size() != 2 || row[1].empty()) continue;
    active.push_back({std::move(row[0]), std::move(row[1])});
  }
  return active;
}

DialResult NmcliDialUp::Dial(const std::string& entryName, const std::string& userName,
                             const std::string& password) {
  // The password file holds one secret a line: a line break would forge another.
  if (password.find_first_of("\r\n") != std::string::npos) return {kRasWrongInfo, {}};
  int error = 0;
  auto profiles = DialUpProfiles(error);
  if (!profiles) return {error, {}};
  auto profile = std::find_if(profiles->begin(), profiles->end(),
                              [&](const Profile& p) { return p.name == entryName; });
  if (profile == profiles->end()) return {kRasCannotFindEntry, {}};
  // DialUpProfiles kept only types found by FindDialUpType, so this lookup cannot come back null
  // here.
  const DialUpType& type = *FindDialUpType(profile->type);
  const std::string& uuid = profile->uuid;

  // The user name is stored in the profile itself before the connection is brought up.
  if (!userName.empty() && !type.userNameKey.empty()) {
    const ProgramResult set = RunProgram(
        program_, {"connection", "modify", "uuid", uuid, std::string(type.userNameKey), userName});
    if (!set.started || set.exitCode != 0) return {RasErrorOfNmcli(set.exitCode, set.errors), {}};
  }

  // -w limits how long nmcli waits for the connection to come up to kDialWaitSeconds.
  std::vector<std::string> arguments{"-w", kDialWaitSeconds, "connection", "up", "uuid", uuid};
  std::string passwordFile;
  if (!password.empty()) {
    passwordFile = WritePasswordFile(type.passwordKey, password);
    if (passwordFile.empty()) return {kRasUnknownError, {}};
    arguments.insert(arguments.end(), {"passwd-file", passwordFile});
  }
  const ProgramResult up = RunProgram(program_, arguments);
  // The password file is removed as soon as nmcli returns, whatever the result.
  if (!passwordFile.empty()) g_remove(passwordFile.c_str());
  if (!up.started) return {kRasCannotOpenPhoneBook, {}};
  if (up.exitCode != 0) return {RasErrorOfNmcli(up.exitCode, up.errors), {}};
  // On success the profile's UUID becomes the handle that HangUp later takes.
  return {0, uuid};
}

void NmcliDialUp::HangUp(const std::string& handle) {
  // An empty handle, as a failed Dial returns, is ignored; the result of connection down is not
  // checked.
  if (handle.empty()) return;
  RunProgram(program_, {"connection", "down", "uuid", handle});
}

DialUpNetwork& SystemDialUpNetwork() {
  // One process-wide instance, created on first use.
  static NmcliDialUp system;
  return system;
}

}  // namespace platform
