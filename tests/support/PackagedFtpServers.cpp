/*
 * Builds the command lines that start proftpd and pure-ftpd from a private unpacked tree, and
 * reports why either one cannot run. Folder finds the tree from TALLOW_FTP_SERVERS or a fixed
 * default. Program and LibraryPath derive the binary and its library search path from that folder.
 * PackagedServerCommand writes each server's setup into the work folder before it returns the
 * argv. For proftpd that setup is a generated configuration file. For pure-ftpd it is a
 * passwd-style user file compiled into a database by pure-pw, which needs the test user to exist
 * already.
 */
#include "tests/support/PackagedFtpServers.h"

#include <pwd.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <stdexcept>

namespace tallow::test {
namespace {

namespace fs = std::filesystem;
using Kind = RealFtpServer::Kind;

// The SHA-512 crypt hash of RealFtpServer::kPassword, for pure-ftpd's own
// user database (its pure-pw would hash it with a deliberately slow method).
constexpr const char* kPasswordHash =
    "$6$tallowftp$ASfX3oZ6LVWhQa/DQqz43egX4Yi1IdoJKjmG9de0zxdsjxnt2XKOxHDVr4xZOA2NOGEhM9ScDhXJ5Uku"
    "xkFD01";

fs::path Folder() {
  const char* chosen = std::getenv("TALLOW_FTP_SERVERS");
  // An unset variable and an empty one both fall back to the default folder.
  return chosen != nullptr && *chosen != '\0' ? fs::path(chosen)
                                              : fs::path("/opt/tallow-ftp-servers");
}

fs::path Program(Kind kind) {
  return Folder() / "usr/sbin" / (kind == Kind::Proftpd ? "proftpd" : "pure-ftpd");
}

// The unpacked libraries: usr/lib/<architecture>.
std::string LibraryPath() {
  std::string path;
  std::error_code ec;
  // With the error_code overload, a missing usr/lib yields no entries instead of throwing, and an
  // empty path is returned.
  for (const auto& entry : fs::directory_iterator(Folder() / "usr/lib", ec)) {
    if (entry.is_directory() &&
        entry.path().filename().string().find("-linux-") != std::string::npos) {
      // Matching directories are joined with colons in iteration order. For example,
      // x86_64-linux-gnu and i386-linux-gnu give ".../x86_64-linux-gnu:.../i386-linux-gnu".
      path += (path.empty() ? "" : ":") + entry.path().string();
    }
  }
  return path;
}

std::string ProftpdConfig(int port, const std::string& root, const std::string& work) {
  std::ostringstream config;
  config << "ServerType standalone\n"
         << "ServerName \"Tallow test\"\n"
         << "DefaultAddress 127.0.0.1\n"
         << "SocketBindTight on\n"
         << "Port " << port << "\n"
         << "UseIPv6 off\n"
         << "User nobody\n"
         << "Group nogroup\n"
         << "PidFile " << work << "/proftpd.pid\n"
         << "ScoreboardFile " << work << "/proftpd.scoreboard\n"
         << "DelayTable none\n"
         << "WtmpLog off\n"
         << "TransferLog none\n"
         << "UseReverseDNS off\n"
         << "RequireValidShell off\n"
         << "AuthOrder mod_auth_unix.c\n"
         << "AllowStoreRestart on\n"
         << "MaxInstances 64\n"
         // The user sees the root folder as "/".
         << "DefaultRoot " << root << "\n"
         << "<Directory />\n  AllowOverwrite on\n</Directory>\n";
  // The configuration depends only on its arguments, so each retry on a new port rewrites it.
  return config.str();
}

// pure-ftpd's user database: the test user, with its system ids, chrooted
// ("/./") to the root folder.
void WritePureFtpdUsers(const std::string& root, const std::string& work) {
  const passwd* user = ::getpwnam(RealFtpServer::kUser);
  // getpwnam must find the user, which RealFtpServer's constructor creates before it starts a
  // packaged server.
  if (user == nullptr) throw std::runtime_error("the FTP test user is missing");
  // After the hash come the user's uid and gid, an empty field, and the home folder root/./. The
  // trailing colons leave the remaining fields empty.
  std::ofstream(work + "/pureftpd.passwd")
      << RealFtpServer::kUser << ':' << kPasswordHash << ':' << user->pw_uid << ':' << user->pw_gid
      << "::" << root << "/./::::::::::::\n";
  // pure-pw runs through the shell with the unpacked libraries on its LD_LIBRARY_PATH. Its output
  // is discarded, so only the exit status reports failure.
  const std::string command = "LD_LIBRARY_PATH='" + LibraryPath() + "' '" +
                              (Folder() / "usr/bin/pure-pw").string() + "' mkdb '" + work +
                              "/pureftpd.pdb' -f '" + work + "/pureftpd.passwd' >/dev/null 2>&1";
  if (std::system(command.c_str()) != 0) throw std::runtime_error("pure-pw mkdb failed");
}

}  // namespace

bool IsPackagedServer(Kind kind) { return kind == Kind::Proftpd || kind == Kind::PureFtpd; }

std::string PackagedServerUnavailable(Kind kind) {
  const std::string name = RealFtpServer::Name(kind);
  // The executable check comes first, so a missing unpack is reported even when the process is not
  // root.
  if (::access(Program(kind).c_str(), X_OK) != 0) {
    return name + " is not unpacked in " + Folder().string() +
           " (scripts/unpack-ftp-servers.sh, run by scripts/deps.sh, unpacks it)";
  }
  if (::geteuid() != 0) return name + " logs in a local user, which needs root; not root here";
  return {};
}

std::vector<std::string> PackagedServerCommand(Kind kind, int port, const std::string& root,
                                               const std::string& work) {
  // The unpacked libraries are found through the environment of the server alone.
  std::vector<std::string> command = {"/usr/bin/env", "LD_LIBRARY_PATH=" + LibraryPath(),
                                      Program(kind).string()};
  // proftpd's configuration is rewritten on every call, and each call carries the port being
  // tried.
  if (kind == Kind::Proftpd) {
    const std::string config = work + "/proftpd.conf";
    std::ofstream(config) << ProftpdConfig(port, root, work);
    // -c points proftpd at the configuration file just written.
    command.insert(command.end(), {"-n", "-q", "-c", config});
  } else {
    // The user database is rebuilt on every call, including retries on another port.
    WritePureFtpdUsers(root, work);
    command.insert(command.end(), {"-S", "127.0.0.1," + std::to_string(port), "-l",
                                   "puredb:" + work + "/pureftpd.pdb", "-E", "-H",
                                   // listings of up to 20000 entries (the default stops earlier)
                                   "-L", "20000:8"});
  }
  return command;
}

}  // namespace tallow::test
