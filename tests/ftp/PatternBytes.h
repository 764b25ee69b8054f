#pragma once
// File contents for transfer tests: bytes from a seeded generator, so that a
// shifted, repeated or truncated copy never compares equal by accident.
#include <cstddef>
#include <cstdint>
#include <string>

namespace tallow::test {

inline std::string PatternBytes(size_t size, uint64_t seed = 1) {
  std::string bytes(size, '\0');
  uint64_t state = seed * 0x9E3779B97F4A7C15ull + 1;
  for (size_t i = 0; i < size; ++i) {
    // xorshift64: every byte value occurs, in no short cycle.
    state ^= state << 13;
    state ^= state >> 7;
    state ^= state << 17;
    bytes[i] = static_cast<char>(state >> 56);
  }
  return bytes;
}

}  // namespace tallow::test
