#pragma once
// The wait inside every blocking socket call of the FTP engine: it keeps the
// window messages moving, so the screen repaints and "Stop" can be chosen
// while the program waits for the network.
#include "platform/Socket.h"

namespace tallow {

// How long blocking calls wait before they give up.
struct WaitPolicy {
  int waitMs = 1000;  // length of one wait
  int maxWaits = 30;  // fruitless waits after which a call fails
};

// Waits up to `waitMs` for `socket` to become ready. The socket is polled in
// short slices and pending window messages are dispatched between them.
platform::WaitResult WaitDispatching(const platform::Socket& socket, platform::Readiness readiness,
                                     int waitMs);

}  // namespace tallow
