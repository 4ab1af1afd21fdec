/*
 * Fills the signed-in player's static record from answer data and changes it as rewards come in.
 * ParseInfo rebuilds the profile, the record lists and the materials, and ParseUserDataCoin
 * overwrites the bag's counters. Counts are stored through SetHolding or AddToHolding, which can
 * refuse one; the earning methods report to analytics only after the holding has taken the amount.
 * The table that GiftCounters returns decides which counters belong to the bag, so FindBagCounter
 * and ParseUserDataCoin agree on them.
 */
#include "core/player/user_info.h"

#include <algorithm>
#include <functional>
#include <numeric>
#include <optional>

#include "core/constants/gift_key.h"
#include "core/constants/pet_branch.h"
#include "core/constants/server_key.h"
#include "core/game_static.h"
#include "core/holdings.h"
#include "core/hooks.h"
#include "core/player/gift_counters.h"
#include "core/player/user_guardian.h"
#include "core/player/user_pet.h"
#include "core/player/user_stocks.h"
#include "core/utilities/parsing.h"
#include "core/utilities/records.h"
#include "core/vorn_logger.h"
#include "core/whole_numbers.h"

namespace vorn {
namespace {

// Builds a new vector in the order of the list, so assigning the result replaces the whole
// collection instead of merging into it. Record needs a constructor that takes a JsonMap.
template <typename Record>
std::vector<Shared<Record>> ParseRecords(const JsonMap& data, std::string_view key) {
  std::vector<Shared<Record>> records;
  for (const JsonMap& record : data.GetList(key).Maps()) records.push_back(MakeShared<Record>(record));
  return records;
}

void ParseProfile(const JsonMap& info) {
  UserInfo::FacebookId = info.GetString("facebook_id");
  UserInfo::GoogleId = info.GetString("google_id");
  UserInfo::AppleId = info.GetString("apple_id");
  UserInfo::Rating = info.GetInt(ServerKey::RATING);
  SetHolding(UserInfo::GemSoul, ReadCount(info, ServerKey::GEM_SOUL), ServerKey::GEM_SOUL);
  SetHolding(UserInfo::Elixir, ReadCount(info, ServerKey::ELIXIR), ServerKey::ELIXIR);
  SetHolding(UserInfo::Gold, ReadCount(info, ServerKey::GOLD), ServerKey::GOLD);
  SetHolding(UserInfo::Gem, ReadCount(info, ServerKey::GEM), ServerKey::GEM);
  UserInfo::PowerPrice = info.GetInt(ServerKey::POWER_PRICE).Value();
  SetHolding(UserInfo::Exp, ReadCount(info, ServerKey::EXP), ServerKey::EXP);
  UserInfo::UserId = info.GetString(ServerKey::USER_ID);
  // Reads the Exp counter rather than the map, so it must follow the SetHolding that stores Exp.
  UserInfo::Level = GameUtilities::GetLevelByExp(UserInfo::Exp.Value());
  UserInfo::ServerId = info.GetInt(ServerKey::SERVER_ID).Value();
  UserInfo::DisplayName = info.GetString(ServerKey::FULL_NAME);
  UserInfo::FeeRename = info.GetInt(ServerKey::RENAME_FEE);
  // Goes through the setter, not the field, so that the hook hears of the club on each load.
  UserInfo::SetClubId(info.GetString(ServerKey::CLUB_ID));
  UserInfo::ClubName = info.GetString(ServerKey::CLUB_NAME);
  UserInfo::AvatarId = info.GetInt(ServerKey::AVATAR_ID).Value();
  SetHolding(UserInfo::BattleTicket, ReadCount(info, GiftKey::BATTLE_TICKET), GiftKey::BATTLE_TICKET);
}

void ReportEarned(const std::string& event, int64_t quantity, const std::string& position) {
  Hooks::LogEvent(event, {{"volume", quantity}, {"position", position}});
}

}  // namespace

// A CappedCounter keeps a reference to its limit and reads it on each assignment, so the limit
// must live as long as the counter. Assigning 2,500,000,000 here stores 2,000,000,000.
constinit CappedCounter<int64_t> UserInfo::Gold(GOLD_LIMMIT);
constinit CappedCounter<int> UserInfo::BattleTicket(GameStatic::BATTLE_TICKET_MAX);

// User "77" on server 3 gives "77_3". Both parts come from ParseProfile, so the name is complete
// only after it has run.
std::string UserInfo::SmartFoxName() { return fmt::format("{}_{}", UserId, ServerId); }

void UserInfo::SetClubId(std::string id) {
  clubId = std::move(id);
  // Passes the member, because id has been moved from by now.
  Hooks::UpdateClubId(clubId);
}

bool UserInfo::TruePetId() { return static_cast<bool>(GameUtilities::GetUserPetById(PetId)); }

HeldInt* UserInfo::FindBagCounter(std::string_view key) {
  for (const GiftCounter& row : GiftCounters()) {
    // Rows that the bag does not carry are skipped even when their key matches, so a caller gets
    // null for them. The pointer leads to the live counter: a write through it changes the
    // holding.
    if (row.bag == Bag::Carries && key == row.kind) return row.counter;
  }
  return nullptr;
}

void UserInfo::ParseInfo(const JsonMap& data) {
  ParseProfile(data.GetDictionary(ServerKey::INFO));
  UserGuardians = ParseRecords<UserGuardian>(data, ServerKey::GUARDIANS);
  ParseStones(data.GetDictionary(ServerKey::STONES));
  UserEquips = ParseRecords<UserEquip>(data, ServerKey::EQUIPS);
  UserPieceGenerals = ParseRecords<UserPieceGeneral>(data, ServerKey::PIECE_GENERAL);

  Piece3Sr = data.GetDictionary(GiftKey::PIECE_3SR);
  PieceSuper = data.GetDictionary(ServerKey::PIECE_SUPER);
  PieceChooseSSR = data.GetDictionary(ServerKey::PIECE_CHOOSE_SSR);
  PieceChooseSSSR = data.GetDictionary(ServerKey::PIECE_CHOOSE_SSSR);
  BranchSoul = data.GetDictionary(ServerKey::BRANCH_SOUL);

  const JsonMap materials = data.GetDictionary(ServerKey::MATERIALS);
  SetHolding(FlowerGuardian, ReadCount(materials, ServerKey::FLOWER_GUARDIAN), ServerKey::FLOWER_GUARDIAN);
  SetHolding(FruitGuardian, ReadCount(materials, ServerKey::FRUIT_GUARDIAN), ServerKey::FRUIT_GUARDIAN);
}

// Loops over the fixed kinds, not over the map, so the list has the same eight entries in the same
// order whatever the map holds, and other keys in it are ignored. Clearing first keeps a repeated
// call from doubling the list.
void UserInfo::ParseStones(const JsonMap& stones) {
  UserStones.clear();
  for (const char* kind : {StoneBranch::Fire, StoneBranch::Water, StoneBranch::Earth, StoneBranch::Thunder,
                           StoneBranch::Light, StoneBranch::Dark, StoneBranch::Evolve, StoneBranch::Legend}) {
    UserStones.push_back(MakeShared<UserStone>(kind, stones.GetInt(kind).Value()));
  }
}

// Works in two passes: the first only checks that each count fits, the second writes. If the third
// of five counts is too wide, the first two have not been touched yet.
void UserInfo::ParseUserDataCoin(const JsonMap& dataUserCoin) {
  if (dataUserCoin.IsNullOrEmpty()) return;
  // The bag's counts are taken whole or refused once: a count beyond its counter's width sets none of them.
  for (const GiftCounter& row : GiftCounters()) {
    if (row.bag != Bag::Carries) continue;
    const HoldingCount count = ReadCount(dataUserCoin, row.kind);
    if (!HoldsWhole(*row.counter, count)) {
      // This count is already known not to fit. It is still handed to SetHolding, so that the
      // refusal takes the usual path, once, for the first such row.
      SetHolding(*row.counter, count, row.kind);
      return;
    }
  }
  const HoldingCount tickets = ReadCount(dataUserCoin, GiftKey::BATTLE_TICKET);
  // The battle ticket has a counter type of its own and is handled outside the table. It is set
  // between the passes, so its refusal also leaves the table's counters as they were.
  if (!SetHolding(BattleTicket, tickets, GiftKey::BATTLE_TICKET)) return;
  for (const GiftCounter& row : GiftCounters()) {
    if (row.bag == Bag::Carries) SetHolding(*row.counter, ReadCount(dataUserCoin, row.kind), row.kind);
  }
}

void UserInfo::AddGold(HoldingCount quantity, const std::string& position) {
  // A refused amount must not reach analytics, hence the return before the report. The reported
  // volume is the quantity passed in, not the difference seen in the counter.
  if (!AddToHolding(Gold, quantity, "gold")) return;
  ReportEarned("gold_earn", quantity.Shown(), position);
}

void UserInfo::AddGem(HoldingCount quantity, const std::string& position) {
  if (!AddToHolding(Gem, quantity, "gem")) return;
  ReportEarned("gem_earn", quantity.Shown(), position);
}

void UserInfo::AddGuildCoin(HoldingCount quantity, const std::string& position) {
  if (!AddToHolding(GuildCoin, quantity, "guild coin")) return;
  // The event name says club although the holding is labelled guild coin.
  ReportEarned("club_coin_earn", quantity.Shown(), position);
}

void UserInfo::AddArenaCoin(HoldingCount quantity, const std::string& position) {
  if (!AddToHolding(ArenaCoin, quantity, "arena coin")) return;
  ReportEarned("arena_coin_earn", quantity.Shown(), position);
}

void UserInfo::ReportSpent(std::string_view currency, int64_t quantity, const std::string& command) {
  // The hook takes an int while the quantity has 64 bits: 5,000,000,000 gems reach the hook as
  // 2,147,483,647, and the event below still carries the full number.
  if (currency == GiftKey::GEM) Hooks::AddPrizeRushPoint(GiftKey::GEM, SaturatedCast<int>(quantity), 0);
  Hooks::LogEvent(fmt::format("{}_spend", currency), {{"volume", quantity}, {"position", command}});
}

// Works on a copy of the powers, so sorting leaves UserPets in its own order. With powers 30, 10
// and 20 and num 2, order 1 gives 50, order -1 gives 30 and order 0 gives 40.
int UserInfo::GetTotalPow(int order, int num) {
  std::vector<int> powers;
  for (const Shared<UserPet>& pet : UserPets) powers.push_back(pet->GetPower());
  if (order == -1) std::sort(powers.begin(), powers.end());
  if (order == 1) std::sort(powers.begin(), powers.end(), std::greater<>());

  // A negative num takes no pets and one beyond the list takes them all, which keeps the end
  // iterator below inside the vector.
  const auto taken = std::clamp<std::ptrdiff_t>(num, 0, std::ssize(powers));
  // The int64_t start value makes the whole sum 64 bits wide; it is narrowed to an int only at the
  // end.
  return ToWhole<int>(static_cast<double>(std::accumulate(powers.begin(), powers.begin() + taken, int64_t{0})));
}

}  // namespace vorn
