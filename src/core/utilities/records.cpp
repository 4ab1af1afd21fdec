/*
 * Searches the configuration tables and the player's records, and applies updates to them. Most
 * lookups are thin calls to a few templates: First and All scan a list with a test, WithId
 * compares ids and AtKey looks in a map. The level functions share one threshold search over
 * GameStatic::ConfigLevel, and the effect functions share the lookup by generated names. Results
 * are shared pointers to the stored records, not copies, so a change made through one is seen by
 * every holder.
 */
#include "core/utilities/records.h"

#include <algorithm>
#include <iterator>

#include "core/app_settings.h"
#include "core/config/boss_models.h"
#include "core/config/campaign_model.h"
#include "core/config/data_upgrade_config.h"
#include "core/config/equip_model.h"
#include "core/config/item_data.h"
#include "core/config/miner_model.h"
#include "core/config/skill_model.h"
#include "core/constants/game_constants.h"
#include "core/constants/properties_key.h"
#include "core/game_config.h"
#include "core/game_static.h"
#include "core/holdings.h"
#include "core/hooks.h"
#include "core/player/user_guardian.h"
#include "core/player/user_info.h"
#include "core/player/user_pet.h"
#include "core/player/user_stocks.h"

namespace vorn::GameUtilities {
namespace {

// The Stat of a pet or guardian that the player owns. A record with another Stat can be in the
// list without counting as owned.
constexpr int kOwned = 1;
constexpr int kMaxSkillLevel = 200;

// The test gets a reference to the record, so the lists passed here must hold no null entries. The
// same holds for All.
template <typename T, typename Test>
Shared<T> First(const std::vector<Shared<T>>& records, Test matches) {
  for (const Shared<T>& record : records) {
    if (matches(*record)) return record;
  }
  return {};
}

template <typename T, typename Test>
std::vector<Shared<T>> All(const std::vector<Shared<T>>& records, Test matches) {
  std::vector<Shared<T>> found;
  for (const Shared<T>& record : records) {
    if (matches(*record)) found.push_back(record);
  }
  return found;
}

template <typename T>
Shared<T> WithId(const std::vector<Shared<T>>& records, int64_t id) {
  return First(records, [id](const T& record) { return record.Id == id; });
}

// Uses find rather than the index operator, which would insert an empty record for an unknown key.
template <typename Key, typename T>
Shared<T> AtKey(const std::map<Key, Shared<T>>& records, const Key& key) {
  const auto found = records.find(key);
  return found == records.end() ? Shared<T>() : found->second;
}

/// The index of the first threshold above `exp`, looking from `from` on; the number of thresholds when there is none.
size_t FirstThresholdAbove(int64_t exp, size_t from = 0) {
  const std::vector<int64_t>& thresholds = GameStatic::ConfigLevel;
  // A start beyond the table is cut to its size, so an empty table gives 0 and the loop reads
  // nothing.
  size_t index = std::min(from, thresholds.size());
  while (index < thresholds.size() && thresholds[index] <= exp) ++index;
  return index;
}

// The copy lets a caller add or remove items without changing the configuration's own list. An
// absent list is passed on as it is.
JsonList EffectList(std::string_view prefix, int id) {
  const JsonList effects = GameConfig::GamePlayConfig().GetList(fmt::format("{}{}", prefix, id));
  return effects ? effects.ShallowCopy() : effects;
}

// Effects are told apart by name, not by a number: id 12 is searched as "effect_12".
JsonMap FindEffect(const JsonList& effects, int effectId) {
  const std::string name = fmt::format("effect_{}", effectId);
  for (const JsonValue& effect : effects) {
    if (effect.AsMap().GetString(PropertiesKey::NAME) == name) return effect.AsMap();
  }
  return {};
}

// The kind of the first value decides. A map is merged key by key through MergeGift, which calls
// back here for shared keys, so nesting of any depth is handled. Two lists are joined, first items
// before second, and equal items are kept twice. Anything else is added as floats: 5 and 3 give 8.
JsonValue MergedGiftValue(const JsonValue& first, const JsonValue& second) {
  if (first.IsMap()) return MergeGift(first.AsMap(), second.AsMap());
  if (first.IsList() && second.IsList()) {
    // Joining on a copy leaves the list held by the first value unchanged; the caller stores the
    // joined one in its place.
    const JsonList joined = first.AsList().ShallowCopy();
    for (const JsonValue& item : second.AsList()) joined.Add(item);
    return joined;
  }
  return first.ToFloat() + second.ToFloat();
}

}  // namespace

// The key is an absolute time: at SERVER_TIME 1000, an addTime of 30 files the action under 1030.
// Actions due at the same second are kept together in the order they were added.
void AddTimerAction(int64_t addTime, Action<> action) {
  GameStatic::DicTimerAction[GameStatic::SERVER_TIME + addTime].push_back(std::move(action));
}

// Takes the absolute time, not the delay given to AddTimerAction, and drops every action filed
// under that second.
void RemoveTimerAction(int64_t finalTime) { GameStatic::DicTimerAction.erase(finalTime); }

void UpdateGameState(Enums::GameState state) { GameStatic::GameState = state; }

// Also decides which regions GetListRegion offers, so adding an environment here changes the
// region list too.
bool IsServerProduct() {
  const ServerGame environment = AppSettings::Environment;
  return environment == ServerGame::ServerProduct_1 || environment == ServerGame::Dev_KiemDuyet ||
         environment == ServerGame::ProductGlobal;
}

Shared<PetModel> GetPetModelById(int petId) { return WithId(GameStatic::ConfigPetModel, petId); }
Shared<SkillModel> GetSkillModelById(int skillId) { return WithId(GameStatic::ConfigSkillModel, skillId); }
Shared<EquipModel> GetEquipModelById(int equipId) { return WithId(GameStatic::ConfigEquipModel, equipId); }
Shared<GuardianModel> GetGuardianModelById(int id) { return AtKey(GameStatic::ConfigGuardianModel, id); }
Shared<LineUpModel> GetLineUpModelById(const std::string& id) { return AtKey(GameStatic::ConfigLineUpModel, id); }
Shared<PetBoostModel> GetPetBoost(int petId) { return AtKey(GameStatic::ConfigPetBoost, petId); }

std::vector<Shared<PetModel>> GetListPetModelByRarity(int rarity) {
  return All(GameStatic::ConfigPetModel, [&](const PetModel& pet) { return pet.TypeRarity == rarity; });
}

std::vector<Shared<CampaignModel>> GetListCampaignByMapDiff(int mapDiff) {
  return All(GameStatic::ConfigCampaignModel, [&](const CampaignModel& stage) { return stage.MapDiff == mapDiff; });
}

std::vector<Shared<CampaignModel>> GetListCampaignByMapId(int mapDiff, int mapId) {
  return All(GetListCampaignByMapDiff(mapDiff), [&](const CampaignModel& stage) { return stage.MapId == mapId; });
}

// Narrows by difficulty, then map, then node, since a node number alone does not identify a stage.
Shared<CampaignModel> GetCampaignModel(int mapDiff, int mapId, int node) {
  return First(GetListCampaignByMapId(mapDiff, mapId), [&](const CampaignModel& stage) { return stage.Node == node; });
}

bool IsLastCampaign(int mapDiff, int mapId, int node) {
  return !First(GameStatic::ConfigCampaignModel, [&](const CampaignModel& stage) {
    return stage.MapDiff > mapDiff || stage.MapId > mapId || stage.Node > node;
  });
}

std::string GetMapName(int mapId) {
  const auto maps =
      All(GameStatic::ConfigCampaignInfoModel, [&](const CampaignInfoModel& map) { return map.MapId == mapId; });
  return maps.empty() ? "" : maps.back()->MapName;
}

Shared<ClubBossModel> GetClubBossModelByDiffAndNode(int diff, int node) {
  return First(GetClubBossModelByDiff(diff), [&](const ClubBossModel& boss) { return boss.Node == node; });
}

std::vector<Shared<ClubBossModel>> GetClubBossModelByDiff(int diff) {
  return All(GameStatic::ConfigClubBossModel, [&](const ClubBossModel& boss) { return boss.Diff == diff; });
}

JsonMap GetBranchSoulModel(int level) { return DataUpgradeConfig::GetConfigBranchSoul(level); }

Shared<MinerModel> GetMinerModel(int level) {
  return First(GameStatic::ConfigLandWarMinerModel, [&](const MinerModel& miner) { return miner.Level == level; });
}

int getTotalItemAppearInMiner(int level, Enums::InfoUserView infoUserView) {
  const auto yielding = All(GameStatic::ConfigLandWarMinerModel, [&](const MinerModel& miner) {
    return miner.Level <= level && miner.YieldOf(infoUserView) > 0;
  });
  return static_cast<int>(yielding.size());
}

Shared<ItemData> GetItemDataByKey(std::string_view key) {
  return First(GameStatic::ConfigItemData, [&](const ItemData& item) { return item.KeyItem == key; });
}

Shared<ItemData> CreateItemData(const std::string& keyItem, bool isSeason, bool canSell, bool useID,
                                const std::string& resource, const std::string& language) {
  return MakeShared<ItemData>(ItemData{.KeyItem = keyItem,
                                       .UseId = useID,
                                       .NameResource = resource.empty() ? keyItem : resource,
                                       .IsSeasonItem = isSeason,
                                       .KeyLanguage = language.empty() ? keyItem : language,
                                       .CanSell = canSell});
}

Shared<UserPet> GetUserPetById(int64_t petId) { return WithId(UserInfo::UserPets, petId); }
Shared<UserGuardian> GetUserGuardianById(int id) { return WithId(UserInfo::UserGuardians, id); }
Shared<UserEquip> getUserEquipById(int id) { return WithId(UserInfo::UserEquips, id); }

// Finding a record is not enough, because one may exist for a pet that is not yet owned.
bool CheckHavePet(int petId) {
  const Shared<UserPet> pet = GetUserPetById(petId);
  // One whose kind the tables do not know, as a garbled answer may leave them, can be neither shown nor fielded.
  return pet && pet->Stat == kOwned && GetPetModelById(petId);
}

bool CheckHaveGuardian(int guardianId) {
  const Shared<UserGuardian> guardian = GetUserGuardianById(guardianId);
  return guardian && guardian->Stat == kOwned;
}

int GetNumGuardianOwned() {
  const auto owned = All(UserInfo::UserGuardians, [](const UserGuardian& guardian) { return guardian.Stat == kOwned; });
  return static_cast<int>(owned.size());
}

int GetUserStoneByType(std::string_view type) {
  const auto stock = First(UserInfo::UserStones, [&](const UserStone& stone) { return stone.TypeStone == type; });
  return stock ? stock->Quantiy.Value() : 0;
}

// Skin 1 is the fallback for a pet without a record.
int GetSkinByPetId(int petId) {
  const Shared<UserPet> pet = GetUserPetById(petId);
  return pet ? pet->Skin() : 1;
}

// A pet without PetMod has no known branch, so it matches only the empty filter.
int getUserPetByBranch(std::string_view filterBranch) {
  const auto found = First(UserInfo::UserPets, [&](const UserPet& pet) {
    return filterBranch.empty() || (pet.PetMod && pet.PetMod->Branch == filterBranch);
  });
  return found ? found->Id : -1;
}

int generatePetIdByModule(std::string_view /*module*/) { return getUserPetByBranch(""); }

// The level is the index of the first threshold above exp. With thresholds 0, 100 and 250, 120 exp
// gives level 2, and 250 gives 3, because reaching a threshold exactly counts.
int GetLevelByExp(int64_t exp) { return static_cast<int>(FirstThresholdAbove(exp)); }

// With thresholds 0, 100 and 250, 120 exp gives 250. From the last threshold on there is no next
// one and the result is 0, which callers must not take for a real target.
int64_t GetNextExpByExp(int64_t exp) {
  const size_t next = FirstThresholdAbove(exp);
  return next < GameStatic::ConfigLevel.size() ? GameStatic::ConfigLevel[next] : 0;
}

// The search starts at index 1 so that next - 1 cannot fall below 0. With thresholds 0, 100 and
// 250, 120 exp stops at index 2 and gives 100. From the last threshold on the result is 0, as in
// GetNextExpByExp.
int64_t GetPrevExpByExp(int64_t exp) {
  const size_t next = FirstThresholdAbove(exp, 1);
  return next < GameStatic::ConfigLevel.size() ? GameStatic::ConfigLevel[next - 1] : 0;
}

// Up to 5 stars give 0, 6 to 10 give 1, 11 and 12 give 2, and 13 or more give 3. The tests run
// from the highest bound down, so their order matters.
int GetMileByStar(ClampedInt star) {
  if (star > 12) return 3;
  if (star > 10) return 2;
  return star > 5 ? 1 : 0;
}

// The ultimate is swapped for the rage skill before the slot text is made, because LevelSkill is
// looked up by that text. A null pet is accepted and gives level 1.
int GetLevelSkillUserPet(const Shared<UserPet>& petData, int typeSkill) {
  if (typeSkill == GameConstants::SKILL_ULTIMATE) typeSkill = GameConstants::SKILL_ANGRY;
  const std::string slot = std::to_string(typeSkill);
  if (!petData || !petData->LevelSkill.ContainsKey(slot)) return 1;
  // The cap applies to the value returned; the stored level stays as it is.
  return std::min(petData->LevelSkill.Get(slot), kMaxSkillLevel);
}

// Skill 12 is looked up under "sk_12", and guardian 12 under "guardian_12", so equal ids do not
// clash.
JsonList GetListEffectBySkillId(int skillId) { return EffectList("sk_", skillId); }
JsonList GetListEffectByGuardianId(int guardianId) { return EffectList("guardian_", guardianId); }

JsonMap GetDataEffectBySkillIdAndEffectId(int skillId, int effectId) {
  return FindEffect(GetListEffectBySkillId(skillId), effectId);
}

// The effect's owner is not known here, so the configuration's entries are searched in turn. When
// several hold the effect, the first one reached wins.
JsonMap GetDataEffectByEffectId(int effectId) {
  for (const auto& [owner, effects] : GameConfig::GamePlayConfig()) {
    if (JsonMap effect = FindEffect(effects.AsList(), effectId)) return effect;
  }
  return {};
}

// When AddToHolding refuses the bonus, neither the level nor the home display is touched. The
// level is worked out again from the new total, so a bonus that crosses several thresholds calls
// HandleLevelUp once, with the old and the new level. UserInfo::Level is already updated when that
// hook runs.
void AddExp(HoldingCount bonus) {
  if (!AddToHolding(UserInfo::Exp, bonus, "experience")) return;
  const int previousLevel = UserInfo::Level;
  UserInfo::Level = GetLevelByExp(UserInfo::Exp.Value());
  if (UserInfo::Level != previousLevel) Hooks::HandleLevelUp(previousLevel, UserInfo::Level);
  Hooks::ShowLevelInHome();
}

// Replaces the pointer in the list, so code that still holds the old Shared keeps seeing the old
// record. A guardian whose id is not in the list is not added.
void UpdateUserGuardian(const Shared<UserGuardian>& newGuardian) {
  for (Shared<UserGuardian>& guardian : UserInfo::UserGuardians) {
    if (guardian->Id == newGuardian->Id) guardian = newGuardian;
  }
}

// The soul level belongs to the branch but is stored on each pet, so all pets of that branch are
// updated together.
void UpdateAfterUpLevelSoul(std::string_view branch, int level) {
  for (const Shared<UserPet>& pet : UserInfo::UserPets) {
    if (pet->PetMod && pet->PetMod->Branch == branch) pet->LevelBranchSoul = level;
  }
}

void UpdateUserSeasonItem(std::string_view key, int value) {
  if (UserInfo::SeasonItem.ContainsKey(key)) UserInfo::SeasonItem.Set(key, value);
}

// Writes into the map that the caller passed, despite the const reference, so a caller that still
// needs the old gift1 must copy it first. Merging gold 3 and gem 1 into gold 5 leaves gold 8 and
// gem 1: a shared key is combined, a new one is taken over as it is.
JsonMap MergeGift(const JsonMap& gift1, const JsonMap& gift2) {
  for (const auto& [key, value] : gift2) {
    gift1.Set(key, gift1.ContainsKey(key) ? MergedGiftValue(gift1.Get(key), value) : value);
  }
  return gift1;
}

}  // namespace vorn::GameUtilities
