#pragma once
// The search of Find Files: files of the device whose names match a pattern,
// below a starting folder, optionally filtered by a date range, a size and a
// text they contain. It runs on the calling thread and hands each result to
// the caller as soon as it is found; the caller's `keepGoing` is asked before
// every entry and after every block read, and ends the search when false (it
// is where the dialog keeps the window alive and looks for Stop).
//
// Folders are searched depth-first in pre-order: the starting folder, then
// each subfolder in the order the file system lists them, each followed by
// its own subfolders. A folder that cannot be read gives no results and its
// subfolders are not reached; symbolic links are never followed into folders
// (platform/FileFind.h), so a link cycle cannot trap the search.
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include "model/TextSearch.h"

namespace tallow {

enum class FileTimeKind { LastWrite = 0, Creation = 1, LastAccess = 2 };  // "files Modified", ...
enum class SizeCompare { Greater = 0, Less = 1, Equal = 2 };              // ">", "<", "="

// from <= time < to: a range with equal ends holds nothing.
struct DateCondition {
  FileTimeKind kind = FileTimeKind::LastWrite;
  int64_t from = 0;  // seconds since 1970 UTC
  int64_t to = 0;
};

struct SizeCondition {
  SizeCompare compare = SizeCompare::Greater;
  uint64_t limit = 0;  // bytes; 64-bit, so files and limits above 4 GB compare correctly
};

struct SearchCriteria {
  std::string pattern;  // file-name wild cards (platform/NameMatch.h); trimmed by Run
  std::string lookIn;   // device path of the starting folder; empty: the device root
  bool includeSubfolders = true;
  std::optional<DateCondition> date;
  std::optional<SizeCondition> size;
  std::optional<TextQuery> text;  // an empty text filters nothing
};

struct FoundFile {
  std::string name;
  uint64_t size = 0;
  std::string folder;  // device path without a trailing "\"; "" for the device root
};

enum class SearchOutcome { Finished, Stopped, EmptyPattern };

// `pattern` without blanks, tabs or line ends at either end.
std::string TrimPattern(std::string_view pattern);

// The "Size" column: kilobytes of 1000 bytes, rounded, with any non-empty
// file at least "1KB" ("0KB", "1KB" for 1 to 1499 bytes, "2KB" from 1500).
std::string FoundSizeText(uint64_t bytes);

SearchOutcome RunFileSearch(const SearchCriteria& criteria,
                            const std::function<void(const FoundFile&)>& onFound,
                            const std::function<bool()>& keepGoing);

}  // namespace tallow
