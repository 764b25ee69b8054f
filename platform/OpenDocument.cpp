/*
 * Turns a device path into a native file URI and asks GIO to launch the desktop's default handler
 * for it.
 */
#include "platform/OpenDocument.h"

#include <gio/gio.h>

#include "platform/DevicePath.h"

namespace platform {

bool OpenWithDefaultApplication(const std::string& devicePath, std::string* error) {
  GFile* file = g_file_new_for_path(ToNativePath(devicePath).c_str());
  gchar* uri = g_file_get_uri(file);
  g_object_unref(file);
  GError* failure = nullptr;
  const bool opened = g_app_info_launch_default_for_uri(uri, nullptr, &failure) != FALSE;
  g_free(uri);
  if (failure != nullptr) {
    // The message is copied before the GError is freed.
    if (error != nullptr) *error = failure->message;
    g_error_free(failure);
  }
  return opened;
}

}  // namespace platform
