#pragma once

#include <array>
#include <cstdint>
#include <limits>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "battle/rules/effects/server_user_effect_status.h"
#include "battle/rules/fighter/server_pet_skill_data.h"
#include "battle/rules/param_init_game.h"
#include "core/constants/effect_constant.h"
#include "core/number_map.h"
#include "core/opponents/data_game_ai.h"

namespace vorn {

struct BossStats;
struct CampaignModel;
struct DataHuntGuardian;
struct DataPlayerArena;
struct PetModel;
class ServerGameLogicBasic;
class ServerSkillData;
struct UserGuardian;

/// The pet id that stands for a fighter's main pet.
inline constexpr int kMainPet = std::numeric_limits<int32_t>::min();

struct HitOptions {
  /// The hit is itself a reflection and cannot be reflected.
  bool nonLoop = false;
  /// Skips the fighter's own damage reduction.
  bool passReduceDamage = false;
  /// Who receives a reflection in place of the battle's attacker.
  ServerUserData* overrideAtt = nullptr;
};

/// One side's unit in a battle: a main pet with its support pets and guardian, or a boss. A guardian acts, and a hunted
/// one fights, under its id plus 1000000.
class ServerUserData {
 public:
  struct FighterPet {
    int id;
    Shared<UserPet> pet;
    /// Empty for a hunted guardian.
    Shared<PetModel> type;
  };

  static constexpr std::array kLifeStealEffects = {EffectConstant::BAO_TRO, EffectConstant::THIEN_THAN};

  /// A player.
  explicit ServerUserData(ServerGameLogicBasic& engine);
  ServerUserData(ServerGameLogicBasic& engine, const BossStats& boss);
  ServerUserData(ServerGameLogicBasic& engine, const CampaignModel& stage);
  ServerUserData(ServerGameLogicBasic& engine, const DataHuntGuardian& guardian);
  /// A boss, or a stored team that the computer plays.
  ServerUserData(ServerGameLogicBasic& engine, const DataPlayerArena& rival);
  ServerUserData(const ServerUserData&) = delete;
  ~ServerUserData();

  // Building, in this order. A support pet, skill or guardian that has no record is left out with a log line.

  void ApproveBonusItem(const std::vector<ParamInitGame::DataBonusValue>& items);
  /// A boss has no line-up. Throws std::invalid_argument when there is no main pet.
  void InitData(int petId, const JsonMap& lineUp = {});
  /// After InitData: takes over the "hp", "mp" and "ap" that the record holds, each within its bounds.
  void StartFrom(const JsonMap& standing);
  void InitCampaignSupport(const JsonMap& support);
  void InitGuardianBoss(const JsonMap& guardian);

  // Who it is.

  bool IsPlayer() const { return !IsBoss && !IsBotPlayer; }
  bool IsGuardian() const;
  bool IsOnTeamA() const;
  /// It is the battle's attacker.
  bool IsTurn() const;
  Shared<UserPet> GetUserPet(int petId) const;
  /// Also takes kMainPet.
  Shared<UserPet> SmartGetUserPet(int petId) const { return GetUserPet(petId == kMainPet ? MainPetId : petId); }
  Shared<UserPet> MainUserPet() const { return GetUserPet(MainPetId); }
  /// In the order in which they joined: a line-up's support pets, the main pet, a boss's support pets.
  const std::vector<FighterPet>& GetDictionUserPet() const { return dicUserPet; }
  const DataGameAI* GetMainDataGameAI() const { return findDataGameAI(MainPetId); }
  int GetCountPetByBranch(std::string_view branch) const;
  /// The element of a pet or guardian id; "" when there is no such record.
  std::string BranchOfPet(int petId) const;
  int GuardianId() const;
  /// The guardian's level within its evolve level.
  ClampedInt GetLevelSkillGuardian() const;

  // Stats as they are at this moment. Only the main pet has the line-up bonus, the support gifts and the boost items.

  int64_t GetMaxHitPoint(int petId = kMainPet) const;
  /// A guardian hits with the main pet's damage.
  float GetDamagePetOneTurn(int petId = kMainPet) const;
  float GetArmorOneTurn(int petId = kMainPet) const;
  /// The armour with the fighter's effects.
  float GetArmorOneTurnWrapper(int petId = kMainPet) const;
  float GetArmorPenetrationOneTurn(int petId = kMainPet) const;
  float GetPointArmorPenetrationOneTurn(int petId = kMainPet) const;
  float GetCriticalOneTurn(int petId = kMainPet) const;
  float GetResistOneTurn(std::string_view branch, int petId = kMainPet) const;
  /// The factor on damage taken.
  float GetReduceDamage(int petId = kMainPet) const;
  /// A percentage of the main pet's branch soul, as a fraction.
  float GetBranchSoulFraction(std::string_view key) const;
  static float GetBonusAllUpgrade(const UserPet& pet);
  /// The heal that "buff_factor" and "buff_in_by_lv" make of a pet's damage.
  int GetHealByDamage(const JsonMap& config, int petId, int level) const;

