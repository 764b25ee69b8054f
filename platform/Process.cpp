#include "platform/Process.h"

#include <glib.h>
#include <unistd.h>

#include <vector>

namespace platform {

bool StartProgram(const std::string& path) {
  if (path.empty()) return false;
  std::vector<char*> argv{const_cast<char*>(path.c_str()), nullptr};
  GError* error = nullptr;
  // Without G_SPAWN_DO_NOT_REAP_CHILD, GLib starts the program through a short
  // intermediate child, so the program is adopted by the system and reaped there.
  const gboolean started = g_spawn_async(nullptr, argv.data(), nullptr, G_SPAWN_DEFAULT, nullptr,
                                         nullptr, nullptr, &error);
  if (error != nullptr) g_error_free(error);
  return started != FALSE;
}

std::string RunningProgramPath() {
  // /proc/self/exe has no length limit of its own: grow the buffer until the
  // whole target fits.
  std::vector<char> buffer(256);
  for (;;) {
    const ssize_t length = ::readlink("/proc/self/exe", buffer.data(), buffer.size());
    if (length < 0) return {};
    if (static_cast<std::size_t>(length) < buffer.size()) return std::string(buffer.data(), length);
    buffer.resize(buffer.size() * 2);
  }
}

}  // namespace platform
