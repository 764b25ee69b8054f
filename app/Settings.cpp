/*
 * Reads and writes values through the settings store. A missing value is filled in from the
 * settings table's default for that section and key, or 0 or empty text when the table has no row.
 * Scrambled values pass through MaskText on both the read and the write.
 */
#include "app/Settings.h"

#include "app/SettingsTable.h"
#include "app/TextMask.h"

namespace tallow {

int32_t Settings::ReadInt(const std::string& section, const std::string& key) const {
  auto def = FindSetting(section, key);
  return ReadInt(section, key, def ? def->intDefault : 0);
}

int32_t Settings::ReadInt(const std::string& section, const std::string& key,
                          int32_t fallback) const {
  return store_.GetInt(section, key).value_or(fallback);
}

std::string Settings::ReadString(const std::string& section, const std::string& key) const {
  // A value the store holds wins, even an empty one; the table default applies only when the key
  // is absent.
  if (auto value = store_.GetString(section, key)) return *value;
  auto def = FindSetting(section, key);
  return def ? std::string(def->textDefault) : std::string();
}

bool Settings::WriteInt(const std::string& section, const std::string& key, int32_t value) {
  return store_.SetInt(section, key, value);
}

bool Settings::WriteString(const std::string& section, const std::string& key,
                           const std::string& value) {
  return store_.SetString(section, key, value);
}

std::string Settings::ReadScrambled(const std::string& section, const std::string& key) const {
  return MaskText(ReadString(section, key));
}

bool Settings::WriteScrambled(const std::string& section, const std::string& key,
                              const std::string& value) {
  return WriteString(section, key, MaskText(value));
}

}  // namespace tallow
