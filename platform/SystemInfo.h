#pragma once
// What the About box tells about the machine Tallow runs on.
#include <string>

namespace platform {

struct SystemInfo {
  std::string osName;     // "Linux"
  std::string osRelease;  // the kernel release, "6.1.0-18-amd64"
  std::string machine;    // the processor architecture, "x86_64"
};

// The running system as uname reports it; empty fields when it cannot be read.
SystemInfo RunningSystem();

}  // namespace platform