  // What its effects make of its attacks.

  float GetFactorDamage() const;
  float GetFactorDamagePetSupport() const;
  int GetCriticalBonus() const;
  int GetCriticalReduction() const;
  /// Scales most chances of its skills and its guardian.
  float GetChanceMultiplier() const;
  /// Feeds TANG_SAT_THUONG, which grows with every attack.
  void CountAttack();

  // Hit points, mana and rage.

  /// Takes damage (a negative delta) or a heal through the fighter's effects, and gives the change of its hit points.
  /// What the screen must show besides goes into `response`, unless that is absent.
  int64_t UpdateBlood(int64_t delta, ServerUserData& source, int petId, std::string_view action,
                      const RealtimeObject& response, HitOptions options = {});
  /// A heal by one of its own pets.
  int64_t Heal(int64_t amount, int petId, const RealtimeObject& response);
  /// The heal that one of kLifeStealEffects makes of damage dealt; nothing when it is not active or too small.
  std::optional<int64_t> HealOnHit(int effectId, int64_t damage, const RealtimeObject& response);
  void UpdateMana(int delta);
  void UpdateAngry(int delta);
  /// The rage of a new turn.
  void BonusAngry();
  void ResetInTurn() { DicCounterAttack.clear(); }
  /// An undying effect can hold it.
  bool IsBatDiet() const;
  bool IsDie() const { return Hp < 1 && (IsOut || !IsBatDiet()); }
  bool CanAction() const { return Status.CanAction() && !IsDie(); }
  /// From 0 to 100.
  float PercentHpPresent() const;

  // Skills and the guardian.

  bool CanUseSpecifiedSkill(const ServerPetSkillData& entry, int kind) const;
  /// Restarts the cooldown on every pet that has the skill.
  void ResetCooldown(int skillId);
  void UpdateCooldown();
  const ServerPetSkillData* GetPetSkillDataByPetIdAndSkillId(int petId, int skillId) const;
  bool CanActiveGuardian() const;
  /// Moves the guardian on to its next action and empties its charge.
  void UpdateCountGuardian();

  // Records for the replies and the battle log.

  /// Its entry of "list_user_info_point".
  RealtimeObject GetInfoPoint(bool isInitGame) const;
  RealtimeArray GetInfoSupport() const;
  static RealtimeObject ToSFSObjectLog(const UserPet& pet);
  RealtimeObject GetSFSObjectInit() const;
  RealtimeObject GetSFSObjectDamage() const;
  /// The hit points that it started with, which the log keeps in single precision.
  float StartingHp() const { return startingHp; }

  ServerGameLogicBasic& Engine;
  ServerUserEffectStatus Status{*this};

  std::string Team;
  std::string UserId;
  /// Keys the fighter in every message.
  std::string UserName;
  std::string DisplayName;
  int UserLevel = 0;
  int UserAvatarId = 0;
  bool IsBoss = false;
  /// A stored team that the computer plays.
  bool IsBotPlayer = false;
  /// Its player has left.
  bool IsOut = false;
  bool IsAutoSkillSupport = false;
  int MainPetId = 0;
  std::string Branch;

  int64_t MaxHp = 0;
  /// Stays within 32 bits.
  int64_t Hp = 0;
  /// The cost of the main pet's mana skill.
  int MaxMp = 0;
  int Mp = 0;
  int MaxAp = 0;
  /// The cost of the main pet's rage skill.
  int RangeAp = 0;
  int Ap = 0;

  Shared<UserGuardian> userGuardian;
  /// The guardian's charge.
  int PieceCount = 0;
  int IndexGuardian = 0;
  int MaxPointGuardian = 0;
  int EvolveGuardian = 0;

  std::vector<ServerPetSkillData> ListPetSkill;
  /// The support pet that the player wants summoned after the swap.
  int PrioritySupportId = 0;
  /// The holders of its skill pieces, by effect id.
  std::map<int, std::unique_ptr<ServerSkillData>> DicSkillData;
  /// The counter effects that were struck in this turn.
  EffectTable DicCounterAttack;

  // Set before InitData.
  /// The star cap of the line-up; -1 for none.
  int MaxStar = -1;
  /// Fixed base stats by pet id, for the first battle.
  std::map<int, JsonMap> DataConstTutorial;

 private:
  /// The sources of one stat of one pet.
  struct StatParts {
    int64_t Sum() const;

