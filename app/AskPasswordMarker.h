#pragma once
// A password field holding this text means "ask for the password at log-in":
// accounts saved without their password, and transactions recorded with such
// an account, store it instead of the password.
#include <string_view>

namespace tallow {

inline constexpr std::string_view kAskPasswordMarker = "|{<(ktp^oax)>}|";

}  // namespace tallow
