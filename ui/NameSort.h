#pragma once
// The orders of the explorer's views: SortNames, the name sort that both
// views use for files, and ItemOrder, the comparison the file list sorts its
// items with (folders first, then by name, size or date).
#include <cstdint>
#include <string>
#include <vector>

namespace tallow {

// Sort orders of the "Show" menu (CBrindleApp::sortType).
enum SortType : int {
  kNoSort = 0,
  kSortByName = 1,
  kSortByType = 2,
  kSortBySize = 3,
  kSortByDate = 4
};

// Sorts `names` by their lower-case text (ASCII letters), or in kSortByType by
// the lower-case part from the last "." on (the whole name without a ".").
// kNoSort leaves the order. Names whose keys are equal keep their order
// (a stable O(n log n) sort). The elements of `words`, when given, move
// with their names.
void SortNames(std::vector<std::string>& names, int mode, std::vector<uint32_t>* words = nullptr);

// The sort keys of one fill of the file list, by insertion index (the high
// 16 bits of an item's data word), and the comparison over two data words.
class ItemOrder {
 public:
  void Clear();
  // Keys of the next inserted item; returns its insertion index.
  int Add(std::string text, uint64_t size, int64_t time);
  int count() const { return static_cast<int>(texts_.size()); }

  // Folders (kind 0x0100 or 0x0400, root bit ignored) before everything else;
  // then, by compareMode: 1 the texts in upper case, 3 the larger size first,
  // 4 the later time first; any other mode keeps the order.
  int Compare(uint32_t a, uint32_t b) const;

  int compareMode = 1;

 private:
  std::vector<std::string> texts_;
  std::vector<uint64_t> sizeKeys_;
  std::vector<int64_t> dateKeys_;
};

}  // namespace tallow
