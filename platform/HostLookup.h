#pragma once
// A host name resolved to its addresses without blocking the caller: the
// resolver runs on a thread of its own and the caller asks whether it is done
// (between dispatched window messages, say). Numeric addresses of either
// family need no resolver and are done at once. Dropping a lookup never waits
// for the resolver; its thread ends on its own when the resolver returns.
#include <memory>
#include <string>
#include <vector>

namespace platform {

class HostLookup {
 public:
  explicit HostLookup(const std::string& host);
  ~HostLookup();
  HostLookup(const HostLookup&) = delete;
  HostLookup& operator=(const HostLookup&) = delete;

  bool Done() const;
  // The host's IPv4 and IPv6 addresses in numeric form, in the resolver's
  // order of preference (the order to try them in), once done; empty when
  // the name cannot be resolved (or the lookup is not done yet).
  std::vector<std::string> Addresses() const;

 private:
  struct State;
  std::shared_ptr<State> state_;
};

}  // namespace platform
