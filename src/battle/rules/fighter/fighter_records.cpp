// What a fighter contributes to the replies and to the battle log.

#include <algorithm>
#include <bit>
#include <cstdint>

#include "battle/rules/board/server_game_board.h"
#include "battle/rules/fighter/server_user_data.h"
#include "battle/rules/rule_terms.h"
#include "battle/rules/server_game_logic_basic.h"
#include "core/config/pet_model.h"
#include "core/player/equip_bonus.h"
#include "core/player/user_guardian.h"
#include "core/player/user_pet.h"

namespace vorn {
namespace {

// Rounds down but stays a float, so the logged field keeps its number type: 12.7 becomes 12.0.
float whole(float value) { return FloorToInt(value); }

}  // namespace

/// Here "map" is the cost of the rage skill, which "ap" may pass. Only in the battle log is it the most rage.
RealtimeObject ServerUserData::GetInfoPoint(bool isInitGame) const {
  // Gathers all that the short reply shows, so that it can be compared with the last one. A
  // fighter beaten down to -30 is shown with 0 health.
  ShownPoints points{.name = UserName,
                     .hp = std::max<int64_t>(Hp, 0),
                     .maxHp = MaxHp,
                     .mp = Mp,
                     .maxMp = MaxMp,
                     .ap = Ap,
                     .rangeAp = RangeAp,
                     .pieces = PieceCount,
                     .maxPieces = MaxPointGuardian,
                     .guardianIndex = IndexGuardian,
                     .guardianEvolve = EvolveGuardian};
  // Equal points hand out the same object again. A field added to the short reply has to join
  // ShownPoints too, or a change in it alone would go unnoticed. The reply at the start of the
  // game is longer and is always built anew.
  if (!isInitGame && shownPointsEntry && points == shownPoints) return shownPointsEntry;

  const RealtimeObject info{{Wire::USER_NAME, points.name},
                            {Wire::HP, points.hp},
                            {Wire::MAX_HP, points.maxHp},
                            {Wire::MP, points.mp},
                            {Wire::MAX_MP, points.maxMp},
                            {Wire::AP, points.ap},
                            {Wire::MAX_AP, points.rangeAp},
                            {Wire::GUARDIAN_COUNT, points.pieces},
                            {Wire::GUARDIAN_MAX, points.maxPieces},
                            {Wire::GUARDIAN_INDEX, points.guardianIndex},
                            {Wire::GUARDIAN_EVOLVE, points.guardianEvolve}};
  // Only the short form is remembered. Storing the long one would send the fields added below with
  // every later reply that reuses it.
  if (!isInitGame) {
    // Moved only after `info` has been filled from it.
    shownPoints = std::move(points);
    shownPointsEntry = info;
    return info;
  }

  // The object is a handle: although `info` is const, these calls add fields to what it refers to.
  info.PutString(Wire::TEAM, Team).PutBool(Wire::IS_BOSS, IsBoss).PutBool(Wire::IS_BOT, IsBotPlayer);
  info.PutString(Wire::DISPLAY_NAME, DisplayName).PutInt(Wire::LEVEL, UserLevel).PutInt(Wire::AVATAR_ID, UserAvatarId);
  info.PutInt(Wire::GUARDIAN_ID, GuardianId());
  // The long reply needs a main pet, since the result is used without a test.
  const UserPet& pet = *MainUserPet();
  info.PutObject(Wire::INFO_PET, {{Wire::PET_ID, pet.Id},
                                  {Wire::LEVEL, pet.Level},
                                  {Wire::STAR, pet.Star},
                                  {Wire::ENHANCE, pet.Enhance},
                                  {Wire::EVOLVE, pet.Evolve},
                                  {Wire::SKIN, pet.Skin()},
                                  {Wire::EQUIP, pet.Equip.ToSFSObject()}});
  return info.PutArray(Wire::INFO_SUPPORT, GetInfoSupport());
}

RealtimeArray ServerUserData::GetInfoSupport() const {
  // A copy, so the fighter's own order of pets stays as it is.
  std::vector<FighterPet> mainFirst = dicUserPet;
  // The stable form keeps the other pets in their order: 4, 7, 9 with 9 as the main pet becomes 9,
  // 4, 7.
  std::stable_partition(mainFirst.begin(), mainFirst.end(), [&](const FighterPet& own) { return isMain(own.id); });

  const RealtimeArray pets = RealtimeArray::New();
  for (const FighterPet& own : mainFirst) {
    const UserPet& pet = *own.pet;
    const RealtimeObject info{{Wire::LEVEL, pet.Level}, {Wire::PET_ID, pet.Id}};
    // Written only when true, as is the main slot's flag below; for other pets the key is absent.
    if (isBoosted(pet.Id)) info.PutBool("boosted", true);
    info.PutInt(Wire::STAR, pet.Star.Value()).PutInt(Wire::SKIN, pet.Skin());
    info.PutInt(Wire::ENHANCE, pet.Enhance).PutInt(Wire::EVOLVE, pet.Evolve.Value());
    info.PutInt(Wire::LEVEL_BRANCH_SOUL, pet.LevelBranchSoul).PutBool("load", pet.Load);
    info.PutObject(Wire::EQUIP, pet.Equip.ToSFSObject());
    if (isMain(own.id)) info.PutBool(kMainSlot, true);
    pets.Add(info);
  }
  return pets;
}

// Describes a pet as it is at the moment of the call. The block of its configuration is left out
// when the pet has none; the rest is always written.
RealtimeObject ServerUserData::ToSFSObjectLog(const UserPet& pet) {
  const RealtimeObject log{{Wire::PET_ID, pet.Id},     {Wire::STAR, pet.Star},
                           {Wire::LEVEL, pet.Level},   {Wire::ENHANCE, pet.Enhance},
                           {Wire::EVOLVE, pet.Evolve}, {Wire::LEVEL_BRANCH_SOUL, pet.LevelBranchSoul}};
  if (pet.PetMod) log.PutObject(Wire::CONFIG_PET, pet.PetMod->ToSFSObjectLog());
  log.PutObject(Property::RUNE, pet.Rune.ToTexts().ToSFSObject());
  log.PutObject(Wire::SKILL, pet.LevelSkill.ToTexts().ToSFSObject());
  return log.PutObject(Wire::EQUIP, pet.Equip.ToSFSObject());
}

void ServerUserData::updateInitLog() {
  const int64_t hp = std::max<int64_t>(Hp, 0);
  // Keeps the same floored value that the log gets below, so the two agree.
  startingHp = hp;
  const RealtimeObject resists = RealtimeObject::New();
  // One whole number for each branch, with the branch's name as the key.
  for (const char* branch : GameConstants::ARRAY_ALL_BRANCH)
    resists.PutInt(branch, FloorToInt(GetResistOneTurn(branch)));

  // Replaces the whole log, so anything put in earlier is lost and every addition has to follow.
  // The stats are those of the moment of the call; the armour, for one, already includes the timed
  // effects active then.
  LogData = {{Wire::MAX_HP, MaxHp},
             {Wire::MAX_MP, MaxMp},
             {Wire::MAX_AP, MaxAp},
             {Wire::HP, hp},
             {Wire::MP, Mp},
             {Wire::AP, Ap},
             {Property::DAMAGE, FloorToLong(GetDamagePetOneTurn())},
             {Property::ARMOR, FloorToInt(GetArmorOneTurnWrapper())},
             {Property::ARMOR_PENETRATION, FloorToInt(GetArmorPenetrationOneTurn())},
             {Property::POINT_ARMOR_PENETRATION, FloorToInt(GetPointArmorPenetrationOneTurn())},
             {Property::CRITICAL, FloorToInt(GetCriticalOneTurn())},
             {Property::REDUCE_DAMAGE, GetReduceDamage()},
             {Property::RESIST_BRANCH, resists}};
  // Adds its objects to LogData, so it has to run after the assignment above.
  logBonusSources();

  const RealtimeObject items{{"boost_item", valueBoostPetMainFromItem}};
  // The boosts of single stats stand beside the main pet's boost in one flat object, each under
  // its stat's name.
  for (const auto& [stat, value] : DicBoostItem) items.PutFloat(stat, value);
  LogData.PutObject("value_boost_from_item", items).PutString("team_key", logTeamKey);
}

/// All 0 for a boss, whose stats come whole from its record.
void ServerUserData::logBonusSources() const {
  // Logs one stat's sources and also returns them, so that penetration and critical can be used
  // again further down. The member pointer selects the function that splits the stat into its
  // parts.
  const auto logParts = [&](const char* key, StatParts (ServerUserData::*partsOf)(int) const, bool withTeam) {
    // For a boss the function is not called at all. The zeros reach the "final_bonus" objects and
    // the four guardian and rune fields taken from penetration and critical below; the other
    // values are read for a boss as well.
    const StatParts parts = IsBoss ? StatParts{} : (this->*partsOf)(kMainPet);
    const RealtimeObject log = RealtimeObject::New();
    // Without withTeam the field is still written, as 0, so that all four objects have the same
    // shape.
    log.PutFloat("team", withTeam ? parts.team : 0).PutFloat("guardian", parts.guardian).PutFloat("rune", parts.rune);
    LogData.PutObject(key, log.PutFloat("support", parts.support).PutFloat("level", parts.level));
    return parts;
  };
  logParts("final_bonus_hp", &ServerUserData::hpParts, true);
  logParts("final_bonus_damage", &ServerUserData::damageParts, true);
  const StatParts penetration =
      logParts("final_bonus_armor_penetration", &ServerUserData::armorPenetrationParts, false);
  const StatParts critical = logParts("final_bonus_critical", &ServerUserData::criticalParts, false);

  // The main pet and its equipment bonus have to exist by now, for a boss too, because both are
  // used without a test.
  const UserPet& pet = *MainUserPet();
  const EquipBonus& equip = *pet.equipBonus;
  LogData.PutObject("value_team", {{Property::HP, valueBonusTeamHp},
                                   {Property::DAMAGE, valueBonusTeamDamage},
                                   {Property::ARMOR, valueBonusTeamArmor},
                                   {Property::CRITICAL, valueBonusTeamCritical},
                                   {Property::RESIST, valueBonusTeamResist}});
  // Penetration and critical come from the parts worked out above, rounded down; the other fields
  // ask the guardian directly through a member pointer.
  LogData.PutObject("value_guardian", {{Property::HP, guardianBonus(&UserGuardian::GetHpBonus)},
                                       {Property::DAMAGE, guardianBonus(&UserGuardian::GetDamageBonus)},
                                       {Property::ARMOR, guardianBonus(&UserGuardian::GetArmorBonus)},
                                       {Property::ARMOR_PENETRATION, whole(penetration.guardian)},
                                       {Property::CRITICAL, whole(critical.guardian)},
                                       {Property::RESIST, guardianBonus(&UserGuardian::GetResistBranchBonus)},
                                       {Property::REDUCE_DAMAGE, guardianBonus(&UserGuardian::GetReduceDamage)}});
  // Four of these are divided by 100, while penetration and critical are not, so the fields of
  // this object are not all on one scale.
  LogData.PutObject("value_rune", {{Property::HP, runeBonus(pet, Property::HP) / 100},
                                   {Property::DAMAGE, runeBonus(pet, Property::DAMAGE) / 100},
                                   {Property::ARMOR, runeBonus(pet, Property::ARMOR) / 100},
                                   {Property::ARMOR_PENETRATION, whole(penetration.rune)},
                                   {Property::CRITICAL, whole(critical.rune)},
                                   {Property::RESIST, runeBonus(pet, Property::RESIST_BRANCH) / 100}});
  // Of the six resistances only the last one is logged.
  LogData.PutObject("value_equip",
                    {{Property::HP, whole(static_cast<float>(equip.Hp))},
                     {Property::DAMAGE, whole(static_cast<float>(equip.Damage))},
                     {Property::ARMOR, whole(equip.Armor)},
                     {Property::ARMOR_PENETRATION, whole(equip.ArmorPenetration)},
                     {Property::POINT_ARMOR_PENETRATION, whole(equip.PointArmorPenetration)},
                     {Property::CRITICAL, whole(equip.Critical)},
                     {Property::RESIST, whole(equip.GetResistByBranch(GameConstants::ARRAY_ALL_BRANCH.back()))}});
  // Health and damage are logged as they are held; the other four are rounded down first.
  LogData.PutObject("value_pet_support", {{Property::HP, bonusHpSupport},
                                          {Property::DAMAGE, bonusDamageSupport},
                                          {Property::ARMOR, whole(bonusArmorSupport)},
                                          {Property::ARMOR_PENETRATION, whole(bonusArmorPenetrationSupport)},
                                          {Property::POINT_ARMOR_PENETRATION, whole(bonusPointArmorPenetrationSupport)},
                                          {Property::CRITICAL, whole(bonusCriticalSupport)}});
}

// Wraps what updateInitLog last built, so that has to run first for the stats to be there.
RealtimeObject ServerUserData::GetSFSObjectInit() const { return {{"log_ver_2", LogData}}; }

/// A guardian's hit leaves only its amount.
void ServerUserData::UpdateDamageLog(int64_t amount, int petId, std::string_view action, float moreDamage) {
  // Hits are grouped by their exact amount, in the order in which the amounts first came: 500,
  // 320, 500 makes two groups, the first with two hits.
  const auto known =
      std::find_if(DicLogGame.begin(), DicLogGame.end(), [&](const auto& logged) { return logged.amount == amount; });
  // The reference into DicLogGame is good only until another amount is appended, so it is used at
  // once and not kept.
  DamageAmount& logged = known == DicLogGame.end() ? DicLogGame.emplace_back(DamageAmount{amount, {}}) : *known;
  // Keeps a handle to the pet, not a copy of its numbers. The star and level in the log are
  // therefore those the pet has when the log is written.
  if (const auto pet = GetUserPet(petId)) logged.hits.push_back({moreDamage, std::string(action), petId, pet});
}

/// Every hit shows the piece counts of the turn in which the log is written, not those of its own turn. A pet lands the
/// same hit many times in a battle, and hits that read alike share one entry, which nothing writes to once it is made.
RealtimeObject ServerUserData::GetSFSObjectDamage() const {
  const PieceCounts& counts = Engine.serverGameBoard->ListPieceInTurn();
  struct Made {
    // Points into DicLogGame, which nothing changes while the log is being built.
    const DataMaxDamage* hit;
    RealtimeObject entry;
  };
  std::vector<Made> made;
  const auto entryFor = [&](const DataMaxDamage& hit) {
    const auto same = std::find_if(made.begin(), made.end(), [&](const Made& earlier) {
      // Compares the bits and not the values, so that hits share an entry only if the number
      // written is identical. 0.0 and -0.0 stay apart, and a NaN matches a NaN of the same bits,
      // which == would never do.
      return std::bit_cast<uint32_t>(earlier.hit->BonusMoreDamage) == std::bit_cast<uint32_t>(hit.BonusMoreDamage) &&
             earlier.hit->PetId == hit.PetId && earlier.hit->Pet == hit.Pet &&
             earlier.hit->TypeDamage == hit.TypeDamage;
    });
    if (same != made.end()) return same->entry;
    // The hit becomes the pattern for later ones, so each distinct hit is built once and found by
    // a search of the short list.
    made.push_back({&hit, RealtimeObject{{"bonus_more_damage", hit.BonusMoreDamage},
                                         {"type_damage", hit.TypeDamage},
                                         {Wire::LIST_PIECE_IN_TURN, std::vector<int>(counts.begin(), counts.end())},
                                         {Wire::PET_ID, hit.PetId},
                                         {Wire::STAR, hit.Pet->Star},
                                         {Wire::LEVEL, hit.Pet->Level},
                                         {Wire::ENHANCE, hit.Pet->Enhance},
                                         {Wire::EVOLVE, hit.Pet->Evolve}}});
    return made.back().entry;
  };

  const RealtimeObject log = RealtimeObject::New();
  for (const auto& [amount, hits] : DicLogGame) {
    const RealtimeArray entries = RealtimeArray::New();
    for (const DataMaxDamage& hit : hits) entries.Add(entryFor(hit));
    // UpdateDamageLog keeps one group for each amount, so no key is written twice. An amount that
    // only a guardian dealt has an empty array.
    log.PutArray(std::to_string(amount), entries);
  }
  return log;
}

}  // namespace vorn
