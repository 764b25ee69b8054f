/*
 * Resolves a host name on a detached thread and lets the caller poll for the result. The object
 * and the thread share one State through a shared_ptr. The thread stores the addresses under the
 * mutex and then sets done, and Addresses copies the list only after Done reports true. An empty
 * name or a numeric address skips the thread and is done in the constructor.
 */
#include "platform/HostLookup.h"

#include <netdb.h>
#include <sys/socket.h>

#include <algorithm>
#include <atomic>
#include <mutex>
#include <optional>
#include <thread>

#include "platform/IpAddress.h"
#include "platform/SocketAddress.h"

namespace platform {

struct HostLookup::State {
  std::mutex mutex;
  // Set only after the addresses are stored, so a reader that sees true finds the list complete.
  std::atomic<bool> done{false};
  std::vector<std::string> addresses;
};

namespace {

std::vector<std::string> ResolveAll(const std::string& host) {
  addrinfo hints{};
  hints.ai_family = AF_UNSPEC;
  hints.ai_socktype = SOCK_STREAM;
  addrinfo* found = nullptr;
  if (::getaddrinfo(host.c_str(), nullptr, &hints, &found) != 0) return {};
  std::vector<std::string> addresses;
  for (const addrinfo* entry = found; entry != nullptr; entry = entry->ai_next) {
    // Entries of any other family are skipped, and so is an entry whose numeric text cannot be
    // produced.
    if (entry->ai_family != AF_INET && entry->ai_family != AF_INET6) continue;
    std::optional<std::string> text = NumericText(entry->ai_addr, entry->ai_addrlen);
    // The resolver can list an address more than once; the first keeps its place, so the order of
    // preference survives.
    if (text && std::find(addresses.begin(), addresses.end(), *text) == addresses.end()) {
      addresses.push_back(std::move(*text));
    }
  }
  ::freeaddrinfo(found);
  return addresses;
}

}  // namespace

HostLookup::HostLookup(const std::string& host) : state_(std::make_shared<State>()) {
  if (host.empty() || NumericAddressFamily(host)) {
    if (!host.empty()) state_->addresses.push_back(host);
    state_->done = true;
    return;
  }
  // The thread holds the state too, so an abandoned lookup finishes safely.
  std::thread([state = state_, host] {
    std::vector<std::string> addresses = ResolveAll(host);
    std::lock_guard<std::mutex> lock(state->mutex);
    state->addresses = std::move(addresses);
    state->done = true;
  }).detach();
}

HostLookup::~HostLookup() = default;

bool HostLookup::Done() const { return state_->done.load(); }

std::vector<std::string> HostLookup::Addresses() const {
  // Before the lookup is done this returns empty, the same as a name that failed to resolve;
  // callers tell the two apart with Done.
  if (!Done()) return {};
  std::lock_guard<std::mutex> lock(state_->mutex);
  return state_->addresses;
}

}  // namespace platform
