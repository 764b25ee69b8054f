/*
 * Ignores SIGPIPE for the whole process, so writing to a closed socket fails with EPIPE instead of
 * ending the program.
 */
#include "platform/NetworkInit.h"

#include <csignal>

namespace platform {

bool InitializeNetwork() { return std::signal(SIGPIPE, SIG_IGN) != SIG_ERR; }

}  // namespace platform
