#pragma once
// The per-user settings store: one INI file, one group per section, written
// atomically (a temporary file renamed over the old one) after every change.
#include <cstdint>
#include <optional>
#include <string>

namespace platform {

class SettingsStore {
 public:
  // Opens the store at `path`; a missing, unreadable or garbled file gives an
  // empty store (every read falls back to its default).
  explicit SettingsStore(std::string path);
  ~SettingsStore();
  SettingsStore(const SettingsStore&) = delete;
  SettingsStore& operator=(const SettingsStore&) = delete;

  // $XDG_CONFIG_HOME/tallow/settings.ini, or ~/.config/tallow/settings.ini.
  static std::string DefaultPath();

  const std::string& path() const { return path_; }

  // Integers are read back as signed 32-bit values: a stored 4294967295 is -1.
  std::optional<int32_t> GetInt(const std::string& section, const std::string& key) const;
  std::optional<std::string> GetString(const std::string& section, const std::string& key) const;

  // Each write reaches the file at once; false when the file cannot be written.
  bool SetInt(const std::string& section, const std::string& key, int32_t value);
  bool SetString(const std::string& section, const std::string& key, const std::string& value);

 private:
  bool Save();

  std::string path_;
  struct KeyFile;
  KeyFile* file_;
};

}  // namespace platform
