#pragma once
// A remote-access service in memory: a phone book, the connections that are
// up, and scripted outcomes of the next dials. It records every dial and
// hang-up, so tests can see what the dial-up link asked of the system.
#include <deque>
#include <optional>
#include <string>
#include <vector>

#include "platform/DialUpNetwork.h"

namespace tallow::test {

class FakeDialUpNetwork : public platform::DialUpNetwork {
 public:
  struct DialCall {
    std::string entry, userName, password;
  };

  std::optional<std::vector<std::string>> PhoneBookEntries() override { return phoneBook; }
  std::optional<std::vector<platform::ActiveConnection>> ActiveConnections() override {
    return active;
  }
  // The next scripted outcome; without one, success with a new handle, and
  // the entry is then up.
  platform::DialResult Dial(const std::string& entry, const std::string& userName,
                            const std::string& password) override {
    dials.push_back({entry, userName, password});
    platform::DialResult result{0, "conn-" + std::to_string(dials.size())};
    if (!outcomes.empty()) {
      result = outcomes.front();
      outcomes.pop_front();
    }
    if (result.error == 0) active.push_back({entry, result.handle});
    return result;
  }
  void HangUp(const std::string& handle) override {
    if (handle.empty()) return;
    hangUps.push_back(handle);
    std::erase_if(active, [&](const platform::ActiveConnection& c) { return c.handle == handle; });
  }

  std::optional<std::vector<std::string>> phoneBook = std::vector<std::string>{};
  std::vector<platform::ActiveConnection> active;
  std::deque<platform::DialResult> outcomes;
  std::vector<DialCall> dials;
  std::vector<std::string> hangUps;
};

}  // namespace tallow::test
