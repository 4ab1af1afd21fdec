/*
 * Holds one constant table that ties gift kinds to the player's counters and hands it out as a
 * span. The rows point at the static counters of UserInfo rather than holding amounts, so whoever
 * walks the table works on the live values. Each row also says how the bag's answer treats the
 * counter, which reading to refresh and whether an adder takes the count.
 */
#include "core/player/gift_counters.h"

#include "core/constants/gift_key.h"
#include "core/constants/server_key.h"
#include "core/player/user_info.h"

namespace vorn {
namespace {

using View = Enums::InfoUserView;

// The kind is not a unique key: THREE_KEYS has three rows, so a gift of 5 is meant to raise the
// silver, gold and diamond keys by 5 each, and a search that stops at the first match would raise
// silver alone. A counter may recur too, as SilverKey does under its own kind. Mark a row Carries
// only when the bag's answer really holds its key, or the counter drops to 0 when the answer
// comes. Only the arena and guild coins name an adder; the other rows leave it null, so test it
// before calling.
constexpr GiftCounter kGiftCounters[] = {
    {GiftKey::FRUIT_GUARDIAN, &UserInfo::FruitGuardian, Bag::Carries, View::FruitGuardian},
    {GiftKey::FLOWER_GUARDIAN, &UserInfo::FlowerGuardian, Bag::Carries, View::FlowerGuardian},
    {GiftKey::TICKET_GUARDIAN, &UserInfo::HuntGuardianTicket, Bag::Carries, View::TicketGuardian},
    {GiftKey::GEM_SOUL, &UserInfo::GemSoul, Bag::Carries, View::GemSoul},
    {GiftKey::SILVER_WHEEL, &UserInfo::SilverWheel, Bag::Carries, View::SilverWheel},
    {GiftKey::GOLD_WHEEL, &UserInfo::GoldWheel, Bag::Carries, View::GoldWheel},
    {GiftKey::ARENA_COIN, &UserInfo::ArenaCoin, Bag::Carries, View::ArenaCoin, UserInfo::AddArenaCoin},
    {GiftKey::GUILD_COIN, &UserInfo::GuildCoin, Bag::Carries, View::GuildCoin, UserInfo::AddGuildCoin},
    {GiftKey::FAME_COIN, &UserInfo::FameCoin, Bag::Carries, std::nullopt},
    {GiftKey::STAR_COIN, &UserInfo::StarCoin, Bag::Lacks, std::nullopt},
    {GiftKey::ARENA_TICKET, &UserInfo::ArenaTicket, Bag::Carries, std::nullopt},
    {ServerKey::TICKET_ARENA_PVP, &UserInfo::ArenaTicketPVP, Bag::Lacks, std::nullopt},
    {GiftKey::ELO_CLUB_WAR, &UserInfo::EloClubWar, Bag::Lacks, std::nullopt},
    {GiftKey::SILVER_KEY, &UserInfo::SilverKey, Bag::Lacks, std::nullopt},
    {GiftKey::GOLD_KEY, &UserInfo::GoldKey, Bag::Lacks, std::nullopt},
    {GiftKey::DIAMOND_KEY, &UserInfo::DiamondKey, Bag::Lacks, std::nullopt},
    {GiftKey::THREE_KEYS, &UserInfo::SilverKey, Bag::Lacks, std::nullopt},
    {GiftKey::THREE_KEYS, &UserInfo::GoldKey, Bag::Lacks, std::nullopt},
    {GiftKey::THREE_KEYS, &UserInfo::DiamondKey, Bag::Lacks, std::nullopt},
    {GiftKey::CANDY_HALLOWEEN, &UserInfo::CandyHalloween, Bag::Carries, View::CandyHalloween},
    {GiftKey::ELIXIR, &UserInfo::Elixir, Bag::Carries, View::Elixir},
    {GiftKey::SNOWFLAKE, &UserInfo::Snowflake, Bag::Carries, View::Snowflake},
    {GiftKey::ODIN_COIN, &UserInfo::OdinCoin, Bag::Carries, View::OdinCoin},
    {GiftKey::CLOVER_COIN, &UserInfo::CloverCoin, Bag::Carries, View::CloverCoin},
    {GiftKey::CARROT, &UserInfo::Carrot, Bag::Carries, View::Carrot},
    {GiftKey::ATLANTICS_COIN, &UserInfo::AtlantisCoin, Bag::Carries, View::AtlantisCoin},
    {GiftKey::OCEAN_COIN, &UserInfo::OceanCoin, Bag::Carries, View::OceanCoin},
    {GiftKey::CANDLE, &UserInfo::Candle, Bag::Carries, View::Candle},
    {GiftKey::JUICE, &UserInfo::Juice, Bag::Carries, View::Juice},
    {GiftKey::CREAM_CAKE, &UserInfo::CreamCake, Bag::Carries, View::CreamCake},
    {GiftKey::CANDY_HALLOWEEN_2, &UserInfo::CandyHalloween2, Bag::Carries, View::CandyHalloween2},
    {GiftKey::JUICE_HALLOWEEN_2, &UserInfo::JuiceHalloween2, Bag::Carries, View::JuiceHalloween2},
    {GiftKey::CAKE_HALLOWEEN_2, &UserInfo::CakeHalloween2, Bag::Carries, View::CakeHalloween2},
    {GiftKey::CANDLE_XMAS, &UserInfo::CandleXmas, Bag::Carries, View::CandleXmas},
    {GiftKey::CANDY_XMAS, &UserInfo::CandyXmas, Bag::Carries, View::CandyXmas},
    {GiftKey::BELL_XMAS, &UserInfo::BellXmas, Bag::Carries, View::BellXmas},
    {GiftKey::FACE_TIGER, &UserInfo::FaceTiger, Bag::Carries, View::FaceTiger},
    {GiftKey::HEAD_LION, &UserInfo::HeadLion, Bag::Carries, View::HeadLion},
    {GiftKey::GOD_OF_WEALTH, &UserInfo::GodOfWealth, Bag::Carries, View::GodOfWealth},
};

}  // namespace

// The span views a static array, so it stays valid for the whole run and nothing is copied.
std::span<const GiftCounter> GiftCounters() { return kGiftCounters; }

}  // namespace vorn
