/*
 * Returns the base name when taken rejects it, otherwise base(2), base(3) and so on up to the
 * first free one.
 */
#include "ui/NewFolderName.h"

#include "app/StringTable.h"

namespace tallow {

std::string FreeNewFolderName(const std::function<bool(const std::string&)>& taken) {
  const std::string base = LoadResString(IDS_NEWFOLDER);
  std::string name = base;
  for (int n = 2; taken(name); ++n) name = base + "(" + std::to_string(n) + ")";
  return name;
}

}  // namespace tallow
