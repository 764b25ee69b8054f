#pragma once
// A host name resolved to an IPv4 address without blocking the caller: the
// resolver runs on a thread of its own and the caller asks whether it is done
// (between dispatched window messages, say). Dotted addresses need no
// resolver and are done at once. Dropping a lookup never waits for the
// resolver; its thread ends on its own when the resolver returns.
#include <memory>
#include <optional>
#include <string>

namespace platform {

class HostLookup {
 public:
  explicit HostLookup(const std::string& host);
  ~HostLookup();
  HostLookup(const HostLookup&) = delete;
  HostLookup& operator=(const HostLookup&) = delete;

  bool Done() const;
  // The first IPv4 address of the host in dotted form, once done; nothing
  // when the name cannot be resolved (or the lookup is not done yet).
  std::optional<std::string> Address() const;

 private:
  struct State;
  std::shared_ptr<State> state_;
};

}  // namespace platform
