/*
 * Keeps the errno of the last failure per thread, so a failure on one thread never overwrites
 * another thread's, and turns it into GLib's message text on request.
 */
#include "platform/LastError.h"

#include <glib.h>

namespace platform {
namespace {
thread_local int lastError = 0;
}  // namespace

int LastError() { return lastError; }

std::string LastErrorText() { return lastError == 0 ? std::string() : g_strerror(lastError); }

void SetLastError(int error) { lastError = error; }

}  // namespace platform
