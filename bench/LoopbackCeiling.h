#pragma once
// The most a loopback TCP connection carries on this machine: a file moved
// from one tmpfs file to another over one connection, with no protocol, the
// receiver writing what arrives in large blocks. The sender pushes the file
// with sendfile or reads it into a block and sends that; on one machine the
// second can be the faster, as the receiver then copies bytes still in the
// cache. The transfer comparison times both in the same run as the FTP tools
// and reads each tool's time as a fraction of the faster.
#include <arpa/inet.h>
#include <fcntl.h>
#include <netinet/in.h>
#include <sched.h>
#include <sys/sendfile.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <unistd.h>

#include <csignal>
#include <string>
#include <thread>
#include <vector>

namespace bench {

enum class Sender { FromFile, Blocks };

// Sends all of `in` to `out`: "" or an error text.
inline std::string SendWhole(int in, int out, off_t size, Sender way) {
  if (way == Sender::FromFile) {
    off_t offset = 0;
    while (offset < size) {
      if (sendfile(out, in, &offset, static_cast<size_t>(size - offset)) <= 0) {
        return "sendfile failed";
      }
    }
    return "";
  }
  std::vector<char> block(1 << 20);
  for (;;) {
    const ssize_t got = read(in, block.data(), block.size());
    if (got == 0) return "";
    if (got < 0) return "reading failed";
    for (ssize_t sent = 0; sent < got;) {
      const ssize_t count = send(out, block.data() + sent, static_cast<size_t>(got - sent), 0);
      if (count <= 0) return "send failed";
      sent += count;
    }
  }
}

// Copies the file at `from` to `to` over a fresh loopback connection; returns
// an error text, or "" when every byte arrived. The sender runs on core
// `senderCore` when it is 0 or above (it stands for the server, which the
// comparison keeps to a core of its own), else anywhere.
inline std::string MoveOverLoopback(const std::string& from, const std::string& to, Sender way,
                                    int senderCore = -1) {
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
    if (senderCore >= 0) {
      cpu_set_t cores;
      CPU_ZERO(&cores);
      CPU_SET(senderCore, &cores);
      sched_setaffinity(0, sizeof cores, &cores);
    }
    const int in = open(from.c_str(), O_RDONLY);
    const int out = socket(AF_INET, SOCK_STREAM, 0);
    struct stat info {};
    if (in < 0 || out < 0 || fstat(in, &info) != 0 ||
        connect(out, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0) {
      sendError = "cannot start sending";
    } else {
      sendError = SendWhole(in, out, info.st_size, way);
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
