#include "platform/LocaleDate.h"

#include <langinfo.h>

#include <ctime>

namespace platform {

std::string ShortDateFormat() {
  std::string format = nl_langinfo(D_FMT);
  if (format.empty()) format = "%Y-%m-%d";
  for (std::size_t at = format.find("%y"); at != std::string::npos; at = format.find("%y", at))
    format.replace(at, 2, "%Y");
  // Some locales spell the short date as the composite "%D" (%m/%d/%y).
  for (std::size_t at = format.find("%D"); at != std::string::npos; at = format.find("%D", at))
    format.replace(at, 2, "%m/%d/%Y");
  return format;
}

std::string ShortDateText(int64_t secondsSinceEpoch) {
  // The format is read once: the locale does not change while the program runs.
  static const std::string format = ShortDateFormat();
  const std::time_t time = static_cast<std::time_t>(secondsSinceEpoch);
  std::tm local{};
  if (localtime_r(&time, &local) == nullptr) return {};
  char text[64] = {};
  const std::size_t length = std::strftime(text, sizeof text, format.c_str(), &local);
  return std::string(text, length);
}

std::string ShortDateTimeText(int64_t secondsSinceEpoch) {
  const std::time_t time = static_cast<std::time_t>(secondsSinceEpoch);
  std::tm local{};
  if (localtime_r(&time, &local) == nullptr) return {};
  char clock[16] = {};
  const std::size_t length = std::strftime(clock, sizeof clock, " %H:%M", &local);
  return ShortDateText(secondsSinceEpoch) + std::string(clock, length);
}

}  // namespace platform
