#pragma once
// The wait inside every blocking socket call of the FTP engine: it keeps the
// window messages moving, so the screen repaints and "Stop" can be chosen
// while the program waits for the network, and it ends as soon as Stop is
// chosen.
#include <functional>

#include "app/CancelToken.h"
#include "platform/Socket.h"

namespace tallow {

// How long blocking calls wait before they give up.
struct WaitPolicy {
  int waitMs = 1000;  // length of one wait
  int maxWaits = 30;  // fruitless waits after which a call fails
};

enum class WaitEnd {
  Ready,      // the socket is ready (or the awaited thing is done)
  TimedOut,   // the time ran out
  Failed,     // the wait itself failed
  Cancelled,  // the cancel token was set
  Watched,    // the watched socket became readable first
};

// Waits up to `waitMs` for `socket` to become ready. The socket is polled in
// short slices; between them pending window messages are dispatched and
// `cancel` (when given) is looked at. With `watch`, the wait also ends when
// that socket becomes readable: the control connection, whose reply or close
// means the server has given up on the data connection waited for.
WaitEnd WaitDispatching(const platform::Socket& socket, platform::Readiness readiness, int waitMs,
                        const CancelToken* cancel = nullptr,
                        const platform::Socket* watch = nullptr);

// The same slices for something that is not a socket: waits up to `waitMs`
// until `done` says true.
WaitEnd WaitDispatchingUntil(const std::function<bool()>& done, int waitMs,
                             const CancelToken* cancel = nullptr);

}  // namespace tallow
