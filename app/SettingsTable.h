#pragma once
// Every setting the program reads or writes: section, key, type and default.
// Other code names a setting by section and key; the default comes from here.
#include <cstdint>
#include <optional>
#include <span>
#include <string_view>

namespace tallow {

enum class SettingType { Int, String, ScrambledString };

struct SettingDef {
  std::string_view section;
  std::string_view key;
  SettingType type;
  int32_t intDefault;             // for Int settings
  std::string_view textDefault;   // for String settings
  bool computedDefault;           // the default depends on the window (splitter heights)
};

// The whole table, in the order the settings are documented.
std::span<const SettingDef> AllSettings();

// The entry for section/key, or nullopt for keys outside the table (the
// per-entry dial-up keys are formed at run time and have an empty default).
std::optional<SettingDef> FindSetting(std::string_view section, std::string_view key);

}  // namespace tallow
