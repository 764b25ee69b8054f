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
  return a < b ? -1 : (b < a ? 1 : 0);
}

}  // namespace

void SortNames(std::vector<std::string>& names, int mode, std::vector<uint32_t>* words) {
  if (mode == kNoSort || names.size() < 2) return;
  std::vector<std::string> keys;
  keys.reserve(names.size());
  for (const std::string& name : names) keys.push_back(SortKey(name, mode));
  const auto swapAt = [&](std::size_t i, std::size_t j) {
    if (i == j) return;
    std::swap(keys[i], keys[j]);
    std::swap(names[i], names[j]);
    if (words != nullptr && std::max(i, j) < words->size()) std::swap((*words)[i], (*words)[j]);
  };
  // Double-ended selection sort: each pass places the smallest key at the
  // front of the unsorted range and the largest at its back.
  std::size_t low = 0, high = names.size() - 1;
  while (low < high) {
    std::size_t smallest = low, largest = low;
    for (std::size_t i = low + 1; i <= high; ++i) {
      if (keys[i] < keys[smallest]) smallest = i;
      if (keys[largest] < keys[i]) largest = i;
    }
    swapAt(low, smallest);
    if (largest == low) largest = smallest;  // it moved to where the smallest was
    swapAt(high, largest);
    ++low;
    --high;
  }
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
  return count() - 1;
}

int ItemOrder::Compare(uint32_t a, uint32_t b) const {
  const bool folderA = IsFolderKind(static_cast<ItemKind>(a & 0xFFFF));
  const bool folderB = IsFolderKind(static_cast<ItemKind>(b & 0xFFFF));
  if (folderA != folderB) return folderA ? -1 : 1;
  const std::size_t ia = a >> 16, ib = b >> 16;
  const bool known = ia < texts_.size() && ib < texts_.size();
  switch (compareMode) {
    case kSortByName:
      return known ? Order(texts_[ia], texts_[ib]) : 0;
    case kSortBySize:
      return known ? Order(sizeKeys_[ib], sizeKeys_[ia]) : 0;
    case kSortByDate:
      return known ? Order(dateKeys_[ib], dateKeys_[ia]) : 0;
    default:
      return 0;
  }
}

}  // namespace tallow
