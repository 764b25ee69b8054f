#pragma once
// The wait cursor for the life of a scope. Backend::BeginWaitCursor and
// EndWaitCursor are counted, for code that shows and hides it at different
// places.
#include "fw/Backend.h"

namespace fw {

class WaitCursor {
 public:
  WaitCursor() { backend().BeginWaitCursor(); }
  ~WaitCursor() { backend().EndWaitCursor(); }
  WaitCursor(const WaitCursor&) = delete;
  WaitCursor& operator=(const WaitCursor&) = delete;
};

}  // namespace fw
