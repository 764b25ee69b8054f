/*
 * Gives the list's "Modified" text by handing the time to the platform's locale short date-time
 * formatter.
 */
#include "ui/ItemTexts.h"

#include "platform/LocaleDate.h"

namespace tallow {

std::string ModifiedText(int64_t secondsSinceEpoch) {
  return platform::ShortDateTimeText(secondsSinceEpoch);
}

}  // namespace tallow
