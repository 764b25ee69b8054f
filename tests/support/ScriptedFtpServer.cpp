/*
 * Runs a one-thread FTP server on a loopback port, whose replies a test scripts verb by verb. The
 * constructor opens the listening socket and an eventfd, then starts Run, which accepts one client
 * at a time and hands it to Serve. Serve splits the input into lines. Handle records each line and
 * takes the next queued reply for its verb, or falls back to built-in replies. Play writes the
 * reply and opens and drives a data connection when the reply asks for one. Test-thread setters
 * and getters share state with the server thread under mutex_, and changed_ is notified on new
 * clients and commands. writeMutex_ keeps unsolicited text from interleaving with replies. The
 * destructor sets stopping_ and writes the eventfd, which wakes the server thread's polls.
 */
#include "tests/support/ScriptedFtpServer.h"

#include <arpa/inet.h>
#include <gtest/gtest.h>
#include <netinet/in.h>
#include <netinet/tcp.h>
#include <poll.h>
#include <sys/eventfd.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cctype>
#include <cerrno>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

namespace tallow::test {
namespace {

// Loops over partial sends and retries on EINTR. MSG_NOSIGNAL makes a closed peer return an error
// instead of raising SIGPIPE. Returns false on an error or a send of zero bytes.
bool WriteAll(int fd, const std::string& text) {
  size_t sent = 0;
  while (sent < text.size()) {
    ssize_t n = ::send(fd, text.data() + sent, text.size() - sent, MSG_NOSIGNAL);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) return false;
    sent += static_cast<size_t>(n);
  }
  return true;
}

std::string VerbOf(const std::string& line) {
  // The text up to the first space, upper-cased. For example, "retr a.txt" gives "RETR". A line
  // without a space is taken whole.
  std::string verb = line.substr(0, line.find(' '));
  for (char& ch : verb) ch = static_cast<char>(std::toupper(static_cast<unsigned char>(ch)));
  return verb;
}

int ConnectTo(const std::string& host, int port) {
  sockaddr_storage address{};
  socklen_t length = 0;
  auto* v4 = reinterpret_cast<sockaddr_in*>(&address);
  auto* v6 = reinterpret_cast<sockaddr_in6*>(&address);
  // The host text decides the family: an IPv4 literal is tried first, then an IPv6 literal. Names
  // are not resolved and give -1.
  if (::inet_pton(AF_INET, host.c_str(), &v4->sin_addr) == 1) {
    v4->sin_family = AF_INET;
    v4->sin_port = htons(static_cast<uint16_t>(port));
    length = sizeof *v4;
  } else if (::inet_pton(AF_INET6, host.c_str(), &v6->sin6_addr) == 1) {
    v6->sin6_family = AF_INET6;
    v6->sin6_port = htons(static_cast<uint16_t>(port));
    length = sizeof *v6;
  } else {
    return -1;
  }
  int fd = ::socket(address.ss_family, SOCK_STREAM | SOCK_CLOEXEC, 0);
  if (fd < 0) return -1;
  // A blocking connect. It fails at once when nothing listens on the loopback port.
  if (::connect(fd, reinterpret_cast<sockaddr*>(&address), length) != 0) {
    ::close(fd);
    return -1;
  }
  return fd;
}

// A socket listening on the loopback address of `family` at a free port;
// -1 on failure. `port` receives the port.
int ListenOnLoopback(int family, int backlog, int& port) {
  sockaddr_storage address{};
  socklen_t length;
  if (family == AF_INET6) {
    auto& v6 = reinterpret_cast<sockaddr_in6&>(address);
    v6.sin6_family = AF_INET6;
    v6.sin6_addr = in6addr_loopback;
    length = sizeof v6;
  } else {
    auto& v4 = reinterpret_cast<sockaddr_in&>(address);
    v4.sin_family = AF_INET;
    v4.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    length = sizeof v4;
  }
  int fd = ::socket(family, SOCK_STREAM | SOCK_CLOEXEC, 0);
  // The checks short-circuit, and the socket is closed once any step fails.
  if (fd < 0 || ::bind(fd, reinterpret_cast<sockaddr*>(&address), length) != 0 ||
      ::listen(fd, backlog) != 0 ||
      ::getsockname(fd, reinterpret_cast<sockaddr*>(&address), &length) != 0) {
    if (fd >= 0) ::close(fd);
    return -1;
  }
  // The port is read back from getsockname, since bind was given port 0.
  port = family == AF_INET6 ? ntohs(reinterpret_cast<sockaddr_in6&>(address).sin6_port)
                            : ntohs(reinterpret_cast<sockaddr_in&>(address).sin_port);
  return fd;
}

// The address and port of "EPRT |2|::1|4711|" (any delimiter); false when
// the argument is not of that shape.
bool ParseEprt(const std::string& line, std::string& host, int& port) {
  // line[5] is the character after "EPRT ", and it is taken as the delimiter. For "EPRT
  // |2|::1|4711|" the fields are "2", "::1" and "4711". The first field is not checked.
  if (line.size() < 6) return false;
  const char delimiter = line[5];
  std::vector<std::string> fields;
  size_t at = 6;
  // Only text closed by a delimiter becomes a field, so text after the last delimiter is dropped.
  for (size_t end; (end = line.find(delimiter, at)) != std::string::npos; at = end + 1) {
    fields.push_back(line.substr(at, end - at));
  }
  if (fields.size() != 3 || fields[2].empty()) return false;
  host = fields[1];
  // atoi turns a non-number into 0, which the range check rejects.
  port = std::atoi(fields[2].c_str());
  return port > 0 && port <= 65535;
}

void ReplaceAll(std::string& text, const std::string& from, const std::string& to) {
  // The search resumes after the inserted text, so a replacement that contains `from` is not
  // replaced again.
  for (size_t at = text.find(from); at != std::string::npos; at = text.find(from, at + to.size())) {
    text.replace(at, from.size(), to);
  }
}

// How long a data connection is waited for before the server gives up (425).
constexpr int kDataConnectionWaitMs = 10000;

}  // namespace

