#pragma once
// The most a loopback TCP connection carries on this machine: a file moved
// from one tmpfs file to another over one connection, with no protocol, the
// sender pushing it with sendfile and the receiver writing what arrives in
// large blocks. The transfer comparison times it in the same run as the FTP
// tools, so each tool's time can be read as a fraction of this ceiling.
#include <arpa/inet.h>
#include <csignal>
#include <fcntl.h>
#include <netinet/in.h>
#include <sys/sendfile.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <unistd.h>

#include <string>
#include <thread>
#include <vector>

namespace bench {

// Copies the file at `from` to `to` over a fresh loopback connection; returns
// an error text, or "" when every byte arrived.
inline std::string MoveOverLoopback(const std::string& from, const std::string& to) {
  // A receiver that gives up must end the sender with an error, not a signal.
  std::signal(SIGPIPE, SIG_IGN);
  const int listener = socket(AF_INET, SOCK_STREAM, 0);
  sockaddr_in address{};
  address.sin_family = AF_INET;
  address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  socklen_t length = sizeof address;
  if (listener < 0 || bind(listener, reinterpret_cast<sockaddr*>(&address), length) != 0 ||
      listen(listener, 1) != 0 ||
      getsockname(listener, reinterpret_cast<sockaddr*>(&address), &length) != 0) {
    if (listener >= 0) close(listener);
    return "cannot listen on loopback";
  }

  std::string sendError;
  std::thread sender([&] {
    const int in = open(from.c_str(), O_RDONLY);
    const int out = socket(AF_INET, SOCK_STREAM, 0);
    struct stat info {};
    if (in < 0 || out < 0 || fstat(in, &info) != 0 ||
        connect(out, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0) {
      sendError = "cannot start sending";
    } else {
      off_t offset = 0;
      while (offset < info.st_size) {
        if (sendfile(out, in, &offset, static_cast<size_t>(info.st_size - offset)) <= 0) {
          sendError = "sendfile failed";
          break;
        }
      }
    }
    if (in >= 0) close(in);
    if (out >= 0) close(out);
  });

  std::string receiveError;
  const int connection = accept(listener, nullptr, nullptr);
  const int file = open(to.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
  if (connection < 0 || file < 0) {
    receiveError = "cannot start receiving";
  } else {
    std::vector<char> block(1 << 20);
    for (;;) {
      const ssize_t got = recv(connection, block.data(), block.size(), 0);
      if (got == 0) break;
      if (got < 0 || write(file, block.data(), static_cast<size_t>(got)) != got) {
        receiveError = "receiving failed";
        break;
      }
    }
  }
  if (connection >= 0) close(connection);
  if (file >= 0) close(file);
  close(listener);
  sender.join();
  return !sendError.empty() ? sendError : receiveError;
}

}  // namespace bench
