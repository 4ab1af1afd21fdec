/*
 * Works out which asset bundles a scene or a set of pets needs, and where bundles are found. For
 * pets the list grows in a fixed order: the model first, then either a guardian's effects or the
 * pet's battle bundle and the effects of its skills. All pet and effect names are built by
 * BundleNames, so their pattern is kept in one place. The record of unloaded pets is shared state
 * in GameStatic, and asking about a pet here changes it.
 */
#include "core/utilities/assets.h"

#include "core/config/pet_model.h"
#include "core/constants/game_constants.h"
#include "core/constants/name_asset_bundle.h"
#include "core/constants/url_constant.h"
#include "core/game_static.h"
#include "core/utilities/collections.h"
#include "core/utilities/records.h"
#include "engine/base/log.h"

namespace vorn {

std::string BundleNames::Pet(int petId, int skin) { return fmt::format("pet/pet_{}_{}", petId, skin); }
// The battle bundle is named as an effect: pet 12 with skin 1 gives `effect/gp_pet_12_1`.
std::string BundleNames::PetGamePlay(int petId, int skin) {
  return EffectGamePlay(fmt::format("pet_{}_{}", petId, skin));
}
std::string BundleNames::EffectGamePlay(std::string_view effect) { return fmt::format("effect/gp_{}", effect); }

namespace GameUtilities {
namespace {

// These scenes share the one GAME_PLAY bundle. A battle scene that is not listed here gets an
// empty list from GetListAssetByScene().
constexpr std::string_view kBattleScenes[] = {GameConstants::ARENA_SCENE,           GameConstants::ARENA_PVP_SCENE,
                                              GameConstants::ARENA_SKILL_SCENE,     GameConstants::BOSS_SCENE,
                                              GameConstants::TOWER_SCENE,           GameConstants::WORLD_BOSS_SCENE,
                                              GameConstants::CLUB_BOSS_SCENE,       GameConstants::CLUB_WAR_SCENE,
                                              GameConstants::LAND_WAR_SCENE,        GameConstants::HELL_GATE_SCENE,
                                              GameConstants::HUNT_GUARDIAN_SCENE,   GameConstants::NEW_PET_EVENT_SCENE,
                                              GameConstants::ACIENT_TREASURE_SCENE, GameConstants::TUTORIAL_SCENE};

void addEffectBundles(const JsonList& effects, std::vector<std::string>& bundles) {
  for (const JsonMap& effect : effects.Maps()) bundles.push_back(BundleNames::EffectGamePlay(effect.GetString("name")));
}

// The model keeps its skills by skin, with the number as a text key, so skin 2 reads the list
// under "2". An unknown pet gives no skills, and the caller still keeps the two bundle names it
// has already added.
std::vector<int> skillsOf(const PetSkin& pet) {
  const Shared<PetModel> model = GetPetModelById(pet.Id);
  if (!model) {
    Log::Warning("Unknown pet type {}: its skills' effects are not loaded", pet.Id);
    return {};
  }
  const JsonList skills = model->Skill.GetList(std::to_string(pet.Skin));
  if (!skills) Log::Debug("listSkill ");
  const std::vector<ClampedInt> ids = skills.ToInts();
  return {ids.begin(), ids.end()};
}

}  // namespace

std::string GetPlatformAssetBundle() { return "Android"; }
std::string GetURLAsset() { return UrlConstant::URL_ASSET; }
// Nothing is put between the base address and the platform, so the base has to end with its own
// separator. The result ends with a slash, ready for a bundle name.
std::string GetURLAssetBundle() { return GetURLAsset() + GetPlatformAssetBundle() + "/"; }

// Names must match exactly; a scene outside the three groups needs nothing and gives an empty
// list.
std::vector<std::string> GetListAssetByScene(std::string_view sceneName) {
  if (sceneName == GameConstants::HOME_SCENE) {
    return {NameAssetBundle::HOME, NameAssetBundle::MAIN_ASSET, NameAssetBundle::TEXT_LEVEL};
  }
  if (sceneName == GameConstants::SELECT_PET_SCENE) return {NameAssetBundle::SELECT_PET};
  if (GameExtension::Contains(kBattleScenes, sceneName)) return {NameAssetBundle::GAME_PLAY};
  return {};
}

// Works on its own copy, so the caller's list stays as it was unless it is moved in.
std::vector<std::string> AddAssetGameplay(std::vector<std::string> listAsset) {
  listAsset.insert(listAsset.end(), {NameAssetBundle::SOUND_PET, NameAssetBundle::TEXT_EFFECT_GAMEPLAY,
                                     NameAssetBundle::RESULT_ENDGAME});
  return listAsset;
}

std::vector<std::string> GenerenateListResourceByListPet(const std::vector<PetSkin>& petSkins) {
  std::vector<std::string> bundles;
  for (const PetSkin& pet : petSkins) {
    bundles.push_back(BundleNames::Pet(pet.Id, pet.Skin));
    if (GameConstants::IsGuardianPetId(pet.Id)) {
      // A guardian's effects depend on its id alone; its skin only picks the model.
      addEffectBundles(GetListEffectByGuardianId(pet.Id), bundles);
      continue;
    }
    bundles.push_back(BundleNames::PetGamePlay(pet.Id, pet.Skin));
    for (const int skillId : skillsOf(pet)) addEffectBundles(GetListEffectBySkillId(skillId), bundles);
  }
  return bundles;
}

bool CheckPetUnloaded(int petId) {
  std::vector<int>& unloaded = GameStatic::LIST_PET_UNLOADED;
  const auto found = std::find(unloaded.begin(), unloaded.end(), petId);
  if (found == unloaded.end()) return false;
  // Only the first match goes, so an id listed twice answers true twice and then false.
  unloaded.erase(found);
  return true;
}

bool LoadingHaveProgress(Enums::TypeLoading typeLoading) {
  using enum Enums::TypeLoading;
  constexpr Enums::TypeLoading kWithBar[] = {Boss, Arena, Tower, CheckingResource, AcientTreasure, HellGate};
  return GameExtension::Contains(kWithBar, typeLoading);
}

}  // namespace GameUtilities
}  // namespace vorn