ServerReply ServerReply::Text(std::string text) {
  ServerReply reply;
  reply.pieces.push_back(std::move(text));
  return reply;
}

ServerReply ServerReply::Split(std::vector<std::string> pieces, int pauseMs) {
  ServerReply reply;
  reply.pieces = std::move(pieces);
  reply.pauseMs = pauseMs;
  return reply;
}

ServerReply ServerReply::CloseAfter(std::string text) {
  ServerReply reply;
  // An empty text sends nothing before the connection is closed.
  if (!text.empty()) reply.pieces.push_back(std::move(text));
  reply.closeAfter = true;
  return reply;
}

ServerReply ServerReply::Stall(std::string text) {
  ServerReply reply = Text(std::move(text));
  // stallAfter makes Play keep the connection silent until the server stops, then end the session.
  reply.stallAfter = true;
  return reply;
}

ServerReply ServerReply::SendData(std::string preliminary, std::string bytes,
                                  std::string completion) {
  // preliminary goes out before the data connection opens. completion goes out after the
  // connection closes, unless completionBeforeData is set.
  ServerReply reply = Text(std::move(preliminary));
  reply.data = DataDirection::Send;
  reply.dataBytes = std::move(bytes);
  reply.completion = std::move(completion);
  return reply;
}

ServerReply ServerReply::ReceiveData(std::string preliminary, std::string completion) {
  // Play stores what the client uploads on the data connection in uploads_.
  ServerReply reply = Text(std::move(preliminary));
  reply.data = DataDirection::Receive;
  reply.completion = std::move(completion);
  return reply;
}

ServerReply ServerReply::Trickle(std::string preliminary, std::string bytes, int pauseMs,
                                 std::string completion) {
  ServerReply reply = SendData(std::move(preliminary), std::move(bytes), std::move(completion));
  // A nonzero pause makes Play send the bytes one at a time.
  reply.tricklePauseMs = pauseMs;
  return reply;
}

ServerReply ServerReply::Passive(std::string text) {
  ServerReply reply = Text(std::move(text));
  // Play fills the {port}, {p1} and {p2} placeholders in the text with the port of a new passive
  // listener.
  reply.opensPassivePort = true;
  return reply;
}

ServerReply ServerReply::Epsv() {
  return Passive("229 Entering Extended Passive Mode (|||{port}|)\r\n");
}

