#include "platform/ContentType.h"

#include <gio/gio.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdio>
#include <map>
#include <mutex>

#include "platform/DevicePath.h"

namespace platform {
namespace {

constexpr const char* kFolderType = "inode/directory";

// Description and icon names of a content type, looked up once per type.
ContentType Describe(const std::string& id) {
  static std::mutex mutex;
  static std::map<std::string, ContentType> cache;
  std::lock_guard<std::mutex> lock(mutex);
  if (auto found = cache.find(id); found != cache.end()) return found->second;

  ContentType type;
  type.id = id;
  if (gchar* text = g_content_type_get_description(id.c_str())) {
    type.description = text;
    g_free(text);
  }
  if (type.description.empty()) type.description = id;
  if (GIcon* icon = g_content_type_get_icon(id.c_str())) {
    if (G_IS_THEMED_ICON(icon)) {
      for (const gchar* const* name = g_themed_icon_get_names(G_THEMED_ICON(icon)); name && *name;
           ++name) {
        type.iconNames.emplace_back(*name);
      }
    }
    g_object_unref(icon);
  }
  return cache.emplace(id, type).first->second;
}

// The MIME type GIO guesses from a name and, when given, the file's first bytes.
std::string Guess(const std::string& name, const unsigned char* data, size_t size) {
  gchar* guessed = g_content_type_guess(name.c_str(), data, size, nullptr);
  std::string id = "application/octet-stream";
  if (guessed) {
    gchar* mime = g_content_type_get_mime_type(guessed);
    if (mime) {
      id = mime;
      g_free(mime);
    }
    g_free(guessed);
  }
  return id;
}

}  // namespace

ContentType ContentTypeOfName(const std::string& name, bool isFolder) {
  if (isFolder) return Describe(kFolderType);
  return Describe(Guess(name, nullptr, 0));
}

bool IsFolderOrLinkToFolder(const std::string& devicePath) {
  struct stat info {};
  return ::stat(ToNativePath(devicePath).c_str(), &info) == 0 && S_ISDIR(info.st_mode);
}

ContentType ContentTypeOfFile(const std::string& devicePath) {
  std::string native = ToNativePath(devicePath);
  struct stat info {};
  if (::stat(native.c_str(), &info) == 0 && S_ISDIR(info.st_mode)) return Describe(kFolderType);

  std::string name = native.substr(native.find_last_of('/') + 1);
  unsigned char head[4096];
  size_t size = 0;
  // The name decides for most files; the first bytes settle names that say
  // nothing (no extension, or one that several types share).
  if (::access(native.c_str(), R_OK) == 0 && S_ISREG(info.st_mode)) {
    if (FILE* file = std::fopen(native.c_str(), "rb")) {
      size = std::fread(head, 1, sizeof head, file);
      std::fclose(file);
    }
  }
  return Describe(Guess(name, size ? head : nullptr, size));
}

}  // namespace platform
