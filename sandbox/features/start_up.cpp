// What the client loads before its home screen: the tables, the player's data and the running events.

#include <limits>

#include "sandbox/feature.h"

namespace vorn::sandbox {
namespace {

/// Changes whenever a table is edited, so that no client keeps an old one.
JsonValue tablesVersion(Request&) {
  std::string all;
  for (const std::string& file : ListContent("tables")) all += ReadContent("tables/" + file).value_or("");
  return JsonMap{{"version_cache", std::hash<std::string>()(all) % std::numeric_limits<int>::max()}};
}

Route getTwoTables(const char* path, const char* dataTable, const char* member, const char* memberTable) {
  return Get(path, [=](Request& request) {
    request.AttachTable("data", dataTable);
    request.AttachTable(member, memberTable);
    return JsonValue();
  });
}

JsonMap counts(const Account& player, std::initializer_list<const char*> kinds) {
  const JsonMap found;
  for (const char* kind : kinds) found.Set(kind, player.Count(kind));
  return found;
}

JsonMap profile(const Account& player) {
  const JsonMap info = player.Info().Clone();
  MergeMaps(info, counts(player, {"gold", "gem", "exp", "gem_soul", "elixir", "battle_ticket"}));
  return info.Set("day_playing", player.State("visits").Get("days"));
}

void countVisit(const Account& player) {
  const JsonMap visits = player.State("visits");
  if (visits.GetInt("last_day") != Today()) Increase(visits, "days");
  visits.Set("last_day", Today());
  Raise(player, {Signal::kLoggedIn});
}

JsonValue startUpData(Request& request) {
  const Account player = request.Player();
  countVisit(player);
  const JsonMap& document = player.Document();
  const JsonMap data{{"info", profile(player)},
                     {"materials", counts(player, {"flower_guardian", "fruit_guardian"})},
                     {"step_newbie", document.Get("step_newbie")},
                     {"time", JsonMap{{"server", Now()}}}};
  for (const char* key : {"pets", "guardians", "equips", "piece_general"}) data.Set(key, ChildList(document, key));
  for (const char* key : {"campaign_node", "level_branch_soul"}) data.Set(key, ChildMap(document, key));
  data.Set("setting", player.Settings());
  for (const char* kind :
       {"stones", "piece_3sr", "piece_super", "piece_choose_ssr", "piece_choose_sssr", "branch_soul"}) {
    data.Set(kind, ChildMap(ChildMap(document, "items"), kind));
  }
  return WithAdditions(UrlConstant::INIT_DATA_VER_2, player, data);
}

/// Each feature adds the records of its running events, under their event keys.
JsonValue runningEvents(Request& request) {
  const JsonList events = JsonList::New();
  for (const auto& [type, record] : WithAdditions(UrlConstant::DATA_ALL_EVENT, request.Player())) {
    events.Add(record.AsMap().Clone().Set("type", type));
  }
  return events;
}

/// How many values a JSON value holds, itself and all within it, counted up to `most` and one past.
size_t valuesIn(const JsonValue& value, size_t most) {
  size_t count = 1;
  const auto within = [&](const JsonValue& inner) {
    if (count <= most) count += valuesIn(inner, most - count);
  };
  if (value.IsMap()) {
    for (const auto& entry : value.AsMap()) within(entry.value);
  } else if (value.IsList()) {
    for (const JsonValue& item : value.AsList()) within(item);
  }
  return count;
}

/// The client's settings run to a few kilobytes of some hundred values: its line-ups, its sound, a pet of each screen.
/// They are kept apart from the account, so that no other command reads them, and bounded by their count as well as
/// their bytes: a value takes a few bytes, and each costs the saving and the start-up that read them.
JsonValue saveSettings(Request& request) {
  constexpr size_t kMostSettingBytes = 256 << 10;
  constexpr size_t kMostSettingValues = 4096;
  const JsonMap sent = request.Map("setting", kMostSettingBytes);
  Require(valuesIn(sent, kMostSettingValues) <= kMostSettingValues);
  const JsonMap settings = request.Player().Settings();
  settings.Clear();
  MergeMaps(settings, sent);
  return {};
}

const Routes kRoutes{
    Get(UrlConstant::CONFIG_VERSION_CACHE, tablesVersion),
    getTwoTables(UrlConstant::CONFIG_EQUIP_VER_2, "equip", "data_bonus", "equip_bonus"),
    GetTable(UrlConstant::CONFIG_SKILL, "skill"),
    GetTable(UrlConstant::CONFIG_PET, "pet"),
    GetTable(UrlConstant::CONFIG_LEVEL, "level"),
    GetTable(UrlConstant::CONFIG_LINE_UP_TEAM, "line_up"),
    GetTable(UrlConstant::CONFIG_GUARDIAN, "guardian"),
    GetTable(UrlConstant::DATA_CONFIG_AWAKEN, "pet_star"),
    GetTable(UrlConstant::GET_CONFIG_VIP, "vip"),
    GetTable(UrlConstant::DATA_CONFIG_EXCHANGE_PET, "pet_convert"),
    getTwoTables(UrlConstant::GET_INFO_CONFIG_BRANCH_SOUL, "branch_soul", "config_point", "branch_soul_point"),
    Get(UrlConstant::INIT_DATA_VER_2, startUpData),
    Get(UrlConstant::DATA_ALL_EVENT, runningEvents),
    Signed(UrlConstant::SAVE_DATA_SETTING, saveSettings).Within(BodyBytes::kSettings),
};

}  // namespace
}  // namespace vorn::sandbox
