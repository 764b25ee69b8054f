/*
 * Orders texts byte by byte, folding only ASCII A-Z to lower case; bytes above 127 compare as
 * unsigned values.
 */
#include "fw/TextOrder.h"

#include <algorithm>

namespace fw {
namespace {

unsigned char Fold(char c) {
  unsigned char u = static_cast<unsigned char>(c);
  return (u >= 'A' && u <= 'Z') ? static_cast<unsigned char>(u - 'A' + 'a') : u;
}

}  // namespace

int CompareTextNoCase(std::string_view a, std::string_view b) {
  const std::size_t n = std::min(a.size(), b.size());
  for (std::size_t i = 0; i < n; ++i) {
    const unsigned char ca = Fold(a[i]), cb = Fold(b[i]);
    if (ca != cb) return ca < cb ? -1 : 1;
  }
  if (a.size() == b.size()) return 0;
  // When one text is a prefix of the other, the shorter comes first, so "ab" sorts before "abc".
  return a.size() < b.size() ? -1 : 1;
}

}  // namespace fw