ServerReply ServerReply::Pasv(const std::string& address) {
  // For example, address "127,0,0,1" and port 50000 give "(127,0,0,1,195,80)".
  return Passive("227 Entering Passive Mode (" + address + ",{p1},{p2}).\r\n");
}

// The socket of the client being served. closed stops Serve's read loop after a reply that closes
// or stalls.
struct ScriptedFtpServer::Connection {
  int fd;
  bool closed = false;
};

ScriptedFtpServer::ScriptedFtpServer(Strictness strictness, Loopback loopback)
    : greeting_(ServerReply::Text("220 Scripted server ready.\r\n")),
      strict_(strictness == Strictness::Strict) {
  family_ = loopback == Loopback::IPv6 ? AF_INET6 : AF_INET;
  // The port field receives the kernel's chosen port. It is non-zero only when the listen
  // succeeded.
  listenFd_ = ListenOnLoopback(family_, 8, port_);
  if (listenFd_ < 0) {
    throw std::runtime_error(std::string("scripted FTP server: cannot listen on ") +
                             (family_ == AF_INET6 ? "::1" : "127.0.0.1"));
  }
  wakeFd_ = ::eventfd(0, EFD_CLOEXEC);
  if (wakeFd_ < 0) throw std::runtime_error("scripted FTP server: no eventfd");
  // The thread starts last, after every member it reads has been set.
  thread_ = std::thread([this] { Run(); });
}

ScriptedFtpServer::~ScriptedFtpServer() {
  {
    std::lock_guard<std::mutex> lock(mutex_);
    // stopping_ is set under mutex_, which Stopping reads.
    stopping_ = true;
  }
  uint64_t one = 1;
  // The eventfd is never read, so its counter stays non-zero and every later poll on it returns at
  // once. A failed write aborts, because the thread might never wake and join would hang.
  if (::write(wakeFd_, &one, sizeof one) != sizeof one) std::abort();
  thread_.join();
  ::close(listenFd_);
  ::close(wakeFd_);
  if (earlyDataFd_ >= 0) ::close(earlyDataFd_);
  if (passiveListenFd_ >= 0) ::close(passiveListenFd_);
}

void ScriptedFtpServer::SetGreeting(ServerReply reply) {
  std::lock_guard<std::mutex> lock(mutex_);
  greeting_ = std::move(reply);
}

void ScriptedFtpServer::On(const std::string& verb, ServerReply reply) {
  std::lock_guard<std::mutex> lock(mutex_);
  // Replies queue per verb in order, and each matching command uses up one of them. Verbs must be
  // upper-case to match VerbOf.
  script_[verb].push_back(std::move(reply));
}

void ScriptedFtpServer::SetByteAtATime(int pauseMs) {
  std::lock_guard<std::mutex> lock(mutex_);
  byteAtATimePauseMs_ = pauseMs;
}

void ScriptedFtpServer::SetConnectOnPort(bool enable) {
  std::lock_guard<std::mutex> lock(mutex_);
  connectOnPort_ = enable;
}

bool ScriptedFtpServer::SendUnsolicited(const std::string& text) {
  // writeMutex_ is held through the send. Serve takes it before closing the socket, so the
  // descriptor cannot be closed in the middle of this write.
  std::lock_guard<std::mutex> writing(writeMutex_);
  int fd;
  {
    std::lock_guard<std::mutex> lock(mutex_);
    fd = clientFd_;
  }
  return fd >= 0 && WriteAll(fd, text);
}

std::vector<std::string> ScriptedFtpServer::commands() const {
  std::lock_guard<std::mutex> lock(mutex_);
  return commands_;
}

bool ScriptedFtpServer::WaitForCommands(size_t count, int timeoutMs) const {
  std::unique_lock<std::mutex> lock(mutex_);
  // When it times out, wait_for returns the predicate's current value.
  return changed_.wait_for(lock, std::chrono::milliseconds(timeoutMs),
                           [&] { return commands_.size() >= count; });
}

bool ScriptedFtpServer::WaitForClient(int timeoutMs) const {
  std::unique_lock<std::mutex> lock(mutex_);
  return changed_.wait_for(lock, std::chrono::milliseconds(timeoutMs),
                           [&] { return clientFd_ >= 0; });
}

