/*
 * Checks whether IPv6 loopback works by binding a fresh TCP socket to ::1 with port zero. Returns
 * an empty string on success, or the failing step and its error text.
 */
#include "tests/support/Ipv6Loopback.h"

#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

namespace tallow::test {

std::string Ipv6LoopbackUnavailable() {
  int fd = ::socket(AF_INET6, SOCK_STREAM | SOCK_CLOEXEC, 0);
  if (fd < 0) return std::string("no IPv6 sockets here: ") + std::strerror(errno);
  sockaddr_in6 address{};
  address.sin6_family = AF_INET6;
  address.sin6_addr = in6addr_loopback;
  const bool bound = ::bind(fd, reinterpret_cast<sockaddr*>(&address), sizeof address) == 0;
  // errno is saved first because close may overwrite it.
  const int error = errno;
  ::close(fd);
  if (!bound) return std::string("::1 cannot be bound here: ") + std::strerror(error);
  return {};
}

}  // namespace tallow::test
