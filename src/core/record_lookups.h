#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "core/enums.h"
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

/// The share of GameUtilities that works on the global state, the configuration tables and the player's records. A
/// search gives the first match in list order, and an empty result when there is none.
struct RecordLookups {
  // Global state.
  /// Runs the action when the game clock ticks to SERVER_TIME + addTime. A second that is skipped never fires.
  static void AddTimerAction(int64_t addTime, Action<> action);
  static void RemoveTimerAction(int64_t finalTime);
  static void UpdateGameState(Enums::GameState state);
  static bool IsServerProduct();

  // Configuration records.
  static Shared<PetModel> GetPetModelById(int petId);
  static Shared<SkillModel> GetSkillModelById(int skillId);
  static Shared<EquipModel> GetEquipModelById(int equipId);
  static Shared<GuardianModel> GetGuardianModelById(int id);
  static Shared<LineUpModel> GetLineUpModelById(const std::string& id);
  static Shared<PetBoostModel> GetPetBoost(int petId);
  static std::vector<Shared<PetModel>> GetListPetModelByRarity(int rarity);
  static std::vector<Shared<CampaignModel>> GetListCampaignByMapDiff(int mapDiff);
  static std::vector<Shared<CampaignModel>> GetListCampaignByMapId(int mapDiff, int mapId);
  static Shared<CampaignModel> GetCampaignModel(int mapDiff, int mapId, int node);
  /// True when no stage has a greater difficulty, a greater map or a greater node, each compared on its own.
  static bool IsLastCampaign(int mapDiff, int mapId, int node);
  /// The last entry of that map wins.
  static std::string GetMapName(int mapId);
  static Shared<ClubBossModel> GetClubBossModelByDiffAndNode(int diff, int node);
  static std::vector<Shared<ClubBossModel>> GetClubBossModelByDiff(int diff);
  static JsonMap GetBranchSoulModel(int level);
  static Shared<MinerModel> GetMinerModel(int level);
  /// How many mine levels up to `level` yield the resource.
  static int getTotalItemAppearInMiner(int level, Enums::InfoUserView infoUserView);
  static Shared<ItemData> GetItemDataByKey(std::string_view key);
  /// An empty picture or text key stands for keyItem.
  static Shared<ItemData> CreateItemData(const std::string& keyItem, bool isSeason, bool canSell, bool useID,
                                         const std::string& resource, const std::string& language);

  // The player's items.
  /// Owned or only collected in pieces.
  static Shared<UserPet> GetUserPetById(int64_t petId);
  static bool CheckHavePet(int petId);
  static Shared<UserGuardian> GetUserGuardianById(int id);
  static bool CheckHaveGuardian(int guardianId);
  static int GetNumGuardianOwned();
  static Shared<UserEquip> getUserEquipById(int id);
  static int GetUserStoneByType(std::string_view type);
  static int GetSkinByPetId(int petId);
  /// The first pet of that element, or of any for ""; -1 when there is none.
  static int getUserPetByBranch(std::string_view filterBranch);
  static int generatePetIdByModule(std::string_view module);

  // Levels and skills.
  static int GetLevelByExp(int64_t exp);
  static int64_t GetNextExpByExp(int64_t exp);
  static int64_t GetPrevExpByExp(int64_t exp);
  static int GetMileByStar(int star);
  /// The ultimate (6) shares the rage skill's level; a skill that was never raised is level 1.
  static int GetLevelSkillUserPet(const Shared<UserPet>& petData, int typeSkill);
  static int GetLevelSkillByLevelPet(const Shared<UserPet>& petData, int typeSkill);

  // Effect records of the game-play configuration.
  static JsonList GetListEffectBySkillId(int skillId);
  static JsonList GetListEffectByGuardianId(int guardianId);
  static JsonMap GetDataEffectBySkillIdAndEffectId(int skillId, int effectId);
  static JsonMap GetDataEffectByEffectId(int effectId);

  // Updates.
  static void AddExp(int bonus);
  static void UpdateUserGuardian(const Shared<UserGuardian>& newGuardian);
  static void UpdateAfterUpLevelSoul(std::string_view branch, int level);
  /// Only for an item that the player already has an entry for.
  static void UpdateUserSeasonItem(std::string_view key, int value);
  /// Adds gift2 into gift1 and returns gift1: maps merge, lists join, numbers sum as floats.
  static JsonMap MergeGift(const JsonMap& gift1, const JsonMap& gift2);

  static int GetInt(const JsonMap& data, std::string_view key) { return data.GetInt(key); }
  static float GetFloat(const JsonMap& data, std::string_view key) { return data.GetFloat(key); }
};

}  // namespace vorn
