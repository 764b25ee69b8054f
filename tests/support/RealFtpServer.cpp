/*
 * Starts a real FTP server as a child process for a test and stops it again. The constructor
 * checks Unavailable, creates the system user and hands it the root folder when the server logs in
 * that user, then calls TryStart with up to three kernel-chosen free ports. TryStart writes the
 * configuration or script into the work folder and spawns the server in its own process group,
 * with output appended to server.log. It then polls /proc until a process of that group listens on
 * the port. Stop, run by the destructor and by a start that timed out, signals the whole group and
 * reaps the leader.
 */
#include "tests/support/RealFtpServer.h"

#include <arpa/inet.h>
#include <fcntl.h>
#include <netinet/in.h>
#include <pwd.h>
#include <signal.h>
#include <spawn.h>
#include <sys/socket.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <sstream>
#include <stdexcept>
#include <thread>
#include <vector>

#include "tests/support/PackagedFtpServers.h"

// environ is handed to posix_spawn, so the server inherits this process's environment unchanged.
extern char** environ;

namespace tallow::test {
namespace {

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;

constexpr const char* kVsftpd = "/usr/sbin/vsftpd";
constexpr const char* kPython = "/usr/bin/python3";
// Upper bound on how long TryStart waits for the listening socket before stopping the server and
// reporting failure.
constexpr auto kStartTimeout = std::chrono::seconds(15);
// After this long, Stop escalates from SIGTERM to SIGKILL.
constexpr auto kStopTimeout = std::chrono::seconds(5);
// Both the start loop and the stop loop sleep this long between checks.
constexpr auto kPollInterval = std::chrono::milliseconds(5);

bool Executable(const char* path) { return ::access(path, X_OK) == 0; }

// A port of the loopback address that nothing listens on right now (the
// kernel's choice of a free one).
int FreePort(Loopback loopback) {
  const bool v6 = loopback == Loopback::IPv6;
  int fd = ::socket(v6 ? AF_INET6 : AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
  sockaddr_storage address{};
  socklen_t length;
  if (v6) {
    auto& in6 = reinterpret_cast<sockaddr_in6&>(address);
    in6.sin6_family = AF_INET6;
    in6.sin6_addr = in6addr_loopback;
    length = sizeof in6;
  } else {
    auto& in = reinterpret_cast<sockaddr_in&>(address);
    in.sin_family = AF_INET;
    in.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    length = sizeof in;
  }
  // Port 0 in the address lets bind choose a free port, which getsockname reads back. Any failure
  // leaves 0, and TryStart treats 0 as a failed attempt.
  int port = 0;
  if (fd >= 0 && ::bind(fd, reinterpret_cast<sockaddr*>(&address), length) == 0 &&
      ::getsockname(fd, reinterpret_cast<sockaddr*>(&address), &length) == 0) {
    port = v6 ? ntohs(reinterpret_cast<sockaddr_in6&>(address).sin6_port)
              : ntohs(reinterpret_cast<sockaddr_in&>(address).sin_port);
  }
  // Closing frees the port again, so another process may take it before the server binds it. The
  // constructor's three attempts and GroupListensOn cover that case.
  if (fd >= 0) ::close(fd);
  return port;
}

// The inodes of the sockets that /proc/net/tcp (tcp6) shows listening on
// 127.0.0.1:port (::1:port; the kernel prints the address as four words in
// host order).
std::vector<std::string> ListeningSocketInodes(int port, Loopback loopback) {
  const bool v6 = loopback == Loopback::IPv6;
  std::ifstream table(v6 ? "/proc/net/tcp6" : "/proc/net/tcp");
  char wanted[64];
  // wanted has the text of the local_address column. For example, port 2121 on IPv4 gives
  // "0100007F:0849".
  std::snprintf(wanted, sizeof wanted, "%s:%04X",
                v6 ? "00000000000000000000000001000000" : "0100007F", port);
  std::vector<std::string> inodes;
  std::string line;
  // The first line holds the column titles and is skipped.
  std::getline(table, line);  // header
  while (std::getline(table, line)) {
    std::istringstream fields(line);
    std::string slot, local, remote, state, queues, timer, retransmits, uid, timeout, inode;
    fields >> slot >> local >> remote >> state >> queues >> timer >> retransmits >> uid >>
        timeout >> inode;
    // 0A is the kernel's state code for a listening socket. The inode is wrapped as "socket:[N]",
    // the form that /proc/PID/fd symlinks point to.
    if (local == wanted && state == "0A") inodes.push_back("socket:[" + inode + "]");
  }
  return inodes;
}

// The process group of process `pid` (the fifth field of /proc/PID/stat, after
// the command name in parentheses, which may hold blanks), or -1.
pid_t ProcessGroupOf(const std::string& pid) {
  std::ifstream stat("/proc/" + pid + "/stat");
  std::string text((std::istreambuf_iterator<char>(stat)), std::istreambuf_iterator<char>());
  // rfind takes the last ')', so a ')' inside the command name does not cut it short. For example,
  // "42 (a) b) S 1 42 ..." yields group 42.
  const size_t nameEnd = text.rfind(')');
  if (nameEnd == std::string::npos) return -1;
  std::istringstream fields(text.substr(nameEnd + 1));
  std::string state;
  pid_t parent = -1, group = -1;
  fields >> state >> parent >> group;
  // -1 when the process has vanished, the file could not be read, or a field failed to parse.
  return fields ? group : -1;
}

// True when a process of the process group `group` holds a socket listening on
// the loopback port. Another test's server may take the port between our
// choice of it and our server's start; then the port answers, but not with ours.
bool GroupListensOn(pid_t group, int port, Loopback loopback) {
  const std::vector<std::string> inodes = ListeningSocketInodes(port, loopback);
  // With no matching socket in the table, the /proc scan is skipped.
  if (inodes.empty()) return false;
  std::error_code error;
  for (const auto& process : fs::directory_iterator("/proc", error)) {
    const std::string pid = process.path().filename();
    // Only the numeric entries of /proc are processes.
    if (pid.find_first_not_of("0123456789") != std::string::npos) continue;
    if (ProcessGroupOf(pid) != group) continue;
    // A process's fd folder that cannot be listed, such as one that has exited, just yields no
    // entries.
    for (const auto& fd : fs::directory_iterator(process.path() / "fd", error)) {
      const std::string target = fs::read_symlink(fd.path(), error).string();
      // A descriptor whose link target equals one of the listening socket strings proves the group
      // owns the socket.
      if (std::find(inodes.begin(), inodes.end(), target) != inodes.end()) return true;
    }
  }
  return false;
}

bool Run(const std::string& command) { return std::system(command.c_str()) == 0; }

// Every kind except pyftpdlib logs in the local user kUser.
bool LogsInSystemUser(RealFtpServer::Kind kind) { return kind != RealFtpServer::Kind::Pyftpdlib; }

// The local user vsftpd logs in. Several test processes may get here at once;
// useradd and chpasswd refuse while another holds the password files, so retry.
bool EnsureServerUser() {
  // Up to 20 attempts, 100 ms apart, so about two seconds of sleeping before giving up.
  for (int attempt = 0; attempt < 20; ++attempt) {
    if (::getpwnam(RealFtpServer::kUser) == nullptr) {
      Run(std::string("useradd -M -d /tmp -s /bin/bash ") + RealFtpServer::kUser +
          " >/dev/null 2>&1");
    }
    // chpasswd runs on every attempt where the user exists, including when it existed beforehand,
    // so the password is reset to kPassword each time.
    if (::getpwnam(RealFtpServer::kUser) != nullptr &&
        Run(std::string("echo '") + RealFtpServer::kUser + ":" + RealFtpServer::kPassword +
            "' | chpasswd >/dev/null 2>&1")) {
      return true;
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(100));
  }
  return false;
}

// pyftpdlib with one of its data-connection modes switched off.
constexpr const char* kPyftpdlibScript = R"(import sys
from pyftpdlib.authorizers import DummyAuthorizer
from pyftpdlib.handlers import FTPHandler
from pyftpdlib.servers import FTPServer

host, port, root, user, password, modes = sys.argv[1:7]

class Handler(FTPHandler):
    pass

def refuse(self, line):
    self.respond("502 This data-connection mode is switched off.")

if modes == "active-only":
    Handler.ftp_PASV = refuse
    Handler.ftp_EPSV = refuse
elif modes == "passive-only":
    Handler.ftp_PORT = refuse
    Handler.ftp_EPRT = refuse

authorizer = DummyAuthorizer()
authorizer.add_user(user, password, root, perm="elradfmwMT")
Handler.authorizer = authorizer
FTPServer((host, int(port)), Handler).serve_forever()
)";

std::string VsftpdConfig(int port, const std::string& root, RealFtpServer::DataModes modes,
                         Loopback loopback) {
  std::ostringstream config;
  // For IPv6, vsftpd is set up with listen_ipv6 on ::1 and listen turned off.
  if (loopback == Loopback::IPv6) {
    config << "listen=NO\n"
           << "listen_ipv6=YES\n"
           << "listen_address6=::1\n";
  } else {
    config << "listen=YES\n"
           << "listen_ipv6=NO\n"
           << "listen_address=127.0.0.1\n";
  }
  // background=NO keeps vsftpd in the foreground, so the spawned pid stays the leader of the group
  // that Stop signals. The two switches follow modes. For example, PassiveOnly gives
  // port_enable=NO and pasv_enable=YES.
  config << "listen_port=" << port << "\n"
         << "background=NO\n"
         << "anonymous_enable=NO\n"
         << "local_enable=YES\n"
         << "local_root=" << root << "\n"
         << "write_enable=YES\n"
         << "local_umask=022\n"
         << "pam_service_name=vsftpd\n"
         << "secure_chroot_dir=/var/run/vsftpd/empty\n"
         << "port_enable=" << (modes == RealFtpServer::DataModes::PassiveOnly ? "NO" : "YES")
         << "\n"
         << "pasv_enable=" << (modes == RealFtpServer::DataModes::ActiveOnly ? "NO" : "YES") << "\n"
         << "connect_from_port_20=NO\n"
         << "seccomp_sandbox=NO\n"
         << "use_localtime=NO\n";
  // The user sees root as "/", as with pyftpdlib: absolute paths stay inside it.
  config << "chroot_local_user=YES\n"
         << "allow_writeable_chroot=YES\n";
  return config.str();
}

}  // namespace

std::string RealFtpServer::Unavailable(Kind kind) {
  // proftpd and pure-ftpd are checked by PackagedFtpServers.
  if (IsPackagedServer(kind)) return PackagedServerUnavailable(kind);
  // vsftpd needs its binary, root, and the secure_chroot_dir named in its configuration.
  if (kind == Kind::Vsftpd) {
    if (!Executable(kVsftpd)) return "vsftpd is not installed (scripts/deps.sh installs it)";
    if (::geteuid() != 0) return "vsftpd logs in a local user, which needs root; not root here";
    if (!fs::is_directory("/var/run/vsftpd/empty")) return "/var/run/vsftpd/empty is missing";
    return {};
  }
  // Any remaining kind is pyftpdlib, which needs /usr/bin/python3 to be able to import the module.
  if (!Executable(kPython) || !Run(std::string(kPython) + " -c 'import pyftpdlib' 2>/dev/null")) {
    return "pyftpdlib is not installed for /usr/bin/python3 (scripts/deps.sh installs it)";
  }
  return {};
}

RealFtpServer::Kind RealFtpServer::Preferred() {
  // Preferred is vsftpd whenever Unavailable gives it no reason.
  return Unavailable(Kind::Vsftpd).empty() ? Kind::Vsftpd : Kind::Pyftpdlib;
}

const char* RealFtpServer::Name(Kind kind) {
  switch (kind) {
    case Kind::Vsftpd:
      return "vsftpd";
    case Kind::Pyftpdlib:
      return "pyftpdlib";
    case Kind::Proftpd:
      return "proftpd";
    case Kind::PureFtpd:
      // This name is used in Unavailable's and the constructor's messages.
      return "pure_ftpd";
  }
  return "?";
}

RealFtpServer::RealFtpServer(Kind kind, DataModes modes, Loopback loopback)
    : kind_(kind), modes_(modes), loopback_(loopback) {
  // Checked first, so a server that cannot run here reports that reason rather than an unsupported
  // mode.
  std::string why = Unavailable(kind);
  if (!why.empty()) throw std::runtime_error(why);
  // Packaged servers accept only both data modes on IPv4.
  if ((modes != DataModes::Both || loopback != Loopback::IPv4) && IsPackagedServer(kind)) {
    throw std::runtime_error(std::string(Name(kind)) +
                             " runs on 127.0.0.1 with both data-connection modes only");
  }
  if (LogsInSystemUser(kind)) {
    if (!EnsureServerUser()) throw std::runtime_error("cannot create the FTP test user");
    // root is made 0755, then handed to kUser, so the server can list it and write in it.
    fs::permissions(root(), fs::perms::owner_all | fs::perms::group_read | fs::perms::group_exec |
                                fs::perms::others_read | fs::perms::others_exec);
    HandRootToServerUser();
  }
  // A free port can be taken by someone else before the server binds it: try again.
  for (int attempt = 0; attempt < 3; ++attempt) {
    // Each attempt asks FreePort for a fresh port. A 0 from FreePort also counts as a failed
    // attempt.
    if (TryStart(FreePort(loopback_))) return;
  }
  // The log holds output from every attempt, since TryStart opens server.log for appending.
  throw std::runtime_error(std::string(Name(kind)) + " did not start:\n" + Log());
}

// Stop is a no-op when no server is running.
RealFtpServer::~RealFtpServer() { Stop(); }

void RealFtpServer::HandRootToServerUser() const {
  // This is a no-op for pyftpdlib and when kUser does not exist.
  if (!LogsInSystemUser(kind_)) return;
  const passwd* user = ::getpwnam(kUser);
  if (user == nullptr) return;
  ::chown(root().c_str(), user->pw_uid, user->pw_gid);
  // lchown changes a symlink itself rather than what it points to. Files below root are handed
  // over along with root itself.
  for (const auto& entry : fs::recursive_directory_iterator(root())) {
    ::lchown(entry.path().c_str(), user->pw_uid, user->pw_gid);
  }
}

std::string RealFtpServer::Log() const {
  // A missing log file gives an empty string.
  std::ifstream in(work_ / "server.log");
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

bool RealFtpServer::TryStart(int port) {
  // A port of 0 or less means FreePort failed, and the attempt fails without spawning anything.
  if (port <= 0) return false;
  std::vector<std::string> args;
  if (kind_ == Kind::Vsftpd) {
    std::string configPath = work_ / "vsftpd.conf";
    // The configuration is rewritten for each port tried.
    std::ofstream(configPath) << VsftpdConfig(port, root(), modes_, loopback_);
    args = {kVsftpd, configPath};
  } else if (IsPackagedServer(kind_)) {
    args = PackagedServerCommand(kind_, port, root(), work_.path());
  } else if (modes_ == DataModes::Both) {
    // With both modes enabled, pyftpdlib's own module command line serves root as kUser.
    args = {kPython, "-m", "pyftpdlib", "-i", host(), "-p", std::to_string(port), "-w"};
    args.insert(args.end(), {"-d", root(), "-u", kUser, "-P", kPassword});
  } else {
    // Turning off one mode needs the script, which replaces the refused verbs' handlers with a 502
    // reply.
    std::string scriptPath = work_ / "server.py";
    std::ofstream(scriptPath) << kPyftpdlibScript;
    args = {kPython,   scriptPath,
            host(),    std::to_string(port),
            root(),    kUser,
            kPassword, modes_ == DataModes::ActiveOnly ? "active-only" : "passive-only"};
  }
  std::vector<char*> argv;
  // argv points into the strings held by args, so args must outlive the posix_spawn call.
  for (auto& arg : args) argv.push_back(arg.data());
  argv.push_back(nullptr);

  // Its own process group, so that stopping it also ends the sessions it forked.
  posix_spawnattr_t attributes;
  posix_spawnattr_init(&attributes);
  posix_spawnattr_setflags(&attributes, POSIX_SPAWN_SETPGROUP);
  // Process group 0 makes the child's pid its group id, which GroupListensOn and Stop's negative
  // pid both rely on.
  posix_spawnattr_setpgroup(&attributes, 0);
  posix_spawn_file_actions_t files;
  posix_spawn_file_actions_init(&files);
  std::string logPath = work_ / "server.log";
  // stdout opens server.log for appending, and stderr is duplicated from it. stdin reads
  // /dev/null.
  posix_spawn_file_actions_addopen(&files, 1, logPath.c_str(), O_WRONLY | O_CREAT | O_APPEND, 0644);
  posix_spawn_file_actions_adddup2(&files, 1, 2);
  posix_spawn_file_actions_addopen(&files, 0, "/dev/null", O_RDONLY, 0);
  pid_t pid = -1;
  // No PATH search is done: argv[0] is a full path for every kind.
  int spawned = posix_spawn(&pid, argv[0], &files, &attributes, argv.data(), environ);
  posix_spawn_file_actions_destroy(&files);
  posix_spawnattr_destroy(&attributes);
  if (spawned != 0) return false;
  pid_ = pid;
  // pid_ is set before polling, so Stop can end the server if the wait times out.
  port_ = port;

  const auto deadline = Clock::now() + kStartTimeout;
  while (Clock::now() < deadline) {
    // A process of the child's group must be the one listening. A port answered by another test's
    // server does not count.
    if (GroupListensOn(pid_, port, loopback_)) return true;
    int status = 0;
    if (::waitpid(pid_, &status, WNOHANG) == pid_) {  // gave up (port taken, bad config)
      // The child has already been reaped, so pid_ is cleared and Stop will not signal it. The
      // constructor then tries another port.
      pid_ = -1;
      return false;
    }
    std::this_thread::sleep_for(kPollInterval);
  }
  // The server never listened in time. Its group is ended before the next attempt.
  Stop();
  return false;
}

void RealFtpServer::Stop() {
  if (pid_ <= 0) return;
  ::kill(-pid_, SIGTERM);
  const auto deadline = Clock::now() + kStopTimeout;
  int status = 0;
  // waitpid returns 0 while the leader still runs. Reaping it, or an error, ends the loop.
  while (::waitpid(pid_, &status, WNOHANG) == 0) {
    if (Clock::now() >= deadline) {
      ::kill(-pid_, SIGKILL);
      ::waitpid(pid_, &status, 0);
      break;
    }
    std::this_thread::sleep_for(kPollInterval);
  }
  // Cleared in every case, so a second Stop does nothing.
  pid_ = -1;
}

}  // namespace tallow::test
