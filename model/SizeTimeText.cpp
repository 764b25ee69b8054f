#include "model/SizeTimeText.h"

#include <algorithm>
#include <climits>
#include <cstdio>
#include <ctime>

#include "app/StringTable.h"

namespace tallow {
namespace {

// The formats come from the string table.
template <typename... Args>
std::string Format(int formatId, Args... args) {
  char text[96];
  std::snprintf(text, sizeof text, LoadResString(formatId).c_str(), args...);
  return text;
}

}  // namespace

std::string formatSizeText(int64_t bytes) {
  if (bytes < 0) return LoadResString(IDS_ELLIPSIS);
  // Single precision on purpose: the tenths shown are those the program has
  // always shown (1048575 bytes read "1024.0 Kb").
  float value = static_cast<float>(bytes);
  int divisions = 0;
  while (value >= 1024.0f && divisions < 3) {
    value *= 0.0009765625f;
    ++divisions;
  }
  if (divisions == 0) return Format(IDS_D, static_cast<int>(bytes));
  static constexpr int kUnitFormats[] = {IDS_1F_KB, IDS_1F_MB, IDS_1F_GB};
  return Format(kUnitFormats[divisions - 1], static_cast<double>(value));
}

std::string formatTimeText(int64_t seconds) {
  // Never negative, and the hours must fit the format's int.
  const int64_t t = std::clamp<int64_t>(seconds, 0, int64_t{INT_MAX} * 3600);
  const int s = static_cast<int>(t % 60);
  const int m = static_cast<int>(t / 60 % 60);
  const int h = static_cast<int>(t / 3600);
  if (h > 0) return Format(IDS_3D_2D_2D, h, m, s);
  if (m > 0) return Format(IDS_2D_2D_M_S, m, s);
  return Format(IDS_2D_S, s);
}

std::string formatDateTimeText(int64_t secondsSinceEpoch) {
  const std::time_t time = static_cast<std::time_t>(secondsSinceEpoch);
  std::tm local{};
  if (const std::tm* converted = std::localtime(&time)) local = *converted;
  char date[64] = {};
  std::strftime(date, sizeof date, "%x", &local);
  return Format(IDS_S_02D_02D, date, local.tm_hour, local.tm_min);
}

}  // namespace tallow
