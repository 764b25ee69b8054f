#include "ui/ItemTexts.h"

#include <cstdio>
#include <ctime>

namespace tallow {

std::string ModifiedText(int64_t secondsSinceEpoch) {
  const std::time_t time = static_cast<std::time_t>(secondsSinceEpoch);
  std::tm local{};
  if (const std::tm* converted = std::localtime(&time)) local = *converted;
  char date[64] = {};
  std::strftime(date, sizeof date, "%x", &local);
  char text[96];
  std::snprintf(text, sizeof text, "%s %02d:%02d", date, local.tm_hour, local.tm_min);
  return text;
}

}  // namespace tallow