std::vector<std::string> ScriptedFtpServer::uploads() const {
  std::lock_guard<std::mutex> lock(mutex_);
  return uploads_;
}

int ScriptedFtpServer::connectionCount() const {
  std::lock_guard<std::mutex> lock(mutex_);
  return connections_;
}

bool ScriptedFtpServer::Stopping() const {
  std::lock_guard<std::mutex> lock(mutex_);
  return stopping_;
}

bool ScriptedFtpServer::WaitReadable(int fd) const {
  for (;;) {
    // Polls without a timeout. The descriptor and the eventfd are watched together.
    pollfd entries[2] = {{fd, POLLIN, 0}, {wakeFd_, POLLIN, 0}};
    int ready = ::poll(entries, 2, -1);
    if (ready < 0 && errno == EINTR) continue;
    // Returns false when the eventfd fires or stopping_ is set, even if fd is readable as well.
    if (ready < 0 || entries[1].revents != 0 || Stopping()) return false;
    return true;
  }
}

void ScriptedFtpServer::WaitUntilStopping() const {
  // Blocks until the destructor has set stopping_. The poll returns once the eventfd has been
  // written.
  pollfd entry{wakeFd_, POLLIN, 0};
  while (!Stopping()) ::poll(&entry, 1, -1);
}

void ScriptedFtpServer::Run() {
  // Clients are served one after another on this thread. A second client waits in the backlog
  // until the first one's session ends.
  while (WaitReadable(listenFd_)) {
    int fd = ::accept4(listenFd_, nullptr, nullptr, SOCK_CLOEXEC);
    // A failed accept is skipped, and the loop waits again.
    if (fd < 0) continue;
    // A reply that follows another unanswered one (150, then 226) must not
    // wait for the client's delayed acknowledgement.
    int on = 1;
    ::setsockopt(fd, IPPROTO_TCP, TCP_NODELAY, &on, sizeof on);
    Serve(fd);
  }
}

void ScriptedFtpServer::Serve(int clientFd) {
  Connection c{clientFd};
  ServerReply greeting;
  {
    std::lock_guard<std::mutex> lock(mutex_);
    clientFd_ = clientFd;
    ++connections_;
    // The greeting is copied under the lock, so a concurrent SetGreeting cannot change it while it
    // is played.
    greeting = greeting_;
  }
  // Wakes WaitForClient, which checks clientFd_.
  changed_.notify_all();
  Play(c, greeting);

  std::string pending;
  while (!c.closed && WaitReadable(clientFd)) {
    char buffer[4096];
    ssize_t got = ::recv(clientFd, buffer, sizeof buffer, 0);
    if (got <= 0) break;
    // Bytes accumulate until a newline. Each complete line loses a trailing CR. A partial line
    // left when the client disconnects is dropped.
    pending.append(buffer, static_cast<size_t>(got));
    size_t lf;
    while (!c.closed && (lf = pending.find('\n')) != std::string::npos) {
      std::string line = pending.substr(0, lf);
      pending.erase(0, lf + 1);
      if (!line.empty() && line.back() == '\r') line.pop_back();
      Handle(c, line);
    }
  }

  // Locks are taken in the same order as SendUnsolicited: writeMutex_, then mutex_.
  std::lock_guard<std::mutex> writing(writeMutex_);
  {
    std::lock_guard<std::mutex> lock(mutex_);
    clientFd_ = -1;
  }
  ::close(clientFd);
}

