#pragma once
// How a log-in asks for a password that was not saved with the account.
#include <optional>
#include <string>

#include "app/AskPasswordMarker.h"

namespace tallow {

class PasswordPrompt {
 public:
  virtual ~PasswordPrompt() = default;
  // Shows the Password Required dialog for `account` (user + "@" + host).
  // Returns the typed password, or nothing when the user cancelled.
  virtual std::optional<std::string> AskPassword(const std::string& account) = 0;
};

}  // namespace tallow
