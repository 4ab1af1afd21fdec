/*
 * Gathers the picture names of items and currencies as compile-time strings, with two lookups that
 * pick a stone's name from its kind. Some constants are whole names and others are stems to be
 * finished with a number, so check a constant's ending before using it as it stands. The lookups
 * return a string of their own, while the constants point to literals that live as long as the
 * program.
 */
#pragma once

#include <string>
#include <string_view>

#include "core/enums.h"

namespace vorn {

/// Picture names of items and currencies. A name that ends in "_" or "000" is completed by a number.
struct NameItemResource {
  static constexpr const char* EXPERIENT = "experient";
  static constexpr const char* GOLD = "gold";
  static constexpr const char* GEM = "gem_icon";
  static constexpr const char* ARENA_TICKET = "arena_ticket";
  // The numbers follow neither the order here nor that of the lookup table: fire stands first in
  // both but has 4, while 1 belongs to thunder. Computing the number from an element's position
  // would mix the stones up, so take the name from one of the lookups.
  static constexpr const char* STONE_FIRE = "stone_0004";
  static constexpr const char* STONE_EARTH = "stone_0005";
  static constexpr const char* STONE_THUNDER = "stone_0001";
  static constexpr const char* STONE_WATER = "stone_0002";
  static constexpr const char* STONE_DARK = "stone_0006";
  static constexpr const char* STONE_LIGHT = "stone_0003";
  // Evolve and legend carry words instead of numbers. Legend comes only from GetNameStoneByType,
  // because the enum table has no row for it.
  static constexpr const char* STONE_EVOLVE = "stone_evolve";
  static constexpr const char* STONE_LEGEND = "legend_stone";
  // The stem already holds three zeros, so it suits a one-digit number: 3 gives "piece_0003", the
  // same name as PIECE_3, while 12 would give five digits, "piece_00012".
  static constexpr const char* PIECE_ = "piece_000";
  static constexpr const char* PIECE_1 = "piece_0001";
  static constexpr const char* PIECE_2 = "piece_0002";
  static constexpr const char* PIECE_3 = "piece_0003";
  static constexpr const char* PIECE_4 = "piece_0004";
  static constexpr const char* PIECE_5 = "piece_0005";
  // A stem without zeros, so the number follows the underscore directly: 2 gives "summon_ball_2".
  static constexpr const char* SUMMON_BALL = "summon_ball_";
  static constexpr const char* ELO = "elo_icon";
  static constexpr const char* ELO_PVP = "elo_pvp_icon";
  // Also a stem: 1 gives "line_up_buff_1".
  static constexpr const char* LINE_UP = "line_up_buff_";
  static constexpr const char* FLOWER_GUARDIAN = "flower_guardian";
  static constexpr const char* FRUIT_GUARDIAN = "fruit_guardian";
  static constexpr const char* TICKET_GUARDIAN = "ticket_guardian";
  static constexpr const char* PIECE_GUARDIAN = "piece_guardian";
  static constexpr const char* GEM_SOUL = "gem_soul";
  static constexpr const char* ARENA_COIN = "arena_coin";
  static constexpr const char* GUILD_COIN = "guild_coin";
  static constexpr const char* FULL_STONES = "full_stones";
  // Finished names in pairs that differ only in the 6h or 24h ending. The values lack the
  // CAMPAIGN_ of the identifiers, so search for a picture by its value.
  static constexpr const char* CAMPAIGN_GOLD_6H = "gold_6h";
  static constexpr const char* CAMPAIGN_GOLD_24H = "gold_24h";
  static constexpr const char* CAMPAIGN_EXPLORE_6H = "explore_6h";
  static constexpr const char* CAMPAIGN_EXPLORE_24H = "explore_24h";
  static constexpr const char* CAMPAIGN_STONE_6H = "stone_6h";
  static constexpr const char* CAMPAIGN_STONE_24H = "stone_24h";
  static constexpr const char* CAMPAIGN_STONE_EVO_6H = "stone_evo_6h";
  static constexpr const char* CAMPAIGN_STONE_EVO_24H = "stone_evo_24h";
  // Unlike in PIECE_, no underscore stands before the zeros: 4 gives "piece_random0004", and
  // "piece_random_0004" would be a different name.
  static constexpr const char* PIECE_RANDOM_ = "piece_random000";
  static constexpr const char* SILVER_WHEEL = "silver_wheel";
  static constexpr const char* GOLD_WHEEL = "gold_wheel";
  static constexpr const char* PIECE_SUPER = "piece_super";
  // The boxes run from 2 to 5, with no constant for 1, so code that picks one by number has to
  // keep to that range.
  static constexpr const char* EQUIP_BOX_2 = "equip_box_2";
  static constexpr const char* EQUIP_BOX_3 = "equip_box_3";
  static constexpr const char* EQUIP_BOX_4 = "equip_box_4";
  static constexpr const char* EQUIP_BOX_5 = "equip_box_5";
  static constexpr const char* FAME_COIN = "fame_coin";
  static constexpr const char* POISON_POT = "poison_pot";
  static constexpr const char* PUMPKIN_CHEST = "pumpkin_chest";
  static constexpr const char* CANDY_HALLOWEEN = "candy_halloween";
  static constexpr const char* ELIXIR = "elixir";
  // A finished name although it resembles PIECE_RANDOM_: no number is appended.
  static constexpr const char* PIECE_SUPER_RANDOM = "piece_super_random";
  static constexpr const char* ELO_CLUB_WAR = "elo_club_war";
  static constexpr const char* CHESS_BOX = "chess_box";
  static constexpr const char* CHRISTMAS_SOCK = "christmas_sock";
  static constexpr const char* CHRISTMAS_CANDY = "christmas_candy";
  static constexpr const char* SILVER_EGG = "silver_egg";
  static constexpr const char* GOLD_EGG = "gold_egg";
  // Each of the six chess pieces has a black and a white picture, with the piece first and the
  // colour last.
  static constexpr const char* PAWN_BLACK = "pawn_black";
  static constexpr const char* PAWN_WHITE = "pawn_white";
  static constexpr const char* ROOK_BLACK = "rook_black";
  static constexpr const char* ROOK_WHITE = "rook_white";
  static constexpr const char* KNIGHT_BLACK = "knight_black";
  static constexpr const char* KNIGHT_WHITE = "knight_white";
  static constexpr const char* BISHOP_BLACK = "bishop_black";
  static constexpr const char* BISHOP_WHITE = "bishop_white";
  static constexpr const char* QUEEN_BLACK = "queen_black";
  static constexpr const char* QUEEN_WHITE = "queen_white";
  static constexpr const char* KING_BLACK = "king_black";
  static constexpr const char* KING_WHITE = "king_white";
  static constexpr const char* SNOWFLAKE = "snowflake";
  static constexpr const char* HEART = "heart";
  static constexpr const char* ODIN_COIN = "odin_coin";
  static constexpr const char* ICON_WIN_ARENA_SKILL = "icon_win_arena_skill";
  // A stem, unlike the finished names around it: 3 gives "piece_group_3".
  static constexpr const char* PIECE_GROUP = "piece_group_";
  static constexpr const char* FAIRY_PEACH = "fairy_peach";
  // The value is what names the picture, and it is spelled differently from the identifier.
  static constexpr const char* WINE_GROURD = "wine_gourd";
  static constexpr const char* HEAVEN_BOOK = "heaven_book";
  static constexpr const char* CLOVER_COIN = "clover_coin";
  static constexpr const char* RED_ENVELOP = "red_envelop";
  static constexpr const char* SILVER_KEY = "silver_key";
  static constexpr const char* GOLD_KEY = "gold_key";
  static constexpr const char* DIAMOND_KEY = "diamond_key";
  static constexpr const char* THREE_KEYS = "three_keys";
  static constexpr const char* CARROT = "carrot";
  static constexpr const char* EGG_GUARDIAN_1 = "egg_guardian_1";
  static constexpr const char* EGG_GUARDIAN_2 = "egg_guardian_2";
  static constexpr const char* EGG_GUARDIAN_3 = "egg_guardian_3";
  static constexpr const char* EGG_GUARDIAN_4 = "egg_guardian_4";
  static constexpr const char* EGG_GUARDIAN_5 = "egg_guardian_5";
  static constexpr const char* EGG_GUARDIAN_6 = "egg_guardian_6";
  static constexpr const char* ATLANTIS_COIN = "atlantis_coin";
  // These two stems differ by a single "s", which is easy to miss. The RANDOM constants further
  // down are the same stems already finished with "random", so they take no number.
  static constexpr const char* PIECE_CHOOSE_SSSR = "piece_choose_sssr_";
  static constexpr const char* PIECE_CHOOSE_SSR = "piece_choose_ssr_";
  static constexpr const char* ANCIENT_CHEST_BLACK_KEY = "ancient_chest_black_key";
  static constexpr const char* ANCIENT_CHEST_PURPLE_KEY = "ancient_chest_purple_key";
  static constexpr const char* ANCIENT_CHEST_RED_KEY = "ancient_chest_red_key";
  static constexpr const char* ANCIENT_CHEST_THREE_KEY = "ancient_chest_three_key";
  static constexpr const char* ACCUMULATE_ARENA_POINT = "accumulate_arena_point";
  static constexpr const char* PIECE_CHOOSE_SSSR_RANDOM = "piece_choose_sssr_random";
  static constexpr const char* PIECE_CHOOSE_SSR_RANDOM = "piece_choose_ssr_random";
  static constexpr const char* EXP_GUARDIAN_CHEST = "exp_guardian_chest";
  // A stem between finished names: 1 gives "branch_soul_1", whereas the HELL_GATE_ITEM names below
  // already contain their number.
  static constexpr const char* BRANCH_SOUL = "branch_soul_";
  static constexpr const char* HELL_GATE_ITEM_1 = "hell_gate_item_1";
  static constexpr const char* HELL_GATE_ITEM_2 = "hell_gate_item_2";
  static constexpr const char* HELL_GATE_ITEM_3 = "hell_gate_item_3";
  static constexpr const char* HELL_GATE_ITEM_4 = "hell_gate_item_4";
  static constexpr const char* OCEAN_COIN = "ocean_coin";
  static constexpr const char* ANCIENT_CHEST_SILVER_CARD = "ancient_chest_silver_card";
  static constexpr const char* ANCIENT_CHEST_GOLD_CARD = "ancient_chest_gold_card";
  static constexpr const char* ANCIENT_CHEST_DIAMOND_CARD = "ancient_chest_diamond_card";
  static constexpr const char* ANCIENT_CHEST_THREE_CARD = "ancient_chest_three_card";
  static constexpr const char* CANDLE = "candle";
  static constexpr const char* JUICE = "juice";
  static constexpr const char* CREAM_CAKE = "cream_cake";
  static constexpr const char* BATTLE_TICKET = "battle_ticket";
  // The 2 is part of the name: CANDY_HALLOWEEN, without it, is a separate picture, so neither can
  // stand in for the other.
  static constexpr const char* CANDY_HALLOWEEN_2 = "candy_halloween_2";
  static constexpr const char* CAKE_HALLOWEEN_2 = "cake_halloween_2";
  static constexpr const char* JUICE_HALLOWEEN_2 = "juice_halloween_2";
  static constexpr const char* CANDY_XMAS = "candy_xmas";
  static constexpr const char* CANDLE_XMAS = "candle_xmas";
  static constexpr const char* BELL_XMAS = "bell_xmas";
  static constexpr const char* FACE_TIGER = "face_tiger";
  static constexpr const char* HEAD_LION = "head_lion";
  static constexpr const char* GOD_OF_WEALTH = "god_of_wealth";
  static constexpr const char* PIECE_3SR = "piece_3sr";
  static constexpr const char* POWER_ICON = "power_icon";

  /// "" for anything but an element letter, "evo" and "legend".
  static std::string GetNameStoneByType(std::string_view type);
  /// "" for anything but an element's stone and the evolve stone.
  static std::string GetNameStoneByEnumType(Enums::ItemType type);
};

}  // namespace vorn
