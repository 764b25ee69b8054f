#include "ui/ItemTexts.h"

#include "model/SizeTimeText.h"

namespace tallow {

std::string ModifiedText(int64_t secondsSinceEpoch) {
  return formatDateTimeText(secondsSinceEpoch);
}

}  // namespace tallow
