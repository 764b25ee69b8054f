/*
 * Splits the client height between the two rows of the splitter.
 */
#include "fw/SplitLayout.h"

#include <algorithm>

namespace fw {

SplitRows LayOutRows(int clientHeight, int barHeight, int idealRow0) {
  const int client = std::max(clientHeight, 0);
  if (idealRow0 <= 0) return {0, client};
  const int row0 = std::min(idealRow0, client);
  const int rest = client - row0 - barHeight;
  // With no room left for row 1 below the bar, row 0 fills everything: (100, 4, 98) gives {100,
  // 0}.
  if (rest <= 0) return {client, 0};
  return {row0, rest};
}

}  // namespace fw
