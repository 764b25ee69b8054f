/*
 * Reduces an attribute mask to the bits an entry can be given, with "normal" standing for none.
 */
#include "accounts/AttributeBoxes.h"

namespace tallow {

uint32_t SettableAttributes(uint32_t attributes) {
  const uint32_t settable =
      attributes & ~(platform::kAttributeDirectory | platform::kAttributeNormal);
  return settable == 0 ? platform::kAttributeNormal : settable;
}

}  // namespace tallow
