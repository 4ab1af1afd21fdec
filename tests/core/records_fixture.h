#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/config/data_upgrade_config.h"
#include "core/game_config.h"
#include "core/game_static.h"
#include "core/hooks.h"
#include "core/json.h"
#include "core/player/user_info.h"

namespace vorn {

/// Starts with empty tables and records what the hooks are told.
class RecordsTest : public testing::Test {
 protected:
  struct Event {
    std::string name;
    std::vector<ParamEvent> parameters;
    bool operator==(const Event&) const = default;
  };

  RecordsTest() {
    clearGlobals();
    Hooks::LogEvent = [this](const auto& name, const auto& parameters) { events.push_back({name, parameters}); };
    Hooks::InsertLogError = [this](const std::string& text) { errors.push_back(text); };
  }
  ~RecordsTest() override { clearGlobals(); }

  static JsonMap Map(std::string_view json) { return JsonValue::Parse(json).AsMap(); }
  static JsonList List(std::string_view json) { return JsonValue::Parse(json).AsList(); }
  static JsonMap Answer(std::string_view data) { return {{"code", 1}, {"data", JsonValue::Parse(data)}}; }

  std::vector<Event> events;
  std::vector<std::string> errors;

 private:
  static void clearGlobals() {
    Hooks::Reset();
    GameStatic::ResetForReload();
    GameStatic::DicTimerAction.clear();
    GameStatic::SERVER_TIME = 0;
    GameConfig::Configs = GameConfig::ServerConfig = JsonMap();
    DataUpgradeConfig::StarConfig = DataUpgradeConfig::BonusEquipConfig = JsonList();
    DataUpgradeConfig::maxStarConfig = 0;
    UserInfo::UserPets.clear();
  }
};

}  // namespace vorn