void ScriptedFtpServer::Handle(Connection& c, const std::string& line) {
  const std::string verb = VerbOf(line);
  std::optional<ServerReply> scripted;
  bool connectOnPort;
  {
    std::lock_guard<std::mutex> lock(mutex_);
    // Every line is recorded, whether scripted or not.
    commands_.push_back(line);
    auto queue = script_.find(verb);
    if (queue != script_.end() && !queue->second.empty()) {
      // The front reply is taken out, so the next command with this verb gets the following one.
      scripted = std::move(queue->second.front());
      queue->second.erase(queue->second.begin());
    }
    connectOnPort = connectOnPort_;
  }
  changed_.notify_all();

  if (verb == "EPRT") {
    // A scripted reply counts as acceptance when its first piece starts with '2'. Without a
    // script, the built-in 200 reply follows.
    bool accepted = !scripted || (!scripted->pieces.empty() && scripted->pieces[0][0] == '2');
    // With connect-on-port enabled, the data connection opens right away at EPRT, and any earlier
    // unused one is closed.
    if (ParseEprt(line, dataHost_, dataPort_) && connectOnPort && accepted) {
      if (earlyDataFd_ >= 0) ::close(earlyDataFd_);
      earlyDataFd_ = ConnectTo(dataHost_, dataPort_);
    }
  }
  if (verb == "PORT") {
    unsigned h1, h2, h3, h4, p1, p2;
    if (std::sscanf(line.c_str() + 4, " %u,%u,%u,%u,%u,%u", &h1, &h2, &h3, &h4, &p1, &p2) == 6) {
      dataHost_ = std::to_string(h1) + "." + std::to_string(h2) + "." + std::to_string(h3) + "." +
                  std::to_string(h4);
      dataPort_ = static_cast<int>(p1 * 256 + p2);
      bool accepted = !scripted || (!scripted->pieces.empty() && scripted->pieces[0][0] == '2');
      if (connectOnPort && accepted) {
        if (earlyDataFd_ >= 0) ::close(earlyDataFd_);
        earlyDataFd_ = ConnectTo(dataHost_, dataPort_);
      }
    }
  }

  // A scripted reply wins. Otherwise only these verbs have built-in answers.
  if (scripted) {
    Play(c, *scripted);
  } else if (verb == "PORT") {
    Play(c, ServerReply::Text("200 PORT command successful.\r\n"));
  } else if (verb == "EPRT") {
    Play(c, ServerReply::Text("200 EPRT command successful.\r\n"));
  } else if (verb == "TYPE") {
    Play(c, ServerReply::Text("200 Switching to Binary mode.\r\n"));
  } else if (verb == "NOOP") {
    Play(c, ServerReply::Text("200 NOOP ok.\r\n"));
  } else if (verb == "QUIT") {
    Play(c, ServerReply::CloseAfter("221 Goodbye.\r\n"));
  } else {
    // In strict mode, an unscripted command fails the running test, and the client still gets a
    // 502.
    if (strict_) ADD_FAILURE() << "the scripted server got an unscripted command: " << line;
    Play(c, ServerReply::Text("502 Command not scripted.\r\n"));
  }
}

bool ScriptedFtpServer::WriteControl(Connection& c, const std::string& text) {
  int pauseMs;
  {
    std::lock_guard<std::mutex> lock(mutex_);
    pauseMs = byteAtATimePauseMs_;
  }
  std::lock_guard<std::mutex> writing(writeMutex_);
  // With no pause set, the whole text goes out in one WriteAll.
  if (pauseMs == 0) return WriteAll(c.fd, text);
  // Each byte is sent on its own, followed by the pause.
  for (char byte : text) {
    if (!WriteAll(c.fd, std::string(1, byte))) return false;
    std::this_thread::sleep_for(std::chrono::milliseconds(pauseMs));
  }
  return true;
}

int ScriptedFtpServer::ListenPassive() {
  // Only the latest passive listener is kept. An earlier one that was never used is closed.
  if (passiveListenFd_ >= 0) ::close(passiveListenFd_);
  int port = 0;
  passiveListenFd_ = ListenOnLoopback(family_, 1, port);
  // 0 on failure, which then fills the placeholders with zeros.
  return passiveListenFd_ >= 0 ? port : 0;
}

int ScriptedFtpServer::OpenDataConnection() {
  // A pending passive listener wins over any address from PORT or EPRT.
  if (passiveListenFd_ >= 0) {
    // Passive: the client connects to us (it may have done so already).
    const int listenFd = passiveListenFd_;
    // Cleared before the wait, so each passive listener serves at most one connection.
    passiveListenFd_ = -1;
    pollfd entries[2] = {{listenFd, POLLIN, 0}, {wakeFd_, POLLIN, 0}};
    int fd = -1;
    // Waits up to kDataConnectionWaitMs. A timeout, a stop or a poll error leaves -1, which Play
    // answers with 425.
    if (::poll(entries, 2, kDataConnectionWaitMs) > 0 && entries[0].revents != 0) {
      fd = ::accept4(listenFd, nullptr, nullptr, SOCK_CLOEXEC);
    }
    ::close(listenFd);
    return fd;
  }
  // This connection was opened early at PORT or EPRT under connect-on-port, and it is used once.
  if (earlyDataFd_ >= 0) {
    int fd = earlyDataFd_;
    earlyDataFd_ = -1;
    return fd;
  }
  // Connects now to the last PORT or EPRT address. dataPort_ stays set, so later transfers connect
  // there again.
  return dataPort_ > 0 ? ConnectTo(dataHost_, dataPort_) : -1;
}

