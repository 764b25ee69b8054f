#include "platform/SettingsStore.h"

#include <glib.h>

#include <cerrno>
#include <cstdlib>

#include "platform/DataFolder.h"
#include "platform/KeyFileText.h"

namespace platform {

struct SettingsStore::KeyFile {
  GKeyFile* keys = g_key_file_new();
  ~KeyFile() { g_key_file_free(keys); }
};

SettingsStore::SettingsStore(std::string path) : path_(std::move(path)), file_(new KeyFile) {
  gchar* contents = nullptr;
  gsize length = 0;
  GError* error = nullptr;
  if (!g_file_get_contents(path_.c_str(), &contents, &length, &error)) {
    // Missing: start empty. Present but unreadable: start empty and keep
    // the file as it is.
    writable_ = g_error_matches(error, G_FILE_ERROR, G_FILE_ERROR_NOENT);
    g_error_free(error);
    return;
  }
  // Comments and translations are of no use here; keep the file as written.
  if (!g_key_file_load_from_data(file_->keys, contents, length, G_KEY_FILE_NONE, nullptr)) {
    // Garbled: start empty so every setting takes its default.
    g_key_file_free(file_->keys);
    file_->keys = g_key_file_new();
  }
  g_free(contents);
}

SettingsStore::~SettingsStore() { delete file_; }

std::string SettingsStore::DefaultPath() { return ConfigFolder() + "/settings.ini"; }

std::optional<int32_t> SettingsStore::GetInt(const std::string& section,
                                             const std::string& key) const {
  gchar* raw =
      g_key_file_get_value(file_->keys, section.c_str(), EscapeKeyFileKey(key).c_str(), nullptr);
  if (raw == nullptr) return std::nullopt;
  char* end = nullptr;
  errno = 0;
  long long value = std::strtoll(raw, &end, 10);
  bool ok = end != raw && errno == 0;
  while (ok && *end != '\0') {
    if (!g_ascii_isspace(*end)) ok = false;
    ++end;
  }
  g_free(raw);
  if (!ok) return std::nullopt;
  // Stored as a 32-bit value: anything wider keeps its low 32 bits.
  return static_cast<int32_t>(static_cast<uint32_t>(static_cast<unsigned long long>(value)));
}

std::optional<std::string> SettingsStore::GetString(const std::string& section,
                                                    const std::string& key) const {
  gchar* raw =
      g_key_file_get_value(file_->keys, section.c_str(), EscapeKeyFileKey(key).c_str(), nullptr);
  if (raw == nullptr) return std::nullopt;
  std::string value = UnescapeKeyFileValue(raw);
  g_free(raw);
  return value;
}

bool SettingsStore::SetInt(const std::string& section, const std::string& key, int32_t value) {
  g_key_file_set_int64(file_->keys, section.c_str(), EscapeKeyFileKey(key).c_str(), value);
  return Save();
}

bool SettingsStore::SetString(const std::string& section, const std::string& key,
                              const std::string& value) {
  g_key_file_set_value(file_->keys, section.c_str(), EscapeKeyFileKey(key).c_str(),
                       EscapeKeyFileValue(value).c_str());
  return Save();
}

bool SettingsStore::Save() {
  if (!writable_) return false;
  size_t slash = path_.find_last_of('/');
  if (slash != std::string::npos && slash > 0) {
    g_mkdir_with_parents(path_.substr(0, slash).c_str(), 0700);
  }
  gsize length = 0;
  gchar* data = g_key_file_to_data(file_->keys, &length, nullptr);
  // A temporary file renamed into place: an interrupted write never leaves a
  // half-written settings file.
  gboolean ok = g_file_set_contents_full(
      path_.c_str(), data, static_cast<gssize>(length),
      static_cast<GFileSetContentsFlags>(G_FILE_SET_CONTENTS_CONSISTENT |
                                         G_FILE_SET_CONTENTS_ONLY_EXISTING),
      0600, nullptr);
  g_free(data);
  return ok == TRUE;
}

}  // namespace platform
