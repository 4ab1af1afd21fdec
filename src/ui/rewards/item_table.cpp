/*
 * Fills `GameStatic::ConfigItemData` with the rows that describe item kinds. Ordinary kinds come
 * from a constant table that gives each a trait, a picture name and a text key; season kinds
 * follow one pattern, so they are built in loops from their names alone. Both methods append and
 * clear nothing, so running one twice would list its kinds twice. The order of the rows matters,
 * because a kind that occurs more than once is described by its first row.
 */
#include <fmt/format.h>

#include "core/constants/gift_key.h"
#include "core/constants/name_item_resource.h"
#include "core/game_static.h"
#include "core/utilities/records.h"
#include "ui/rewards/gift_manager.h"

namespace vorn {
namespace {

constexpr int kNumberedSeasonItems = 100;

// A row has exactly one trait, so a kind cannot be both Sellable and ById in this table. The two
// become separate flags in initDataAllItem, and Plain sets neither.
enum Trait { Plain, Sellable, ById };

/// An empty picture or text key stands for the kind.
struct ItemRow {
  // The one value without a default, so a row may consist of the kind alone: {GiftKey::GOLD} is
  // Plain and uses its kind for picture and text.
  const char* kind;
  Trait trait = Plain;
  // A whole name, or for a ById kind a beginning that ItemView can complete with the item's id.
  // Values are given by position, so a row that needs only a text still has to pass "" here.
  const char* picture = "";
  // NameItemConfig appends the id to the text key, hence the underscore at the end of keys such as
  // "summon_ball_": with the id "2" it becomes "summon_ball_2".
  const char* text = "";
};

// Two kinds are listed twice; the first row wins.
constexpr ItemRow kItems[] = {
    {GiftKey::GOLD},
    {GiftKey::GEM, Plain, NameItemResource::GEM},
    {GiftKey::EXP, Plain, NameItemResource::EXPERIENT},
    {GiftKey::PET_EQUIP, ById},
    {GiftKey::PIECE, ById},
    {GiftKey::STONES, ById, "stone_", "stone_"},
    {GiftKey::ARENA_TICKET, Plain, NameItemResource::ARENA_TICKET},
    {GiftKey::PIECE_GENERAL, ById, NameItemResource::PIECE_, "piece_general_"},
    {GiftKey::SUMMON_BALL, ById, NameItemResource::SUMMON_BALL, "summon_ball_"},
    {GiftKey::ELO, Plain, NameItemResource::ELO},
    {GiftKey::ELO_PVP, Plain, NameItemResource::ELO_PVP},
    {GiftKey::LINE_UP, ById, NameItemResource::LINE_UP},
    {GiftKey::FRUIT_GUARDIAN},
    {GiftKey::FLOWER_GUARDIAN},
    {GiftKey::TICKET_GUARDIAN},
    {GiftKey::PIECE_GUARDIAN, ById},
    {GiftKey::GEM_SOUL},
    {GiftKey::ARENA_COIN},
    {GiftKey::GUILD_COIN, Plain, NameItemResource::GUILD_COIN, "guild_coin"},
    {GiftKey::PIECE_RANDOM, ById, NameItemResource::PIECE_RANDOM_, "piece_random_"},
    {GiftKey::CAMPAIGN_STONE_6H},
    {GiftKey::CAMPAIGN_STONE_24H},
    {GiftKey::CAMPAIGN_GOLD_6H},
    {GiftKey::CAMPAIGN_GOLD_24H},
    {GiftKey::CAMPAIGN_STONE_EVO_6H},
    {GiftKey::CAMPAIGN_STONE_EVO_24H},
    {GiftKey::CAMPAIGN_EXPLORE_6H},
    {GiftKey::CAMPAIGN_EXPLORE_24H},
    {GiftKey::FULL_STONES},
    {GiftKey::SILVER_WHEEL, Sellable, NameItemResource::SILVER_WHEEL, "silver_wheel"},
    {GiftKey::GOLD_WHEEL, Sellable, NameItemResource::GOLD_WHEEL, "gold_wheel"},
    {GiftKey::PIECE_SUPER, ById},
    {GiftKey::FAME_COIN},
    {GiftKey::EQUIP_BOX_2},
    {GiftKey::EQUIP_BOX_3},
    {GiftKey::EQUIP_BOX_4},
    {GiftKey::EQUIP_BOX_5},
    {GiftKey::PUMPKIN_CHEST, Plain, NameItemResource::PUMPKIN_CHEST, "pumpkin_chest"},
    {GiftKey::POISON_POT, Plain, NameItemResource::POISON_POT, "poison_pot"},
    {GiftKey::CANDY_HALLOWEEN, Sellable},
    {GiftKey::ELIXIR},
    {GiftKey::PIECE_SUPER_RANDOM, ById},
    {GiftKey::ELO_CLUB_WAR},
    {GiftKey::PAWN_BLACK},
    {GiftKey::PAWN_WHITE},
    {GiftKey::ROOK_BLACK},
    {GiftKey::ROOK_WHITE},
    {GiftKey::KNIGHT_BLACK},
    {GiftKey::KNIGHT_WHITE},
    {GiftKey::BISHOP_BLACK},
    {GiftKey::BISHOP_WHITE},
    {GiftKey::QUEEN_BLACK},
    {GiftKey::QUEEN_WHITE},
    {GiftKey::KING_BLACK},
    {GiftKey::KING_WHITE},
    {GiftKey::CHESS_BOX, Sellable},
    {GiftKey::CHRISTMAS_CANDY},
    {GiftKey::CHRISTMAS_SOCK},
    {GiftKey::GOLD_EGG},
    {GiftKey::SILVER_EGG},
    {GiftKey::SNOWFLAKE, Sellable},
    {GiftKey::ODIN_COIN, Sellable},
    {GiftKey::PIECE_GROUP, ById, NameItemResource::PIECE_GROUP, "piece_group_1"},
    {GiftKey::ICON_WIN_ARENA_SKILL},
    {GiftKey::PIECE_CHOOSE_SSSR, ById, NameItemResource::PIECE_CHOOSE_SSSR},
    {GiftKey::PIECE_CHOOSE_SSR, ById, NameItemResource::PIECE_CHOOSE_SSR},
    {GiftKey::BRANCH_SOUL, ById, NameItemResource::BRANCH_SOUL, "branch_soul_"},
    {GiftKey::HEART},
    {GiftKey::FAIRY_PEACH},
    {GiftKey::WINE_GROURD},
    {GiftKey::HEAVEN_BOOK},
    {GiftKey::CLOVER_COIN, Sellable},
    {GiftKey::RED_ENVELOP},
    {GiftKey::SILVER_KEY, Sellable},
    {GiftKey::GOLD_KEY, Sellable},
    {GiftKey::DIAMOND_KEY, Sellable},
    {GiftKey::THREE_KEYS},
    {GiftKey::CARROT, Sellable},
    {GiftKey::EGG_GUARDIAN_1},
    {GiftKey::EGG_GUARDIAN_2},
    {GiftKey::EGG_GUARDIAN_3},
    {GiftKey::EGG_GUARDIAN_4},
    {GiftKey::EGG_GUARDIAN_5},
    {GiftKey::EGG_GUARDIAN_6},
    {GiftKey::ATLANTICS_COIN, Sellable},
    {GiftKey::PIECE_CHOOSE_SSSR_RANDOM},
    {GiftKey::PIECE_CHOOSE_SSR_RANDOM},
    {GiftKey::ANCIENT_CHEST_BLACK_KEY, Sellable},
    {GiftKey::ANCIENT_CHEST_PURPLE_KEY, Sellable},
    {GiftKey::ANCIENT_CHEST_RED_KEY, Sellable},
    {GiftKey::ANCIENT_CHEST_THREE_KEY},
    {GiftKey::ACCUMULATE_ARENA_POINT},
    {GiftKey::EXP_GUARDIAN_CHEST},
    {GiftKey::BRANCH_SOUL, ById, NameItemResource::BRANCH_SOUL, "branch_soul_"},
    {GiftKey::HELL_GATE_ITEM_1},
    {GiftKey::HELL_GATE_ITEM_2},
    {GiftKey::HELL_GATE_ITEM_3},
    {GiftKey::HELL_GATE_ITEM_4},
    {GiftKey::OCEAN_COIN, Sellable},
    {GiftKey::ANCIENT_CHEST_SILVER_CARD},
    {GiftKey::ANCIENT_CHEST_GOLD_CARD},
    {GiftKey::ANCIENT_CHEST_DIAMOND_CARD},
    {GiftKey::ANCIENT_CHEST_THREE_CARD},
    {GiftKey::CANDLE, Sellable},
    {GiftKey::JUICE, Sellable},
    {GiftKey::CREAM_CAKE, Sellable},
    {GiftKey::BATTLE_TICKET},
    {GiftKey::CANDY_HALLOWEEN_2, Sellable},
    {GiftKey::CAKE_HALLOWEEN_2, Sellable},
    {GiftKey::JUICE_HALLOWEEN_2, Sellable},
    {GiftKey::CANDY_XMAS, Sellable},
    {GiftKey::CANDLE_XMAS, Sellable},
    {GiftKey::BELL_XMAS, Sellable},
    {GiftKey::FACE_TIGER, Sellable},
    {GiftKey::HEAD_LION, Sellable},
    {GiftKey::GOD_OF_WEALTH, Sellable},
    {GiftKey::LINE_UP, ById, NameItemResource::LINE_UP, "line_up_bonus_"},
    {GiftKey::PIECE_3SR, ById},
    {GiftKey::LEGEND_STONE, Plain, NameItemResource::STONE_LEGEND, "stone_legend"},
    {GiftKey::POWER, Plain, NameItemResource::POWER_ICON},
    {GiftKey::STAR_COIN},
    {GiftKey::PET, ById},
};

// The kind serves as picture and text too, as both are passed empty. Season rows all take the flag
// that Sellable sets, and none takes the one for ById.
void addSeasonItem(const std::string& kind) {
  GameStatic::ConfigItemData.push_back(GameUtilities::CreateItemData(kind, true, true, false, "", ""));
}

}  // namespace

void GiftManager::initDataAllItem() {
  // Goes through the table from top to bottom and keeps the repeated rows. The two LINE_UP rows
  // have different texts, so swapping them would change the name of that kind.
  for (const ItemRow& row : kItems) {
    GameStatic::ConfigItemData.push_back(GameUtilities::CreateItemData(row.kind, false, row.trait == Sellable,
                                                                       row.trait == ById, row.picture, row.text));
  }
}

void GiftManager::initDataSeasonItem() {
  // These names do not fit the numbered pattern, so another one like them needs its own entry
  // here.
  for (const char* kind : {"candy_xmas_2", "candle_xmas_2", "bell_xmas_2", "mew_coin", "mystical_coin"}) {
    addSeasonItem(kind);
  }
  // Both ends count: season_item_1 to season_item_100, which makes 105 season rows with the five
  // above. A higher number gets no row here, and ItemView draws no picture for a kind without a
  // row.
  for (int number = 1; number <= kNumberedSeasonItems; ++number) addSeasonItem(fmt::format("season_item_{}", number));
}

}  // namespace vorn
