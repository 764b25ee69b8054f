/*
 * Runs the Find Files search as an iterative depth-first walk over a stack of folder paths. Each
 * folder is listed once. Its files pass the name pattern, the date, the size and the optional text
 * filter, in that order, and each match goes to onFound at once. keepGoing is checked before every
 * entry and is also handed to the text scan; when either reports a stop, the walk ends with
 * Stopped. TrimPattern and FoundSizeText serve the dialog's input and its size column.
 */
#include "model/FileSearch.h"

#include <vector>

#include "app/StringTable.h"
#include "platform/FileAttributes.h"
#include "platform/FileFind.h"
#include "platform/NameMatch.h"

namespace tallow {
namespace {

bool IsBlank(char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n'; }

// LastWrite, and any value the switch does not list, falls through to the final return.
int64_t TimeOf(const platform::FileTimes& times, FileTimeKind kind) {
  switch (kind) {
    case FileTimeKind::Creation:
      return times.creation;
    case FileTimeKind::LastAccess:
      return times.lastAccess;
    case FileTimeKind::LastWrite:
      break;
  }
  return times.lastWrite;
}

bool PassesDate(const platform::FindRecord& entry, const std::optional<DateCondition>& date) {
  if (!date) return true;
  const int64_t time = TimeOf(entry.times, date->kind);
  // The range is half-open: with from 100 and to 200, a time of 100 passes and a time of 200
  // fails.
  return date->from <= time && time < date->to;
}

bool PassesSize(const platform::FindRecord& entry, const std::optional<SizeCondition>& size) {
  if (!size) return true;
  switch (size->compare) {
    case SizeCompare::Greater:
      return entry.size > size->limit;
    case SizeCompare::Less:
      return entry.size < size->limit;
    case SizeCompare::Equal:
      break;
  }
  // Equal, and any value the switch does not list, comes down to exact equality.
  return entry.size == size->limit;
}

// The starting folder with one trailing "\"; the device root is "\".
std::string StartFolder(std::string lookIn) {
  // "" becomes "\", "Windows" becomes "Windows\", and "Windows\" is left as it is.
  if (lookIn.empty() || lookIn.back() != '\\') lookIn.push_back('\\');
  return lookIn;
}

}  // namespace

std::string TrimPattern(std::string_view pattern) {
  while (!pattern.empty() && IsBlank(pattern.front())) pattern.remove_prefix(1);
  while (!pattern.empty() && IsBlank(pattern.back())) pattern.remove_suffix(1);
  return std::string(pattern);
}

std::string FoundSizeText(uint64_t bytes) {
  // Rounded to whole kilobytes of 1000 bytes; a non-empty file never shows 0.
  uint64_t kilobytes = bytes / 1000 + (bytes % 1000 >= 500 ? 1 : 0);
  if (bytes > 0 && kilobytes == 0) kilobytes = 1;
  std::string text = LoadResString(IDS_DKB);  // "%dKB"
  // If the string lacks "%d", it is returned without a number.
  const auto at = text.find("%d");
  if (at != std::string::npos) text.replace(at, 2, std::to_string(kilobytes));
  return text;
}

SearchOutcome RunFileSearch(const SearchCriteria& criteria,
                            const std::function<void(const FoundFile&)>& onFound,
                            const std::function<bool()>& keepGoing) {
  const std::string pattern = TrimPattern(criteria.pattern);
  // A pattern of blanks alone counts as empty, and nothing is listed.
  if (pattern.empty()) return SearchOutcome::EmptyPattern;
  std::optional<TextFinder> text;
  // One TextFinder is built and reused for every file; an empty text adds no filter.
  if (criteria.text && !criteria.text->text.empty()) text.emplace(*criteria.text);

  // Folders still to search, the next one at the back; each ends in "\".
  std::vector<std::string> pending{StartFolder(criteria.lookIn)};
  while (!pending.empty()) {
    const std::string folder = std::move(pending.back());
    pending.pop_back();
    // "Windows\" gives "Windows", and the root "\" gives "", the form FoundFile.folder expects.
    const std::string folderText = folder.substr(0, folder.size() - 1);
    std::vector<std::string> subfolders;

    // One pass over the folder: its subfolders are noted, its files tested.
    platform::FileFinder finder(folder + "*");
    platform::FindRecord entry;
    while (finder.Next(entry)) {
      // This check comes before every entry, folders included.
      if (!keepGoing()) return SearchOutcome::Stopped;
      if (entry.attributes & platform::kAttributeDirectory) {
        // A folder is never a result, whatever its name.
        if (criteria.includeSubfolders && !entry.name.empty())
          subfolders.push_back(folder + entry.name + "\\");
        continue;
      }
      if (!platform::MatchesPattern(entry.name, pattern)) continue;
      if (!PassesDate(entry, criteria.date) || !PassesSize(entry, criteria.size)) continue;
      if (text) {
        // The full path is scanned, and the scan receives keepGoing so a long file read can be
        // stopped.
        const TextScan scan = text->SearchFile(folder + entry.name, keepGoing);
        if (scan == TextScan::Stopped) return SearchOutcome::Stopped;
        if (scan == TextScan::NotFound) continue;
      }
      onFound(FoundFile{entry.name, entry.size, folderText});
    }
    // Pre-order: the first subfolder listed is searched next.
    pending.insert(pending.end(), std::make_move_iterator(subfolders.rbegin()),
                   std::make_move_iterator(subfolders.rend()));
  }
  return SearchOutcome::Finished;
}

}  // namespace tallow
