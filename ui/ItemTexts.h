#pragma once
// Texts of the file list's report columns.
#include <cstdint>
#include <string>

namespace tallow {

// "Modified": the local short date of the time, a blank, and the local hour
// and minute with two digits each ("%s %02d:%02d").
std::string ModifiedText(int64_t secondsSinceEpoch);

}  // namespace tallow
