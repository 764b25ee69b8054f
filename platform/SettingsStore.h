#pragma once
// The per-user settings store: one INI file, one group per section, written
// atomically (a temporary file renamed over the old one) after every change.
#include <cstdint>
#include <optional>
#include <string>

namespace platform {

class SettingsStore {
 public:
  // Opens the store at `path`. A missing or garbled file gives an empty store
  // (every read falls back to its default). A file that exists but cannot be
  // read gives an empty store that is never written, so the settings in it
  // are not replaced by defaults.
  explicit SettingsStore(std::string path);
  ~SettingsStore();
  SettingsStore(const SettingsStore&) = delete;
  SettingsStore& operator=(const SettingsStore&) = delete;

  // $XDG_CONFIG_HOME/tallow/settings.ini, or ~/.config/tallow/settings.ini.
  static std::string DefaultPath();

  const std::string& path() const { return path_; }

  // A key may hold any text (it is stored escaped, see KeyFileText.h);
  // integers are read back as signed 32-bit values: a stored 4294967295 is -1.
  std::optional<int32_t> GetInt(const std::string& section, const std::string& key) const;
  // Any bytes come back as they were stored.
  std::optional<std::string> GetString(const std::string& section, const std::string& key) const;

  // Each write reaches the file at once (created with mode 0600, as it holds
  // scrambled passwords); false when the file cannot be written.
  bool SetInt(const std::string& section, const std::string& key, int32_t value);
  bool SetString(const std::string& section, const std::string& key, const std::string& value);

 private:
  bool Save();

  std::string path_;
  bool writable_ = true;
  struct KeyFile;
  KeyFile* file_;
};

}  // namespace platform
