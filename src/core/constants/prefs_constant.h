/*
 * Fixes the names under which values are kept in the local settings, so that the code that writes
 * a value and the code that reads it back agree. Each constant is only a key and says nothing of
 * its value's type or default. Changing a string cuts the client off from what it has already
 * stored under the old one, whereas renaming an identifier leaves stored data alone.
 */
#pragma once

namespace vorn {

/// Names of the local settings.
struct PrefsConstant {
  static constexpr const char* LOCAL_TEAM_CLUB_WAR = "local_team_club_war";
  static constexpr const char* LAST_REGION = "last_region";
  static constexpr const char* LAST_SERVER_BY_REGION = "last_server_by_region";
  // The version names are keys of their own, apart from the CONFIG_ and ASSET_ names below, so
  // writing a version does not touch the content, nor the other way round.
  static constexpr const char* VERSION_CLIENT_CACHE_ASSET_TOOLTIP = "version_client_cache_asset_tooltip";
  static constexpr const char* VERSION_CLIENT_CACHE_ASSET_HELP = "version_client_cache_asset_help";
  static constexpr const char* VERSION_CLIENT_CACHE_ASSET_SKILL_DETAIL = "version_client_cache_asset_skill_detail";
  static constexpr const char* VERSION_CLIENT_CACHE_ASSET_LANGUAGE = "version_client_cache_asset_language";
  static constexpr const char* VERSION_CLIENT_CACHE_CONFIG = "version_client_cache_config";
  static constexpr const char* CONFIG_PET_STAR = "config_pet_star";
  static constexpr const char* CONFIG_CAMPAIGN = "config_campaign";
  static constexpr const char* CONFIG_EQUIP = "config_equip";
  static constexpr const char* CONFIG_SKILL = "config_skill";
  static constexpr const char* CONFIG_PET = "config_pet";
  // The stored key is shorter than the identifier suggests, so look for "config_land" in saved
  // settings.
  static constexpr const char* CONFIG_LANDWAR = "config_land";
  static constexpr const char* CONFIG_LEVEL = "config_level";
  static constexpr const char* CONFIG_LINEUP = "config_lineup";
  static constexpr const char* CONFIG_GUARDIAN = "config_guardian";
  static constexpr const char* ASSET_TOOLTIP_CONFIG = "asset_tooltip_config";
  static constexpr const char* ASSET_HELP_CONFIG = "asset_help_config";
  static constexpr const char* ASSET_SKILL_DETAIL = "asset_skill_detail";
  static constexpr const char* ASSET_LANGUAGE = "asset_language";
  static constexpr const char* NEWS = "news";
  static constexpr const char* LAST_NOTIFY_SYNC_ACC = "last_notify_sync_acc";
  // This pair and the SYS_NAME and SYS_PASS pair are four distinct keys; a value stored under one
  // pair is not found under the other.
  static constexpr const char* USER_LOGIN = "user_login";
  static constexpr const char* PASS_LOGIN = "pass_login";
  static constexpr const char* AUTO_SKILL = "is_auto_skill";
  static constexpr const char* LAST_LOGIN_VORN = "last_login_vorn";
  static constexpr const char* LAST_APPLE_ID = "last_apple_id";
  static constexpr const char* LAST_APPLE_TOKEN = "last_apple_token";
  static constexpr const char* SYS_NAME = "sys_name";
  static constexpr const char* SYS_PASS = "sys_pass";
  static constexpr const char* TIME_TO_FREE_BOSS_GUILD = "time_to_free_boss_guild";
  // The stored key is spelled differently from the identifier here and in the next line; only the
  // string matters for data already saved.
  static constexpr const char* NOTIFY_WISHINNG_WHEEL_SILVER = "notify_wishing_wheel_silver";
  static constexpr const char* NOTIFY_WISHINNG_WHEEL_GOLD = "notify_wishing_wheel_gold";
  static constexpr const char* NOTIFY_FAME_WHEEL = "notify_fame_wheel";
  static constexpr const char* TIME_TO_FETCH_NEW_DATA = "time_to_fetch_new_data";
  static constexpr const char* LAST_DATA_INFO_WORLD_BOSS = "last_data_info_world_boss";
  static constexpr const char* TIME_SHOW_COMEBACK_EVENT = "time_show_comeback_event";
  static constexpr const char* USER_LANGUAGE = "user_language";
  static constexpr const char* NOTIFY_BUY_GOLD = "notify_buy_gold";
  // This spelling is part of the stored key, as it is in DATA_EXPLORE_CAMPAIN, so it has to stay
  // for saved values to be found.
  static constexpr const char* NOTIFY_EXPLORE_CAMPAIN = "notify_explore_campain";
  static constexpr const char* DATA_GIFT_TIME = "data_gift_time";
  static constexpr const char* DATA_EXPLORE_CAMPAIN = "data_explore_campain";
  static constexpr const char* FIRST_TIME_ENTER_PVE = "first_time_enter_pve";
  static constexpr const char* CONFIG_VIP = "config_vip";
  static constexpr const char* EVENT_YOLO_GIFT_SELECTED = "event_yolo_gift_selected";
  // These five values use other words than their identifiers: PVP is stored as "arena",
  // RECHARGE_GEM as "payment" and WHEEL_COIN as "turn_silver_gold". Search by the string when
  // tracing a saved entry.
  static constexpr const char* ACCUMULATE_PVP_HELP = "accumulate_arena_help";
  static constexpr const char* ACCUMULATE_RECHARGE_GEM_HELP = "accumulate_payment_help";
  static constexpr const char* ACCUMULATE_WHEEL_COIN_HELP = "accumulate_turn_silver_gold_help";
  static constexpr const char* ACCUMULATE_FAME_COIN_HELP = "accumulate_turn_fame_help";
  static constexpr const char* ACCUMULATE_SUMMON_HELP = "accumulate_summon_help";
  static constexpr const char* CONFIG_EXCHANGE_PET = "config_exchange_pet";
  static constexpr const char* CONFIG_BRANCH_SOUL = "config_branch_soul";
  static constexpr const char* LINE_UP_NEW_PET_EVENT = "line_up_new_pet_event";
  static constexpr const char* LAND_WAR_LAST_LAND_OPEN = "land_war_last_land_open";
  static constexpr const char* ALLOW_GDPR = "allow_gdpr";
};

}  // namespace vorn
