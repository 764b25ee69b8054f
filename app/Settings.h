#pragma once
// Typed access to the settings store with the defaults of the settings table.
#include <cstdint>
#include <string>

#include "platform/SettingsStore.h"

namespace tallow {

class Settings {
 public:
  explicit Settings(platform::SettingsStore& store) : store_(store) {}

  // The stored value, or the table's default when it is missing or unreadable.
  // Keys outside the table default to 0 / empty.
  int32_t ReadInt(const std::string& section, const std::string& key) const;
  // For defaults that depend on the moment (the splitter heights).
  int32_t ReadInt(const std::string& section, const std::string& key, int32_t fallback) const;
  std::string ReadString(const std::string& section, const std::string& key) const;

  bool WriteInt(const std::string& section, const std::string& key, int32_t value);
  bool WriteString(const std::string& section, const std::string& key, const std::string& value);

  // "Nose" values are stored scrambled with the program's text mask.
  std::string ReadScrambled(const std::string& section, const std::string& key) const;
  bool WriteScrambled(const std::string& section, const std::string& key, const std::string& value);

  platform::SettingsStore& store() { return store_; }

 private:
  platform::SettingsStore& store_;
};

}  // namespace tallow
