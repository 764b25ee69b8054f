#include "ftp/PortArgument.h"

#include <algorithm>

namespace tallow {

std::string PortArgument(const std::string& address, int port) {
  std::string text = address;
  std::replace(text.begin(), text.end(), '.', ',');
  return text + "," + std::to_string(port / 256) + "," + std::to_string(port % 256);
}

}  // namespace tallow
