#include "ui/NewFolderName.h"

namespace tallow {

std::string FreeNewFolderName(const std::function<bool(const std::string&)>& taken) {
  std::string name = kNewFolderName;
  for (int n = 2; taken(name); ++n) name = std::string(kNewFolderName) + "(" + std::to_string(n) + ")";
  return name;
}

}  // namespace tallow
