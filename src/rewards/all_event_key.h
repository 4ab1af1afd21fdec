/*
 * Holds the exact strings by which live events are looked up, as the calendars do when they ask
 * the router whether an event runs and read its data. A constant can be renamed freely, but its
 * string has to stay as the server sends it or the lookup finds nothing. The constants are plain
 * character pointers, so == between two of them compares addresses; compare as strings. Several
 * keys begin with another whole key, so a match has to cover the full string.
 */
#pragma once

namespace vorn {

/// The keys of the live events, as the server sends them. A few also name store packages.
struct AllEventKey {
  static constexpr const char* NEWBIE_ROLLUP = "newbie_rollup";
  static constexpr const char* MARKET_BLACK = "market_black";
  static constexpr const char* EXCHANGE_GOLD = "exchange_gold";
  // Also the beginning of first_payment_global and first_payment_v2, which are keys of their own;
  // a prefix test for this one would catch all three.
  static constexpr const char* FIRST_PAYMENT = "first_payment";
  static constexpr const char* PACKAGE_P8 = "p8";
  static constexpr const char* PACKAGE_P9 = "p9";
  static constexpr const char* PACKAGE_P10 = "p10";
  static constexpr const char* RENAME = "re_name";
  static constexpr const char* RECHARGE_DAILY = "payment_everyday";
  // The same two words as accumulate_payment further down, in the other order. They are different
  // keys.
  static constexpr const char* HOARD_LIMIT = "payment_accumulate";
  static constexpr const char* HOARD_LIMIT_VER2 = "payment_accumulate_v2";
  static constexpr const char* TREASURE_WHEEL = "turn_basic";
  static constexpr const char* TREASURE_WHEEL_VER2 = "turn_basic_v2";
  static constexpr const char* GIFT_DISCOUNT = "gift_discount";
  static constexpr const char* GIFT_DISCOUNT_VER2 = "gift_discount_v2";
  // The same string as NEWBIE_ROLLUP, so both names reach the same event entry, and a map keyed by
  // these strings can hold only one value for the two.
  static constexpr const char* CHECK_IN_SEVEN_DAY = "newbie_rollup";
  static constexpr const char* GIFT_CODE = "gift_code";
  static constexpr const char* GIFT_TIME = "gift_time";
  static constexpr const char* REVOLVE_WEEKLY = "revolve_weekly";
  static constexpr const char* RECHARGE_CONTINUOUSLY = "recharge_continuously";
  static constexpr const char* GUILD_SHOP = "club_shop";
  static constexpr const char* RECHARGE_DAILY_VER2 = "payment_everyday_v2";
  static constexpr const char* RECHARGE_PACKAGE = "cashshop_event";
  static constexpr const char* RESET_CASHSHOP_BONUS = "reset_cashshop_bonus";
  static constexpr const char* PACKAGE_P = "p";
  static constexpr const char* FIRST_PAYMENT_GLOBAL = "first_payment_global";
  static constexpr const char* ACCUMULATE_GLORY = "win_pvp_pve";
  static constexpr const char* CHECK_IN_VER_2 = "check_in_ver2";
  static constexpr const char* MARKET_BLACK_PERNAMENT = "market_black_permanent";
  static constexpr const char* SPECIAL_OFFER = "special_offer";
  static constexpr const char* GIFT_COMEBACK = "gift_comeback";
  static constexpr const char* SHOP_HALLOWEEN = "halloween";
  static constexpr const char* SHOP_CHRISTMAS = "christmas";
  // The name and the string share no word, so a search of server data or logs has to use
  // roll_dice.
  static constexpr const char* SANTA_GIFT = "roll_dice";
  static constexpr const char* SUMMON_CHESS = "chess_master";
  static constexpr const char* FAME_WHEEL = "turn_fame";
  static constexpr const char* SPECIAL_OFFER_NEWBIE = "special_offer_v2";
  static constexpr const char* NEWBIE_MISSION = "newbie_mission";
  static constexpr const char* SLOT_MACHINE = "slot_machine";
  static constexpr const char* SHOP_ASGARD = "shop_asgard";
  static constexpr const char* SHOP_PARADISE = "shop_paradise";
  static constexpr const char* EVENT_YOLO = "yolo";
  static constexpr const char* ANCIENT_CHEST = "ancient_chest";
  static constexpr const char* SHOP_EASTER = "shop_easter";
  static constexpr const char* SHOP_ATLANTIS = "shop_atlantis";
  static constexpr const char* ARENA_GIFT_SUNDAY = "arena_gift_sunday";
  static constexpr const char* NEWBIE_SUPER_WHEEL = "newbie_super_wheel";
  static constexpr const char* ACCUMULATE_PVP = "accumulate_arena";
  static constexpr const char* ACCUMULATE_RECHARGE_GEM = "accumulate_payment";
  static constexpr const char* ACCUMULATE_WHEEL_COIN = "accumulate_turn_silver_gold";
  static constexpr const char* ACCUMULATE_SUMMON = "accumulate_summon";
  // Despite its name, this string belongs with the first_payment keys.
  static constexpr const char* SUPER_HEROES = "first_payment_v2";
  static constexpr const char* CUSTOMIZABLE_BUNDLE = "payment_super_sale";
  static constexpr const char* SHOP_OCEAN = "shop_ocean";
  static constexpr const char* SHOP_ANNIVERSARY = "shop_anniversary";
  // The anniversary calendar reads its end date and its is_notify mark from the event under this
  // key.
  static constexpr const char* CHECK_IN_ANNIVERSARY = "first_birthday_anniversary";
  static constexpr const char* NEW_PET_EVENT = "new_boss_event";
  // Separate from halloween: the anniversary calendar shows its shop button only while this event
  // runs.
  static constexpr const char* SHOP_HALLOWEEN_2 = "shop_halloween_v2";
  static constexpr const char* SECRET_SHOPPING = "secret_gift";
  static constexpr const char* SEQUENTIAL_OFFER = "sequential_offer";
  static constexpr const char* BACKGROUND_SHOP_EVENT = "background_shop_event";
  // The double m is part of the key itself, so respelling the string would stop it matching.
  static constexpr const char* BACKGROUND_ACCUMMULATE = "background_accummulate";
  static constexpr const char* NEW_SERVER_PROMOTION = "new_server_promotion";
  static constexpr const char* TREASURE_HUNTING = "treasure_hunting";
  static constexpr const char* EVENT_REWARD_VIP = "vip";
  static constexpr const char* EVENT_TOURNAMENT = "tournament";
  static constexpr const char* PRIZE_RUSH = "prizes_rush";
  static constexpr const char* LETHAL_HEROES = "instantly_pet";
};

}  // namespace vorn
