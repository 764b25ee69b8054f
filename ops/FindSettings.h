#pragma once
// The search settings that the Find Files dialog holds and its Advanced
// dialog edits: the date range, the size condition and whether subfolders
// are searched, and how they become the search's conditions.
#include <cstdint>

#include "model/FileSearch.h"

namespace tallow {

enum class SizeUnit { Bytes = 0, Kb = 1, Mb = 2 };  // 1, 1000 and 1000000 bytes

struct FindSettings {
  bool dateFilter = false;
  int64_t dateFrom = 0;  // seconds since 1970 UTC, as the pickers give them
  int64_t dateTo = 0;
  FileTimeKind dateKind = FileTimeKind::LastWrite;
  bool sizeFilter = false;
  SizeCompare sizeCompare = SizeCompare::Greater;
  SizeUnit sizeUnit = SizeUnit::Bytes;
  uint64_t sizeLimit = 0;  // bytes; 64-bit, so 1000000 Mb does not wrap
  bool includeSubfolders = true;
};

inline uint64_t UnitBytes(SizeUnit unit) {
  return unit == SizeUnit::Mb ? 1'000'000 : unit == SizeUnit::Kb ? 1'000 : 1;
}

// Fills the date, size and subfolder parts of `criteria` from `settings`.
inline void ApplyFindSettings(const FindSettings& settings, SearchCriteria& criteria) {
  criteria.includeSubfolders = settings.includeSubfolders;
  criteria.date.reset();
  if (settings.dateFilter)
    criteria.date = DateCondition{settings.dateKind, settings.dateFrom, settings.dateTo};
  criteria.size.reset();
  if (settings.sizeFilter) criteria.size = SizeCondition{settings.sizeCompare, settings.sizeLimit};
}

}  // namespace tallow
