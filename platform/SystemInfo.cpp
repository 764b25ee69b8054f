/*
 * Copies uname's three fields; a failed call leaves all three empty.
 */
#include "platform/SystemInfo.h"

#include <sys/utsname.h>

namespace platform {

SystemInfo RunningSystem() {
  utsname names{};
  if (uname(&names) != 0) return {};
  return {names.sysname, names.release, names.machine};
}

}  // namespace platform
