#pragma once

#include <array>

namespace vorn {

/// When a bundle is loaded: shipped with the client, at start-up, or on first use.
struct BuildTypeConstant {
  static constexpr const char* INCLUDE = "in";
  static constexpr const char* INIT = "init";
  static constexpr const char* WHEN_USE = "when_use";

  static constexpr std::array ListResourceInclude = {
      "tutorial",  "chat",           "loading",        "campaign",       "user_levelup",  "icon_rank",
      "pet_house", "tooltip_item",   "home",           "sound_pet",      "server_list",   "text_effect_gameplay",
      "gameplay",  "result_endgame", "pet/pet_5005_1", "pet/pet_5001_1", "pet/pet_5002_1"};
  static constexpr std::array ListResourceInit = {"main_asset"};
  static constexpr std::array<const char*, 0> ListResourceWhenUse = {};
};

}  // namespace vorn
