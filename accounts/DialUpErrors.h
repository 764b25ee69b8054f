#pragma once
// The texts the dial-up link shows for remote-access error codes.
#include <string>

namespace tallow {

// The table's text for codes 601..698 and 701..756; "Connection error " and
// the number for every other code.
std::string DialUpErrorText(int code);

}  // namespace tallow
