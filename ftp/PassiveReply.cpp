/*
 * Parses passive-mode replies and chooses the data connection's address. NumberAt and Octets are
 * the shared digit scanners; EpsvPort reads the delimited port, PasvTarget scans for six
 * comma-separated bytes, and PassiveConnectAddress swaps an unroutable reported address for the
 * control connection's peer.
 */
#include "ftp/PassiveReply.h"

#include <array>

namespace tallow {
namespace {

bool IsDigit(char c) { return c >= '0' && c <= '9'; }

// The decimal number at `at` (at most `maxDigits` digits); advances `at`.
std::optional<int> NumberAt(const std::string& text, size_t& at, size_t maxDigits) {
  const size_t first = at;
  int value = 0;
  while (at < text.size() && IsDigit(text[at])) {
    // A digit beyond maxDigits fails the number instead of ending it, so "1234" with 3 allowed is
    // rejected rather than read as 123.
    if (at - first == maxDigits) return std::nullopt;
    value = value * 10 + (text[at] - '0');
    ++at;
  }
  if (at == first) return std::nullopt;
  return value;
}

std::optional<std::array<int, 4>> Octets(const std::string& dotted) {
  std::array<int, 4> octets{};
  size_t at = 0;
  for (int i = 0; i < 4; ++i) {
    if (i > 0) {
      if (at >= dotted.size() || dotted[at] != '.') return std::nullopt;
      ++at;
    }
    std::optional<int> value = NumberAt(dotted, at, 3);
    if (!value || *value > 255) return std::nullopt;
    octets[static_cast<size_t>(i)] = *value;
  }
  if (at != dotted.size()) return std::nullopt;
  return octets;
}

}  // namespace

std::optional<int> EpsvPort(const std::string& reply) {
  const size_t open = reply.find('(');
  // open + 4 must lie inside the reply, so the three delimiters and at least one more character
  // can be read.
  if (open == std::string::npos || open + 4 >= reply.size()) return std::nullopt;
  const char delimiter = reply[open + 1];
  if (reply[open + 2] != delimiter || reply[open + 3] != delimiter) return std::nullopt;
  size_t at = open + 4;
  std::optional<int> port = NumberAt(reply, at, 5);
  if (!port || *port < 1 || *port > 65535) return std::nullopt;
  if (at >= reply.size() || reply[at] != delimiter) return std::nullopt;
  return port;
}

std::optional<PassiveTarget> PasvTarget(const std::string& reply) {
  // Servers differ in what surrounds the numbers ("(...)", "=...", nothing).
  for (size_t start = 4; start < reply.size(); ++start) {
    // Only a digit that begins a number is tried, so a scan never starts mid-number; starting at 4
    // skips the reply code and keeps start - 1 valid.
    if (!IsDigit(reply[start]) || IsDigit(reply[start - 1])) continue;
    std::array<int, 6> numbers{};
    size_t at = start;
    bool complete = true;
    for (size_t i = 0; i < numbers.size() && complete; ++i) {
      if (i > 0) {
        if (at >= reply.size() || reply[at] != ',') complete = false;
        ++at;
      }
      std::optional<int> value = complete ? NumberAt(reply, at, 3) : std::nullopt;
      if (!value || *value > 255) complete = false;
      if (complete) numbers[i] = *value;
    }
    if (!complete) continue;
    PassiveTarget target;
    target.address = std::to_string(numbers[0]) + "." + std::to_string(numbers[1]) + "." +
                     std::to_string(numbers[2]) + "." + std::to_string(numbers[3]);
    // Example: p1 = 25 and p2 = 46 give 25 * 256 + 46 = 6446.
    target.port = numbers[4] * 256 + numbers[5];
    // A zero port ends the search instead of trying a later candidate.
    if (target.port == 0) return std::nullopt;
    return target;
  }
  return std::nullopt;
}

bool IsUnroutableAddress(const std::string& dotted) {
  std::optional<std::array<int, 4>> octets = Octets(dotted);
  if (!octets) return true;
  const int a = (*octets)[0];
  const int b = (*octets)[1];
  return a == 0 || a == 10 || a == 127 || a >= 224 || (a == 100 && b >= 64 && b <= 127) ||
         (a == 169 && b == 254) || (a == 172 && b >= 16 && b <= 31) || (a == 192 && b == 168);
}

std::string PassiveConnectAddress(const std::string& reported, const std::string& controlPeer) {
  return IsUnroutableAddress(reported) ? controlPeer : reported;
}

}  // namespace tallow
