/*
 * Splits a listing into views of the non-empty text between CR and LF characters; the views point
 * into `listing`, which must outlive them.
 */
#include "model/ListingLines.h"

namespace tallow {

std::vector<std::string_view> ListingLines(std::string_view listing) {
  std::vector<std::string_view> lines;
  size_t lineStart = 0;
  for (size_t i = 0; i < listing.size(); ++i) {
    if (listing[i] != '\r' && listing[i] != '\n') continue;
    if (i > lineStart) lines.push_back(listing.substr(lineStart, i - lineStart));
    lineStart = i + 1;
  }
  return lines;
}

}  // namespace tallow
