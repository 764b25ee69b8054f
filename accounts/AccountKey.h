#pragma once
// Account keys: user name + "@" + server, with the blanks at both ends of the
// whole text removed. A key names an account in the store and is what every
// account list shows. A user name may itself hold "@", so a key's server is
// what follows its last "@".
#include <string>
#include <string_view>

namespace tallow {

std::string MakeAccountKey(std::string_view userName, std::string_view server);

// The part after the last "@"; the whole key when it has none.
std::string ServerOfKey(std::string_view key);

// The text without blanks (spaces and tabs) at either end.
std::string TrimBlanks(std::string_view text);

}  // namespace tallow
