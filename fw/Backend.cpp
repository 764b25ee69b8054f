/*
 * Keeps the installed backend in a file-level pointer; backend() falls back to a function-local
 * static HeadlessBackend, created on first use, whenever none is installed.
 */
#include "fw/Backend.h"

#include "fw/headless/HeadlessBackend.h"

namespace fw {
namespace {

Backend* current = nullptr;

Backend& Fallback() {
  static headless::HeadlessBackend fallback;
  return fallback;
}

}  // namespace

Backend& backend() { return current != nullptr ? *current : Fallback(); }

Backend* SetBackend(Backend* b) {
  Backend* previous = current;
  current = b;
  return previous;
}

Answer ShowMessage(const std::string& text, const std::string& caption, Icon icon,
                   Buttons buttons) {
  return backend().MessageBox(text, caption, icon, buttons);
}

}  // namespace fw
