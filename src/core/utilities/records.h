#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "core/enums.h"
#include "core/holdings.h"
#include "core/json.h"
#include "engine/base/action.h"
#include "engine/base/shared.h"

namespace vorn {

struct CampaignModel;
struct ClubBossModel;
struct EquipModel;
struct GuardianModel;
struct ItemData;
struct LineUpModel;
struct MinerModel;
struct PetBoostModel;
struct PetModel;
struct SkillModel;
struct UserEquip;
struct UserGuardian;
class UserPet;

/// Operations on the global state, the configuration tables and the player's records. A search gives
/// the first match in list order, and an empty result when there is none.
namespace GameUtilities {

// Global state.
/// Runs the action when the game clock ticks to SERVER_TIME + addTime. A second that is skipped never fires.
void AddTimerAction(int64_t addTime, Action<> action);
void RemoveTimerAction(int64_t finalTime);
void UpdateGameState(Enums::GameState state);
bool IsServerProduct();

// Configuration records.
Shared<PetModel> GetPetModelById(int petId);
Shared<SkillModel> GetSkillModelById(int skillId);
Shared<EquipModel> GetEquipModelById(int equipId);
Shared<GuardianModel> GetGuardianModelById(int id);
Shared<LineUpModel> GetLineUpModelById(const std::string& id);
Shared<PetBoostModel> GetPetBoost(int petId);
std::vector<Shared<PetModel>> GetListPetModelByRarity(int rarity);
std::vector<Shared<CampaignModel>> GetListCampaignByMapDiff(int mapDiff);
std::vector<Shared<CampaignModel>> GetListCampaignByMapId(int mapDiff, int mapId);
Shared<CampaignModel> GetCampaignModel(int mapDiff, int mapId, int node);
/// True when no stage has a greater difficulty, a greater map or a greater node, each compared on its own.
bool IsLastCampaign(int mapDiff, int mapId, int node);
/// The last entry of that map wins.
std::string GetMapName(int mapId);
Shared<ClubBossModel> GetClubBossModelByDiffAndNode(int diff, int node);
std::vector<Shared<ClubBossModel>> GetClubBossModelByDiff(int diff);
JsonMap GetBranchSoulModel(int level);
Shared<MinerModel> GetMinerModel(int level);
/// How many mine levels up to `level` yield the resource.
int getTotalItemAppearInMiner(int level, Enums::InfoUserView infoUserView);
Shared<ItemData> GetItemDataByKey(std::string_view key);
/// An empty picture or text key stands for keyItem.
Shared<ItemData> CreateItemData(const std::string& keyItem, bool isSeason, bool canSell, bool useID,
                                const std::string& resource, const std::string& language);

// The player's items.
/// Owned or only collected in pieces.
Shared<UserPet> GetUserPetById(int64_t petId);
/// Owned, and of a kind that the tables know.
bool CheckHavePet(int petId);
Shared<UserGuardian> GetUserGuardianById(int id);
bool CheckHaveGuardian(int guardianId);
int GetNumGuardianOwned();
Shared<UserEquip> getUserEquipById(int id);
int GetUserStoneByType(std::string_view type);
int GetSkinByPetId(int petId);
/// The first pet of that element, or of any for ""; -1 when there is none.
int getUserPetByBranch(std::string_view filterBranch);
int generatePetIdByModule(std::string_view module);

// Levels and skills.
int GetLevelByExp(int64_t exp);
int64_t GetNextExpByExp(int64_t exp);
int64_t GetPrevExpByExp(int64_t exp);
int GetMileByStar(ClampedInt star);
/// The ultimate (6) shares the rage skill's level; a skill that was never raised is level 1.
int GetLevelSkillUserPet(const Shared<UserPet>& petData, int typeSkill);

// Effect records of the game-play configuration.
JsonList GetListEffectBySkillId(int skillId);
JsonList GetListEffectByGuardianId(int guardianId);
JsonMap GetDataEffectBySkillIdAndEffectId(int skillId, int effectId);
JsonMap GetDataEffectByEffectId(int effectId);

// Updates.
void AddExp(HoldingCount bonus);
void UpdateUserGuardian(const Shared<UserGuardian>& newGuardian);
void UpdateAfterUpLevelSoul(std::string_view branch, int level);
/// Only for an item that the player already has an entry for.
void UpdateUserSeasonItem(std::string_view key, int value);
/// Adds gift2 into gift1 and returns gift1: maps merge, lists join, numbers sum as floats.
JsonMap MergeGift(const JsonMap& gift1, const JsonMap& gift2);

inline ClampedInt GetInt(const JsonMap& data, std::string_view key) { return data.GetInt(key); }
inline float GetFloat(const JsonMap& data, std::string_view key) { return data.GetFloat(key); }

}  // namespace GameUtilities
}  // namespace vorn
