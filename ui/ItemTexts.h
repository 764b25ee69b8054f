#pragma once
// Texts of the file list's report columns.
#include <cstdint>
#include <string>

namespace tallow {

// "Modified": the short date of the time as the user's locale writes it,
// with a four-digit year, a blank, and the local hour and minute with two
// digits each.
std::string ModifiedText(int64_t secondsSinceEpoch);

}  // namespace tallow
