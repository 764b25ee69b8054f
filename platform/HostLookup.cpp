#include "platform/HostLookup.h"

#include <arpa/inet.h>
#include <netdb.h>
#include <netinet/in.h>
#include <sys/socket.h>

#include <atomic>
#include <mutex>
#include <thread>

namespace platform {

struct HostLookup::State {
  std::mutex mutex;
  std::atomic<bool> done{false};
  std::optional<std::string> address;
};

namespace {

std::optional<std::string> ResolveFirstIPv4(const std::string& host) {
  addrinfo hints{};
  hints.ai_family = AF_INET;
  hints.ai_socktype = SOCK_STREAM;
  addrinfo* found = nullptr;
  if (::getaddrinfo(host.c_str(), nullptr, &hints, &found) != 0 || found == nullptr) {
    return std::nullopt;
  }
  char text[INET_ADDRSTRLEN] = {};
  const auto* in = reinterpret_cast<const sockaddr_in*>(found->ai_addr);
  std::optional<std::string> address;
  if (::inet_ntop(AF_INET, &in->sin_addr, text, sizeof text) != nullptr) address = text;
  ::freeaddrinfo(found);
  return address;
}

}  // namespace

HostLookup::HostLookup(const std::string& host) : state_(std::make_shared<State>()) {
  in_addr dotted{};
  if (host.empty() || ::inet_pton(AF_INET, host.c_str(), &dotted) == 1) {
    if (!host.empty()) state_->address = host;
    state_->done = true;
    return;
  }
  // The thread holds the state too, so an abandoned lookup finishes safely.
  std::thread([state = state_, host] {
    std::optional<std::string> address = ResolveFirstIPv4(host);
    std::lock_guard<std::mutex> lock(state->mutex);
    state->address = std::move(address);
    state->done = true;
  }).detach();
}

HostLookup::~HostLookup() = default;

bool HostLookup::Done() const { return state_->done.load(); }

std::optional<std::string> HostLookup::Address() const {
  if (!Done()) return std::nullopt;
  std::lock_guard<std::mutex> lock(state_->mutex);
  return state_->address;
}

}  // namespace platform
