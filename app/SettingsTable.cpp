/*
 * Holds the settings table as a constexpr array built by four helpers, one per kind of entry, and
 * answers look-ups over it. AllSettings hands out the whole array. FindSetting walks it in order
 * and returns a copy of the first entry whose section and key both match exactly.
 */
#include "app/SettingsTable.h"

#include <array>

namespace tallow {
namespace {

// Only Int entries carry a default number; every helper leaves textDefault empty.
constexpr SettingDef Int(std::string_view section, std::string_view key, int32_t def) {
  return {section, key, SettingType::Int, def, {}, false};
}
// intDefault stays 0 and computedDefault is set, so the real default must be supplied at read
// time.
constexpr SettingDef Computed(std::string_view section, std::string_view key) {
  return {section, key, SettingType::Int, 0, {}, true};
}
constexpr SettingDef Text(std::string_view section, std::string_view key) {
  return {section, key, SettingType::String, 0, {}, false};
}
constexpr SettingDef Scrambled(std::string_view section, std::string_view key) {
  return {section, key, SettingType::ScrambledString, 0, {}, false};
}

// Matching is case-sensitive, so "FTP" and "Ftp" below are separate sections, while "Type" appears
// under both View and Sort.
constexpr std::array kSettings = {
    Int("General", "SaveOnExit", 1),
    Int("General", "UseToolbar", 1),
    Int("General", "FilesInTree", 1),
    Int("General", "SelectInCurrentDirectory", 0),
    Int("General", "SingleClicksOnly", 0),
    Int("Auto", "CmdLineCallAutoQuit", 0),
    Int("View", "Type", 59410),
    Int("View", "CalcFilderSize", 0),
    Int("View", "HiddenFiles", 0),
    Int("View", "SystemFiles", 0),
    Computed("View", "SplitterHeightH"),  // half of the two panes' height
    Computed("View", "SplitterHeightL"),  // half of the two panes' height
    Int("View", "SplitterSplit", 1),
    Int("View", "SplitterSplPhase", 1),
    Int("Sort", "Type", 1),
    Int("Sort", "Local", 1),
    Int("Firewall", "Method", 0),
    Text("Firewall", "Host"),
    Text("Firewall", "Acct"),
    Int("Firewall", "Port", 0),
    Int("Firewall", "Use", 0),
    Scrambled("Nose", "BigNose"),
    Scrambled("Nose", "SmallNose"),
    Int("Confirmations", "Cut", 1),
    Int("Confirmations", "Local_T", 0),
    Int("Confirmations", "Ftp_T", 1),
    Int("Confirmations", "Delete", 1),
    Text("FTP", "ServerName"),
    Int("Ftp", "PassiveMode", 0),  // 1: data connections in passive mode unless an account says otherwise
    Text("RAS_CONN_SECTION", "LAST_USED_RAS_CONNECTION"),
};

}  // namespace

std::span<const SettingDef> AllSettings() { return kSettings; }

std::optional<SettingDef> FindSetting(std::string_view section, std::string_view key) {
  for (const SettingDef& def : kSettings) {
    if (def.section == section && def.key == key) return def;
  }
  // Keys formed at run time end here.
  return std::nullopt;
}

}  // namespace tallow
