#include "platform/CharCase.h"

#include <glib.h>

namespace platform {

char16_t UpperUnit(char16_t unit) {
  if (unit >= 0xD800 && unit <= 0xDFFF) return unit;  // half of a pair: no letter
  const gunichar upper = g_unichar_toupper(unit);
  return upper <= 0xFFFF ? static_cast<char16_t>(upper) : unit;
}

const std::array<char16_t, 65536>& UpperUnitTable() {
  // Built once; a function-local static is initialised thread-safely.
  static const std::array<char16_t, 65536> table = [] {
    std::array<char16_t, 65536> t{};
    for (unsigned u = 0; u < t.size(); ++u) t[u] = UpperUnit(static_cast<char16_t>(u));
    return t;
  }();
  return table;
}

}  // namespace platform