void ScriptedFtpServer::Play(Connection& c, const ServerReply& reply) {
  // The listener opens before any text is sent, so its port can be put into the reply.
  const int passivePort = reply.opensPassivePort ? ListenPassive() : 0;
  for (size_t i = 0; i < reply.pieces.size(); ++i) {
    // The pause comes between pieces, never before the first one.
    if (i > 0 && reply.pauseMs > 0) {
      std::this_thread::sleep_for(std::chrono::milliseconds(reply.pauseMs));
    }
    std::string piece = reply.pieces[i];
    if (reply.opensPassivePort) {
      ReplaceAll(piece, "{port}", std::to_string(passivePort));
      ReplaceAll(piece, "{p1}", std::to_string(passivePort / 256));
      ReplaceAll(piece, "{p2}", std::to_string(passivePort % 256));
    }
    WriteControl(c, piece);
  }

  if (reply.data != ServerReply::DataDirection::None) {
    // With completionBeforeData, the completion reply is sent before the data connection even
    // opens.
    if (reply.completionBeforeData) WriteControl(c, reply.completion);
    int dataFd = OpenDataConnection();
    if (dataFd < 0) {
      WriteControl(c, "425 Can't open data connection.\r\n");
    } else {
      // This branch order decides which behaviour applies: stall, then reset, then trickle, then
      // plain send, then receive.
      if (reply.stallAfter) {
        // Silent with the data connection open, after the bytes (if any).
        if (reply.data == ServerReply::DataDirection::Send) WriteAll(dataFd, reply.dataBytes);
        WaitUntilStopping();
      } else if (reply.resetData) {
        // Any bytes are sent first. The reset is applied when the socket is closed below.
        if (reply.data == ServerReply::DataDirection::Send) WriteAll(dataFd, reply.dataBytes);
        linger reset{1, 0};  // close() then sends RST
        ::setsockopt(dataFd, SOL_SOCKET, SO_LINGER, &reset, sizeof reset);
      } else if (reply.data == ServerReply::DataDirection::Send && reply.tricklePauseMs > 0) {
        for (char byte : reply.dataBytes) {
          if (!WriteAll(dataFd, std::string(1, byte))) break;
          // The pause ends early when the client closes (or the server stops).
          pollfd entries[2] = {{dataFd, POLLIN, 0}, {wakeFd_, POLLIN, 0}};
          // A ready client socket (data or a close) or the eventfd ends the trickle early, and so
          // does a poll error.
          if (::poll(entries, 2, reply.tricklePauseMs) != 0) break;
        }
      } else if (reply.data == ServerReply::DataDirection::Send) {
        WriteAll(dataFd, reply.dataBytes);
      } else {
        std::string received;
        char buffer[65536];
        // Reads until the client closes, an error occurs, or the server stops. Each transfer adds
        // one entry to uploads_.
        while (WaitReadable(dataFd)) {
          ssize_t got = ::recv(dataFd, buffer, sizeof buffer, 0);
          if (got <= 0) break;
          received.append(buffer, static_cast<size_t>(got));
        }
        std::lock_guard<std::mutex> lock(mutex_);
        uploads_.push_back(std::move(received));
      }
      ::close(dataFd);
      // The completion follows the close, unless it was already sent or the reply stalls.
      if (!reply.completionBeforeData && !reply.stallAfter) WriteControl(c, reply.completion);
    }
  }

  // A stalled reply blocks here even without a data connection. After a data stall, this returns
  // at once.
  if (reply.stallAfter) WaitUntilStopping();
  // Both cases end Serve's loop, which then closes the client socket.
  if (reply.closeAfter || reply.stallAfter) c.closed = true;
}

}  // namespace tallow::test