    /// The pet type's value grown by level, stars and evolve; it counts rounded down.
    float level = 0;
    int team = 0;
    int guardian = 0;
    int rune = 0;
    int64_t support = 0;
    int equip = 0;
    int equipPercent = 0;
  };
  /// The bonuses of a stat that are shares of its grown value.
  struct StatShares {
    float teamPercent;
    float guardian;
    float rune;
    float equipPercent;
  };
  /// One hit in the damage log.
  struct DataMaxDamage {
    float BonusMoreDamage;
    std::string TypeDamage;
    int PetId;
    Shared<UserPet> Pet;
  };
  struct DamageAmount {
    int64_t amount;
    std::vector<DataMaxDamage> hits;
  };
  struct Reflection {
    bool acted = false;
    int64_t byShield = 0;
    int64_t byBarrier = 0;
  };
  using GuardianBonus = float (UserGuardian::*)() const;

  void becomeBoss(const DataGameAI& stats);
  void verifyDatPet(const JsonMap& lineUp) const;
  void initDataBonusSupport(const JsonMap& lineUp);
  void addSupportGifts(int petId, const PetModel& type);
  void initGuardian(const JsonMap& record);
  Shared<UserPet> makeBossPet(const DataGameAI& stats) const;
  void addUserPet(int petId, const Shared<UserPet>& pet);
  void addSkill(int petId, int skillId);
  void checkBonus(const JsonMap& lineUp);
  void initAbilities();

  bool isMain(int petId) const { return petId == kMainPet || petId == MainPetId; }
  const DataGameAI* findDataGameAI(int petId) const;
  /// Zeroes, with a log line, for a pet that the boss does not have.
  const DataGameAI& bossStats(int petId) const;
  /// Null, with a log line, for a pet that the fighter does not have.
  const FighterPet* statsOwner(int petId) const;
  bool isBoosted(int petTypeId) const;
  float boostOf(const PetModel& type) const;
  float baseOf(const PetModel& type, std::string_view tutorialKey, float value) const;
  float guardianBonus(GuardianBonus bonus) const;
  static float runeBonus(const UserPet& pet, std::string_view kind);
  StatParts sharesOf(const FighterPet& owner, float base, StatShares shares, float equip, int64_t gift) const;
  StatParts hpParts(int petId) const;
  StatParts damageParts(int petId) const;
  StatParts armorPenetrationParts(int petId) const;
  StatParts criticalParts(int petId) const;

  float extraDamagePercent(int petId, bool isBuff) const;
  void registerCounter(int effectId);
  int64_t reduceDamage(int64_t delta, bool reflectable, bool passReduceDamage, Reflection& reflection);
  int64_t absorbWithShields(int64_t delta);
  int64_t reduceHeal(int64_t delta, const RealtimeObject& response) const;
  void reflect(const Reflection& reflection, ServerUserData& receiver, const RealtimeObject& response);
  int64_t allowedGain(int delta) const;

  void updateInitLog();
  void logBonusSources() const;
  void UpdateDamageLog(int64_t amount, int petId, std::string_view action, float moreDamage);

  std::vector<FighterPet> dicUserPet;
  std::map<int, DataGameAI> dicDataGameAI;
  int turnBonusAngry = 0;

  // What the support pets give the main pet.
  int64_t bonusHpSupport = 0;
  int bonusDamageSupport = 0;
  int bonusArmorSupport = 0;
  int bonusCriticalSupport = 0;
  int bonusArmorPenetrationSupport = 0;
  int bonusPointArmorPenetrationSupport = 0;

  // The bonus of the line-up's mix of elements, in per cent.
  std::string logTeamKey;
  float valueBonusTeamHp = 0;
  float valueBonusTeamDamage = 0;
  float valueBonusTeamArmor = 0;
  float valueBonusTeamCritical = 0;
  float valueBonusTeamResist = 0;

  /// Boost items by the stat that they raise.
  ObscuredFloatMap DicBoostItem;
  /// 1 plus the "buff_main" item, or 0 without one.
  float valueBoostPetMainFromItem = 0;

  RealtimeObject LogData;
  float startingHp = 0;
  /// The damage that it dealt, in the order in which the amounts first came.
  std::vector<DamageAmount> DicLogGame;

  /// What the fighter's entry of "list_user_info_point" shows. Most replies of a turn show what the last one did, and
  /// are handed the same entry, which nothing writes to once it is made.
  struct ShownPoints {
    std::string name;
    int64_t hp = 0;
    int64_t maxHp = 0;
    int mp = 0;
    int maxMp = 0;
    int ap = 0;
    int rangeAp = 0;
    int pieces = 0;
    int maxPieces = 0;
    int guardianIndex = 0;
    int guardianEvolve = 0;
    bool operator==(const ShownPoints&) const = default;
  };
  mutable ShownPoints shownPoints;
  mutable RealtimeObject shownPointsEntry;
};

}  // namespace vorn
