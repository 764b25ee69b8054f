/*
 * Formats the PORT argument by swapping dots for commas and splitting the port into high and low
 * byte, and the EPRT argument with protocol 2 whenever the host contains a colon.
 */
#include "ftp/PortArgument.h"

#include <algorithm>

namespace tallow {

std::string PortArgument(const std::string& address, int port) {
  std::string text = address;
  std::replace(text.begin(), text.end(), '.', ',');
  return text + "," + std::to_string(port / 256) + "," + std::to_string(port % 256);
}

std::string EprtArgument(const std::string& address, int port) {
  const std::string host = address.substr(0, address.find('%'));
  const char* protocol = host.find(':') != std::string::npos ? "2" : "1";
  return std::string("|") + protocol + "|" + host + "|" + std::to_string(port) + "|";
}

}  // namespace tallow
