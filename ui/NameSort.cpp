/*
 * Sorts name lists for both views and keeps the per-fill keys the file list compares items with.
 * SortNames builds one lower-case key per name, stable-sorts the positions by those keys, then
 * moves the names and the optional parallel words by that permutation. ItemOrder gathers
 * upper-case texts, sizes and times by insertion index through Add; Compare reads the kind and
 * that index back from each item's 32-bit data word. Clear resets the keys so the next fill's
 * indexes start at 0.
 */
#include "ui/NameSort.h"

#include <algorithm>
#include <utility>

#include "app/ItemKind.h"

namespace tallow {
namespace {

std::string LowerAscii(std::string text) {
  for (char& c : text)
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
  return text;
}

std::string UpperAscii(std::string text) {
  for (char& c : text)
    if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
  return text;
}

// In type mode the key keeps the last "." and what follows: "Report.TXT" gives ".txt"; a name
// without a "." keeps its whole lower-case text.
std::string SortKey(const std::string& name, int mode) {
  std::string key = LowerAscii(name);
  if (mode == kSortByType) {
    const auto dot = key.rfind('.');
    if (dot != std::string::npos) key.erase(0, dot);
  }
  return key;
}

template <class T>
int Order(const T& a, const T& b) {
  // A three-way result built only from operator<.
  return a < b ? -1 : (b < a ? 1 : 0);
}

}  // namespace

void SortNames(std::vector<std::string>& names, int mode, std::vector<uint32_t>* words) {
  if (mode == kNoSort || names.size() < 2) return;
  std::vector<std::string> keys;
  keys.reserve(names.size());
  for (const std::string& name : names) keys.push_back(SortKey(name, mode));
  // A stable sort of the positions by key: O(n log n), and names whose keys
  // are equal keep the order they were listed in.
  std::vector<std::size_t> order(names.size());
  for (std::size_t i = 0; i < order.size(); ++i) order[i] = i;
  std::stable_sort(order.begin(), order.end(),
                   [&keys](std::size_t a, std::size_t b) { return keys[a] < keys[b]; });
  std::vector<std::string> sorted;
  sorted.reserve(names.size());
  for (std::size_t from : order) sorted.push_back(std::move(names[from]));
  names = std::move(sorted);
  if (words == nullptr) return;
  // Words beyond the names' count stay where they are.
  std::vector<uint32_t> moved(*words);
  for (std::size_t to = 0; to < order.size(); ++to)
    if (order[to] < words->size() && to < words->size()) moved[to] = (*words)[order[to]];
  *words = std::move(moved);
}

void ItemOrder::Clear() {
  texts_.clear();
  sizeKeys_.clear();
  dateKeys_.clear();
}

int ItemOrder::Add(std::string text, uint64_t size, int64_t time) {
  texts_.push_back(UpperAscii(std::move(text)));
  sizeKeys_.push_back(size);
  dateKeys_.push_back(time);
  // The returned index is what the high 16 bits of the item's data word must hold for Compare to
  // find these keys.
  return count() - 1;
}

int ItemOrder::Compare(uint32_t a, uint32_t b) const {
  // The low 16 bits are the kind; a folder sorts before a non-folder in every mode.
  const bool folderA = IsFolderKind(static_cast<ItemKind>(a & 0xFFFF));
  const bool folderB = IsFolderKind(static_cast<ItemKind>(b & 0xFFFF));
  if (folderA != folderB) return folderA ? -1 : 1;
  // An index at or past count(), such as one from an earlier fill, makes the pair compare equal.
  const std::size_t ia = a >> 16, ib = b >> 16;
  const bool known = ia < texts_.size() && ib < texts_.size();
  switch (compareMode) {
    case kSortByName:
      return known ? Order(texts_[ia], texts_[ib]) : 0;
    case kSortBySize:
      // b is compared before a, so the larger size, and below the later date, comes first.
      return known ? Order(sizeKeys_[ib], sizeKeys_[ia]) : 0;
    case kSortByDate:
      return known ? Order(dateKeys_[ib], dateKeys_[ia]) : 0;
    default:
      return 0;
  }
}

}  // namespace tallow
