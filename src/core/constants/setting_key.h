#pragma once

namespace vorn {

/// Keys of the per-user settings map and of a realtime server entry. Stored settings spell "campagin" so.
struct SettingKey {
  static constexpr const char* LINE_UP = "line_up";
  static constexpr const char* MODULE_CAMPAIGN = "campagin";
  static constexpr const char* GENERAL = "general";
  static constexpr const char* PET_ID = "pet_id";
  static constexpr const char* SOUND = "sound";
  static constexpr const char* TEAM = "team";
  static constexpr const char* MAIN = "main";
  static constexpr const char* GUARDIAN = "guardian";
  static constexpr const char* MAIN_PET = "main_pet";
  static constexpr const char* SUPPORT_PET = "support_pet";
  static constexpr const char* HOST = "host";
  static constexpr const char* PORT = "port";
  static constexpr const char* ZONE = "zone";
  static constexpr const char* USE_WS = "use_ws";
};

}  // namespace vorn
