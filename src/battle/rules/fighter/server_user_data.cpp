/*
 * Builds a fighter from a player, a boss, a campaign stage, a hunted guardian or an arena rival,
 * and then answers what its pets, skills and guardian can do. The constructors settle what kind of
 * fighter it is, and InitData then reads the line-up in a fixed order, as each step uses what
 * earlier ones stored. Pets gather in dicUserPet and their skills in ListPetSkill, while computer
 * opponents keep ready-made numbers in dicDataGameAI, which the stat getters read when IsBoss is
 * set. StartFrom can then replace the full starting values, and the cooldown and guardian methods
 * serve the turns that follow.
 */
#include "battle/rules/fighter/server_user_data.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>

#include "battle/rules/rule_terms.h"
#include "battle/rules/server_game_logic_basic.h"
#include "battle/rules/skills/skill_pieces.h"
#include "core/clamped.h"
#include "core/config/campaign_model.h"
#include "core/config/guardian_model.h"
#include "core/config/line_up_model.h"
#include "core/config/pet_model.h"
#include "core/config/skill_model.h"
#include "core/game_static.h"
#include "core/opponents/data_hunt_guardian.h"
#include "core/opponents/data_player_arena.h"
#include "core/player/user_guardian.h"
#include "core/player/user_pet.h"
#include "core/utilities/records.h"

