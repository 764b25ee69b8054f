#pragma once
// Installs a backend for the lifetime of a scope and puts the previous one
// back when the scope ends, on every path. Tests and command-line programs
// that swap the window backend use this instead of pairing SetBackend calls.
#include "fw/Backend.h"

namespace fw {

class ScopedBackend {
 public:
  explicit ScopedBackend(Backend& backend) : previous_(SetBackend(&backend)) {}
  ~ScopedBackend() { SetBackend(previous_); }
  ScopedBackend(const ScopedBackend&) = delete;
  ScopedBackend& operator=(const ScopedBackend&) = delete;

 private:
  Backend* previous_;
};

}  // namespace fw
