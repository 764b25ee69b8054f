#pragma once
// Letter case of 16-bit text units, as the system's character tables give it
// (GLib's Unicode data), for searches that ignore case in UTF-16 files.
#include <array>
#include <cstdint>

namespace platform {

// The upper-case form of one UTF-16 unit. A unit whose upper case is not a
// single unit of the Basic Multilingual Plane (a surrogate half, "ß" whose
// upper case is two letters) stays as it is.
char16_t UpperUnit(char16_t unit);

// The same for all 65536 units at once: a table to index by unit, for
// loops over large buffers.
const std::array<char16_t, 65536>& UpperUnitTable();

}  // namespace platform