namespace vorn {
namespace {

/// Up to this tutorial step every support pet gives the same gifts.
constexpr int kLastFixedGiftStep = 1099;
// Used for hit points and damage. The critical and penetration gifts are 0 during those steps, and
// armour keeps the pet's own percentage.
constexpr float kFixedGiftPercent = 20;
constexpr int kLevelsPerGuardianEvolve = 30;
constexpr int kLastGuardianEvolve = 3;
// Serves both as the number of different elements for a "full" team and as the number of pets for
// a team of one element.
constexpr int kFullTeam = 6;

/// The mixes that have a bonus, each a count and an element letter in turn.
constexpr std::string_view kTeamMixes[] = {"3l3d", "3e3f", "3e3w", "3e3t", "3f3w", "3f3t", "3w3t", "2e2w2l", "2f2t2d"};

using BranchCounts = std::map<std::string, int>;

// The mix is read in pairs of one digit and one letter, so "3l3d" becomes 3 of l and 3 of d. The
// maps must be equal, so one pet more or another element is no match.
bool isMix(std::string_view mix, const BranchCounts& counts) {
  BranchCounts wanted;
  for (size_t at = 0; at < mix.size(); at += 2) wanted[std::string(1, mix[at + 1])] = mix[at] - '0';
  return wanted == counts;
}

// Six different elements come first, then six pets of one element, then the mixes. An empty or
// unlisted team gets the empty key.
std::string teamKeyOf(const BranchCounts& counts) {
  if (counts.size() >= kFullTeam) return "full";
  if (counts.size() == 1 && counts.begin()->second >= kFullTeam) return counts.begin()->first;
  for (const std::string_view mix : kTeamMixes) {
    if (isMix(mix, counts)) return std::string(mix);
  }
  return "";
}

}  // namespace

ServerUserData::ServerUserData(ServerGameLogicBasic& engine)
    : Engine(engine), UserLevel(engine.Context.Player.Level), UserAvatarId(engine.Context.Player.AvatarId) {}

ServerUserData::ServerUserData(ServerGameLogicBasic& engine, const BossStats& boss) : Engine(engine) {
  becomeBoss(DataGameAI(boss));
}

ServerUserData::ServerUserData(ServerGameLogicBasic& engine, const CampaignModel& stage) : Engine(engine) {
  DataGameAI stats(stage);
  // The fields are set before becomeBoss, which stores its own copy of the stats.
  stats.MapId = stage.MapId;
  stats.Node = stage.Node;
  becomeBoss(stats);
}

ServerUserData::ServerUserData(ServerGameLogicBasic& engine, const DataHuntGuardian& guardian) : Engine(engine) {
  DataGameAI stats(guardian);
  // The addUserPet method later takes the skills of a main pet without a pet model from this
  // field.
  stats.SkillGuardian = guardian.SkillGuardian;
  becomeBoss(stats);
}

// A rival that is not a boss is marked as a bot player and gets its stats from its pets, like a
// player.
ServerUserData::ServerUserData(ServerGameLogicBasic& engine, const DataPlayerArena& rival)
    : Engine(engine), IsBotPlayer(!rival.IsBoss) {
  if (rival.IsBoss) becomeBoss(DataGameAI(rival));
}

ServerUserData::~ServerUserData() = default;

// Must run before InitData, which looks for the main record among these stats once IsBoss is set.
void ServerUserData::becomeBoss(const DataGameAI& stats) {
  dicDataGameAI.emplace(stats.BossId, stats);
  UserLevel = stats.Level;
  UserAvatarId = stats.BossId;
  IsBoss = true;
}

// Has to come before InitData to count towards MaxHp, which is worked out there once.
void ServerUserData::ApproveBonusItem(const std::vector<ParamInitGame::DataBonusValue>& items) {
  for (const auto& item : items) {
    if (item.Key == "buff_main") {
      // Holds a factor, so 0.2 is kept as 1.2 and 0 can still mean no item. A second such item
      // replaces the first, while the other keys add up.
      valueBoostPetMainFromItem = item.Value + 1;
    } else {
      DicBoostItem.Set(item.GameKey, DicBoostItem.Get(item.GameKey) + item.Value);
    }
  }
}

void ServerUserData::InitData(int petId, const JsonMap& lineUp) {
  // Set first, since the guardian test and the lookup of the main stats below depend on it.
  MainPetId = petId;
  // A guardian can be the main pet of a boss only. For a player this leaves hasType false, and the
  // call throws.
  const bool hasType = IsGuardian()
                           ? IsBoss && GameUtilities::GetGuardianModelById(petId % GameConstants::RANGE_ID_GUARDIAN)
                           : GameUtilities::GetPetModelById(petId) != nullptr;
  const JsonMap mainRecord = lineUp.GetDictionary(kMainSlot);
  const bool hasRecord = IsBoss ? GetMainDataGameAI() != nullptr : static_cast<bool>(mainRecord);
  if (!hasType || !hasRecord) throw std::invalid_argument(fmt::format("The main pet {} has no record", petId));

  // The star limit comes before any pet is built from the records.
  verifyDatPet(lineUp);
  initDataBonusSupport(lineUp);
  addUserPet(petId, IsBoss ? makeBossPet(*GetMainDataGameAI()) : MakeShared<UserPet>(mainRecord));
  checkBonus(lineUp);
  // Comes after the gifts, the main pet and the team bonus, because MaxHp is worked out from all
  // three.
  initAbilities();
  updateInitLog();
}

// Call after InitData, whose maximums limit these values. A key that is missing leaves the value
// from InitData in place.
void ServerUserData::StartFrom(const JsonMap& standing) {
  if (standing.ContainsKey(Wire::HP)) Hp = std::clamp<int64_t>(standing.GetLong(Wire::HP).Value(), 0, MaxHp);
  if (standing.ContainsKey(Wire::MP)) Mp = std::clamp(standing.GetInt(Wire::MP).Value(), 0, MaxMp);
  if (standing.ContainsKey(Wire::AP)) Ap = std::clamp(standing.GetInt(Wire::AP).Value(), 0, MaxAp);
  updateInitLog();
}

void ServerUserData::verifyDatPet(const JsonMap& lineUp) const {
  // A MaxStar of -1 means no limit. With a limit of 5, a record of 7 stars is set to 5 and one of
  // 3 is left alone. The guardian's record is exempt.
  if (MaxStar == -1) return;
  for (const auto& [slot, value] : lineUp) {
    const JsonMap record = value.AsMap();
    if (slot != kGuardianSlot && record.GetInt(Wire::STAR) > MaxStar) record.Set(Wire::STAR, MaxStar);
  }
}

void ServerUserData::initDataBonusSupport(const JsonMap& lineUp) {
  // The guardian goes first because its bonus also raises the support pets' stats, from which
  // their gifts are worked out.
  if (const JsonMap guardian = lineUp.GetDictionary(kGuardianSlot)) initGuardian(guardian);
  for (const auto& [slot, value] : lineUp) {
    if (slot == kMainSlot || slot == kGuardianSlot) continue;
    const int petId = value.AsMap().GetInt(Wire::PET_ID).Value();
    const Shared<PetModel> type = GameUtilities::GetPetModelById(petId);
    // An unknown support pet is skipped with a warning, whereas an unknown main pet makes InitData
    // throw.
    if (!type) {
      Engine.Context.Trace(LogLevel::Warning, "The support pet {} has no record and stays out", petId);
      continue;
    }
    // The pet must be added before its gifts are counted, as the stat getters look for it in
    // dicUserPet.
    addUserPet(petId, MakeShared<UserPet>(value.AsMap()));
    addSupportGifts(petId, *type);
  }
}

// Each gift is a percentage of the support pet's own stat, added to a total that later goes to the
// main pet.
void ServerUserData::addSupportGifts(int petId, const PetModel& type) {
  const int step = Engine.Context.TutorialStep();
  const bool fixed = step >= 1 && step <= kLastFixedGiftStep;
  const auto percent = [&](const char* key, float whileFixed) { return fixed ? whileFixed : type.Support.Get(key); };
  // Gifts are rounded up one by one: 20 per cent of 1001 is 200.2 and gives 201.
  const auto gift = [](float share, float stat) { return std::ceil(share * stat / 100); };
  const auto add = [&](int& total, float share, float stat) {
    total = WrapToInt(int64_t{total} + TruncToInt(gift(share, stat)));
  };

  bonusHpSupport += TruncToLong(gift(percent(Property::BONUS_HP, kFixedGiftPercent), GetMaxHitPoint(petId)));
  add(bonusDamageSupport, percent(Property::BONUS_DAMAGE, kFixedGiftPercent), GetDamagePetOneTurn(petId));
  add(bonusCriticalSupport, percent(Property::BONUS_CRITICAL, 0), GetCriticalOneTurn(petId));
  add(bonusArmorSupport, type.Support.Get(Property::BONUS_ARMOR), GetArmorOneTurnWrapper(petId));
  add(bonusArmorPenetrationSupport, percent(Property::BONUS_ARMOR_PENETRATION, 0), GetArmorPenetrationOneTurn(petId));
  add(bonusPointArmorPenetrationSupport, percent(Property::BONUS_POINT_ARMOR_PENETRATION, 0),
      GetPointArmorPenetrationOneTurn(petId));
}

void ServerUserData::initGuardian(const JsonMap& record) {
  const auto guardian = MakeShared<UserGuardian>(record);
  if (!guardian->guardianModel) {
    Engine.Context.Trace(LogLevel::Warning, "The guardian {} has no record and stays out", guardian->Id);
    return;
  }
  // Set only once the model is known to exist. UpdateCountGuardian uses the model without testing
  // it again.
  userGuardian = guardian;
  IndexGuardian = 0;
  EvolveGuardian = guardian->Evolve;
  MaxPointGuardian = guardian->guardianModel->GetCost(EvolveGuardian, IndexGuardian);
}

void ServerUserData::InitGuardianBoss(const JsonMap& guardian) {
  if (!guardian.IsNullOrEmpty()) initGuardian(guardian);
}

// Needs MainPetId from InitData, since the main pet's soul levels are copied below. These pets add
// no gifts to the main pet.
void ServerUserData::InitCampaignSupport(const JsonMap& support) {
  for (const JsonMap& record : support.GetList(Wire::LIST_PET).Maps()) {
    const int petId = record.GetInt(Wire::PET_ID).Value();
    // A pet that the fighter already has keeps its data, so the first of two records with the same
    // id counts.
    if (GetUserPet(petId)) continue;
    if (!GameUtilities::GetPetModelById(petId)) {
      Engine.Context.Trace(LogLevel::Warning, "The boss's support pet {} has no record and stays out", petId);
      continue;
    }
    DataGameAI stats(petId);
    stats.SetBaseData(record.GetInt(Property::LEVEL).Value(), record.GetInt(Property::HP).Value(),
                      record.GetInt(Property::DAMAGE).Value(), record.GetFloat(Property::ARMOR),
                      record.GetFloat(Property::ARMOR_PENETRATION),
                      record.GetDictionaryObscuredFloat(Property::RESIST_BRANCH));
    stats.Skill = record.GetDictionaryObscuredInt(Property::SKILL);
    stats.Star = record.GetInt(Property::STAR).Value();
    stats.LevelBranchSoul = bossStats(kMainPet).LevelBranchSoul;
    dicDataGameAI.emplace(petId, stats);
    addUserPet(petId, makeBossPet(stats));
  }
}

// Gives a boss's pet the same form as a player's, so that skill and soul levels are read in one
// way. Of the soul levels, just the one for the pet's own element is kept.
Shared<UserPet> ServerUserData::makeBossPet(const DataGameAI& stats) const {
  const auto pet = MakeShared<UserPet>(stats.BossId, stats.Level);
  pet->LevelSkill = stats.Skill;
  pet->Star = ClampedInt(stats.Star);
  pet->LevelBranchSoul = stats.LevelBranchSoul.Get(BranchOfPet(stats.BossId));
  return pet;
}

void ServerUserData::addUserPet(int petId, const Shared<UserPet>& pet) {
  const FighterPet added{petId, pet, GameUtilities::GetPetModelById(petId)};
  const auto known =
      std::find_if(dicUserPet.begin(), dicUserPet.end(), [&](const auto& own) { return own.id == petId; });
  (known == dicUserPet.end() ? dicUserPet.emplace_back() : *known) = added;

  // A guardian has no pet model, so its skill ids come from the boss stats. For the others the
  // list depends on the skin.
  const JsonList skillIds =
      added.type ? added.type->Skill.GetList(std::to_string(pet->Skin())) : bossStats(petId).SkillGuardian.GetList("1");
  for (const ClampedInt skillId : skillIds.ToInts()) addSkill(petId, skillId.Value());
}

/// A support pet brings only its rage skills.
void ServerUserData::addSkill(int petId, int skillId) {
  const Shared<SkillModel> skill = GameUtilities::GetSkillModelById(skillId);
  if (!skill) {
    Engine.Context.Trace(LogLevel::Warning, "The skill {} of pet {} has no record and stays out", skillId, petId);
    return;
  }
  // The main pet's auto skill sets the size of the mana bar, so that skill is ready when the bar
  // is full.
  if (petId == MainPetId && skill->IsAutoSkill()) MaxMp = skill->ManaCost;
  if (petId == MainPetId && !skill->IsAutoSkill()) RangeAp = skill->AngryCost;
  if (petId == MainPetId || skill->IsSupportSkill()) {
    // Cooldown starts at 0, so a skill's first use does not wait. Auto skills have no cooldown at
    // all and depend on mana.
    ListPetSkill.push_back(
        {.PetId = petId, .skillModel = skill, .DefaultCooldown = skill->IsAutoSkill() ? 0 : skill->CoolDown});
  }
}

void ServerUserData::checkBonus(const JsonMap& lineUp) {
  BranchCounts counts;
  for (const auto& [slot, record] : lineUp) {
    const int petId = record.AsMap().GetInt(Wire::PET_ID).Value();
    // Records without a pet model are left out, so they neither complete a mix nor spoil one.
    if (const auto type = GameUtilities::GetPetModelById(petId); type && petId >= 1) ++counts[type->Branch];
  }
  logTeamKey = teamKeyOf(counts);
  const Shared<LineUpModel> bonus = GameUtilities::GetLineUpModelById(logTeamKey);
  // A team without a listed bonus keeps the bonus values it had.
  if (!bonus) return;
  valueBonusTeamHp = bonus->BonusHp;
  valueBonusTeamDamage = bonus->BonusDamage;
  valueBonusTeamCritical = bonus->BonusCritical;
  valueBonusTeamResist = bonus->BonusResist;
  valueBonusTeamArmor = bonus->BonusArmor;
}

void ServerUserData::initAbilities() {
  // MaxHp can exceed 32 bits, but Hp below is held to that range.
  MaxHp = GetMaxHitPoint();
  // A hunted guardian keeps its wounds between battles.
  Hp = std::min<int64_t>(IsGuardian() ? bossStats(kMainPet).Hp : MaxHp, std::numeric_limits<int32_t>::max());
  MaxAp = GameStatic::MAX_AP;
  Branch = BranchOfPet(MainPetId);
}

bool ServerUserData::IsGuardian() const { return GameConstants::IsGuardianPetId(MainPetId); }

bool ServerUserData::IsOnTeamA() const { return Team == GameConstants::TEAM_A; }

bool ServerUserData::IsTurn() const { return Engine.UserAttack.get() == this; }

// Compares ids exactly. The alias for the main pet is not translated here, unlike in statsOwner.
Shared<UserPet> ServerUserData::GetUserPet(int petId) const {
  for (const FighterPet& own : dicUserPet) {
    if (own.id == petId) return own.pet;
  }
  return nullptr;
}

const DataGameAI* ServerUserData::findDataGameAI(int petId) const {
  const auto found = dicDataGameAI.find(petId);
  return found == dicDataGameAI.end() ? nullptr : &found->second;
}

int ServerUserData::GetCountPetByBranch(std::string_view branch) const {
  return SaturatedCast<int>(std::count_if(dicUserPet.begin(), dicUserPet.end(), [&](const FighterPet& own) {
    // A guardian has no pet model, so the pointer is tested first and the guardian is not counted.
    return own.type && own.type->Branch == branch;
  }));
}

// A guardian's id is reduced by the guardian range before its model is looked up. Without a record
// the element is empty and a warning is logged.
std::string ServerUserData::BranchOfPet(int petId) const {
  if (GameConstants::IsGuardianPetId(petId)) {
    if (const auto type = GameUtilities::GetGuardianModelById(petId % GameConstants::RANGE_ID_GUARDIAN))
      return type->Branch;
  } else if (const auto type = GameUtilities::GetPetModelById(petId)) {
    return type->Branch;
  }
  Engine.Context.Trace(LogLevel::Warning, "The pet {} has no record and so no element", petId);
  return "";
}

int ServerUserData::GuardianId() const { return userGuardian ? userGuardian->Id : 0; }

ClampedInt ServerUserData::GetLevelSkillGuardian() const {
  if (!userGuardian || userGuardian->Evolve < 0 || userGuardian->Evolve > kLastGuardianEvolve) return ClampedInt();
  // Each evolve uses up 30 levels, so level 75 at evolve 2 gives skill level 15.
  return userGuardian->Level - kLevelsPerGuardianEvolve * userGuardian->Evolve;
}

bool ServerUserData::CanUseSpecifiedSkill(const ServerPetSkillData& entry, int kind) const {
  // The ultimate is decided first, by the status alone, so neither cooldown nor cost holds it
  // back.
  if (kind == GameConstants::SKILL_ULTIMATE) return Status.CanUltimate();
  if (entry.Cooldown >= 1) return false;
  if (kind == GameConstants::SKILL_MANA) return Mp >= entry.skillModel->ManaCost && Status.CanUseSkill();
  // Skills of kind SKILL_BOTH are paid with rage too. A kind not named here is refused.
  const bool paidWithRage = kind == GameConstants::SKILL_ANGRY || kind == GameConstants::SKILL_BOTH;
  return paidWithRage && Ap >= entry.skillModel->AngryCost && Status.CanSummon();
}

// Restarts the cooldown of every entry with this skill id, whichever pet it belongs to.
void ServerUserData::ResetCooldown(int skillId) {
  for (ServerPetSkillData& entry : ListPetSkill) {
    if (entry.skillModel->Id == skillId) entry.ResetCooldown();
  }
}

// A cooldown of 3 needs three calls to reach 0, the first value at which CanUseSpecifiedSkill lets
// the skill through.
void ServerUserData::UpdateCooldown() {
  for (ServerPetSkillData& entry : ListPetSkill) entry.UpdateCooldown();
}

const ServerPetSkillData* ServerUserData::GetPetSkillDataByPetIdAndSkillId(int petId, int skillId) const {
  for (const ServerPetSkillData& entry : ListPetSkill) {
    if (entry.PetId == petId && entry.skillModel->Id == skillId) return &entry;
  }
  return nullptr;
}

bool ServerUserData::CanActiveGuardian() const {
  // Having more pieces than needed is enough too. The guardian is tested first, since the cost is
  // set only along with one.
  return userGuardian && PieceCount >= MaxPointGuardian && Status.CanActiveGuardian();
}

// Needs a guardian, as it is used without a test. The index moves on before the cost is read, so
// the new cost belongs to the next use.
void ServerUserData::UpdateCountGuardian() {
  const GuardianModel& type = *userGuardian->guardianModel;
  IndexGuardian = type.GetNextIndex(EvolveGuardian, IndexGuardian + 1);
  MaxPointGuardian = type.GetCost(EvolveGuardian, IndexGuardian);
  // Surplus pieces are lost: 7 pieces at a cost of 5 leave 0, not 2.
  PieceCount = 0;
}

}  // namespace vorn
