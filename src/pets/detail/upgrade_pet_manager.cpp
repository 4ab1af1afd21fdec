// Opening and closing, the reads of the current pet, and its gains.

#include "pets/detail/upgrade_pet_manager.h"

#include <algorithm>
#include <array>
#include <cmath>

#include "app/main_game_controller.h"
#include "app/reload.h"
#include "core/config/data_upgrade_config.h"
#include "core/constants/server_key.h"
#include "core/game_utilities.h"
#include "core/number_text.h"
#include "core/player/bounded_stat.h"
#include "core/player/stat_elements.h"
#include "core/player/user_info.h"
#include "core/player/user_pet.h"
#include "core/player/user_stocks.h"
#include "core/whole_numbers.h"
#include "engine/ui/image.h"
#include "pets/detail/detail_support.h"
#include "pets/detail/ui_upgrade_pet_manager.h"
#include "pets/house/pet_readiness.h"
#include "pets/skill_icons.h"
#include "ui/lists/screen_pools.h"

namespace vorn {

REGISTER_COMPONENT(UpgradePetManager)

namespace {

/// By evolve stage.
constexpr std::array kStageEndLevels = {30, 40, 50, 60, 70, 80, 100};
constexpr int kLastStage = kStageEndLevels.size() - 1;
constexpr int kLastLevelWithGains = 100;

constexpr float kGrowthPerLevel = 1.01f;
constexpr float kGrowthPerEvolve = 1.05f;
constexpr float kGrowthPerStar = 1.2f;
constexpr float kGrowthPerEnhance = 1.4f;
constexpr float kGrowthPerMilestone = 1.2f;

struct Element {
  const char* letter;
  const char* beats;
  const char* resistGain;
};

constexpr Element kElements[] = {
    {PetBranch::Fire, PetBranch::Earth, "resist_fire"},       {PetBranch::Earth, PetBranch::Thunder, "resist_earth"},
    {PetBranch::Thunder, PetBranch::Water, "resist_thunder"}, {PetBranch::Water, PetBranch::Fire, "resist_water"},
    {PetBranch::Light, PetBranch::Dark, "resist_light"},      {PetBranch::Dark, PetBranch::Light, "resist_dark"},
};

/// Steps are counted in floats: a record's counts may lie anywhere in an int's range.
template <WholeOperand Steps>
float power(float growth, const Steps& steps) {
  return std::pow(growth, static_cast<float>(steps));
}

Sprite ofType(const std::vector<Sprite>& sprites, int type) {
  return sprites.empty() ? Sprite() : sprites[std::clamp(type, 1, IntCount(sprites)) - 1];
}

/// The stats that equipment changes.
struct WornStats {
  explicit WornStats(const UserPet& pet)
      : hp(pet.GetBloodAfterBonus()),
        damage(pet.GetDamageAfterBonus()),
        armor(pet.GetArmorAfterBonus()),
        penetration(pet.GetArmorPenetrationAfterBonus()),
        pointPenetration(pet.GetPointArmorPenetrationAfterBonus()),
        critical(pet.GetCriticalAfterBonus()),
        reduceDamage(pet.ReduceDamage),
        resist(pet.GetResistAfterBonus()) {}

  JsonMap GainsSince(const WornStats& old) const {
    const JsonMap gains{{"hp", hp - old.hp},
                        {"damage", damage - old.damage},
                        {"armor", armor - old.armor},
                        {"armor_penetration", penetration - old.penetration},
                        {"point_armor_penetration", pointPenetration - old.pointPenetration},
                        {"critical", critical - old.critical},
                        {"reduce_damage", reduceDamage - old.reduceDamage}};
    const auto resistGain = [&](const char* element) { return resist.Get(element) - old.resist.Get(element); };
    const auto isLikeFire = [&](const char* element) { return resistGain(element) == resistGain(PetBranch::Fire); };
    if (std::all_of(kStatElements.begin(), kStatElements.end(), isLikeFire)) {
      return gains.Set("resist", resistGain(PetBranch::Fire));
    }
    for (const Element& element : kElements) gains.Set(element.resistGain, resistGain(element.letter));
    return gains;
  }

  int hp, damage;
  float armor, penetration, pointPenetration, critical, reduceDamage;
  ObscuredIntMap resist;
};

}  // namespace

UpgradePetManager& UpgradePetManager::Kept() { return *MainGameController::Instance().mUpgradePet.Get(); }

void UpgradePetManager::DisposeEvent() {
  ALLOW_CLICK = true;
  OnComplete.Clear();
  OnUpgradeComplete.Clear();
  OnActionClose.Clear();
  OnShowComplete.Clear();
}
ON_RELOAD(UpgradePetManager::DisposeEvent)

void UpgradePetManager::OnCreate() {
  PoolEquipController::Instance().InitPool();
  PoolEquipController::Instance().InitPoolEffectUpgrade();
}

void UpgradePetManager::LoadInfoPet(int id, bool multiPetMode, int curTab) {
  curIDPet = id;
  isMultiPetMode = multiPetMode;
  petUser = GameUtilities::GetUserPetById(id);
  if (!petUser) petUser = MakeShared<UserPet>(id, 1);
  petMod = petUser->PetMod;
  UpdateBonusFromEquip(false, true);
  uiUpgradepet->InitDataPet(curIDPet, curTab);

  CheckNotifyEquipTab();
  CheckNotifyRuneTab();
  CheckNotifyUpgradeTab();
  checkButtonAwaken();
  CheckShowButtonStory();
  // The screen outlives a reload, after which an answer that it was waiting for never comes.
  isWaiting = false;
  isUpgrading = false;
  StartRoutine(announceShown());
}

Routine UpgradePetManager::announceShown() {
  co_await NextFrame();
  ALLOW_CLICK = true;
  OnComplete.Take()();
}

void UpgradePetManager::OnClose() {
  if (JUST_UPGRADE) {
    SetActive(false);
  } else {
    OnCloseUpgradePet(listPetChange);
  }
  MainGameController::Instance().HideInfoUser();
  MainGameController::Instance().CheckNotifyPetHouse();
  OnActionClose.Take()();
  JUST_UPGRADE = false;
  listPetChange.clear();
}

void UpgradePetManager::AddPetChangedData(int id) {
  if (std::find(listPetChange.begin(), listPetChange.end(), id) == listPetChange.end()) listPetChange.push_back(id);
}

bool UpgradePetManager::IsOwned() const { return petUser && petUser->Stat == 1; }
ClampedInt UpgradePetManager::CurrentPetLevel() const {
  return petUser && petUser->Stat != 0 ? petUser->Level : ClampedInt(1);
}
ClampedInt UpgradePetManager::CurrentPetEvolve() const { return petUser ? petUser->Evolve : ClampedInt(); }
ClampedInt UpgradePetManager::CurrentPetStar() const { return petUser ? petUser->Star : ClampedInt(); }
int UpgradePetManager::CurrentPetEnhance() const { return petUser ? petUser->Enhance : 0; }
int UpgradePetManager::CurrentPetSkin() const { return petUser->Skin(); }
const std::string& UpgradePetManager::CurrentPetBranch() const { return petMod->Branch; }

bool UpgradePetManager::IsMaxLevel() const {
  return petUser->Level >= DataUpgradeConfig::GetLevelMaxByType(petMod->Type);
}

bool UpgradePetManager::CheckCanEvolve() const { return petUser->Stat != 0 && PetReadiness::CheckCanEvolve(*petUser); }

int UpgradePetManager::GetLevelToEvolve() const {
  return kStageEndLevels[std::clamp(CurrentPetEvolve().Value(), 0, kLastStage)];
}

int UpgradePetManager::GetValuePetForge() const { return petUser->GetPower(); }
int UpgradePetManager::GetValuePetBlood() const { return petUser->GetBloodAfterBonus(); }
int UpgradePetManager::GetValuePetDamage() const { return petUser->GetDamageAfterBonus(); }
float UpgradePetManager::GetValuePetArmor() const { return petUser->GetArmorAfterBonus(); }
float UpgradePetManager::GetValuePetArmorPenetration() const { return petUser->GetArmorPenetrationAfterBonus(); }
float UpgradePetManager::GetValuePointArmorPenetration() const { return petUser->GetPointArmorPenetrationAfterBonus(); }
float UpgradePetManager::GetValuePetCritical() const { return petUser->GetCriticalAfterBonus(); }
float UpgradePetManager::GetValuePetReduceDamage() const { return petUser->GetReduceDamage(); }

float UpgradePetManager::GetValuePetResist(std::string_view element) const {
  return static_cast<float>(petUser->GetResistAfterBonus().Get(element));
}

std::string UpgradePetManager::GetTypeResistByBrand(std::string_view element) const {
  if (element.empty()) element = CurrentPetBranch();
  for (const Element& each : kElements) {
    if (element == each.letter) return each.beats;
  }
  return PetBranch::NONE;
}

int UpgradePetManager::PetBloodBase() const { return petMod->Hp; }
int UpgradePetManager::PetDamageBase() const { return petMod->Damage; }
float UpgradePetManager::PetArmorBase() const { return petMod->Armor; }

int UpgradePetManager::PetResistBase(std::string_view element) const {
  if (element.empty()) element = CurrentPetBranch();
  return ParseNumber<int>(fmt::to_string(petMod->ResistBranch.Get(element))).Value();
}

ObscuredIntMap UpgradePetManager::GetRune() const { return petUser->Rune; }
float UpgradePetManager::GetRuneByType(std::string_view type) const { return static_cast<float>(GetRune().Get(type)); }
float UpgradePetManager::getBonusRuneByType(std::string_view type) const { return petUser->getBonusRuneByType(type); }

float UpgradePetManager::grown(float base, ClampedInt level, ClampedInt evolve) const {
  const ClampedInt star = CurrentPetStar();
  return BoundedStat(power(kGrowthPerLevel, level - 1) * base * power(kGrowthPerEvolve, evolve) *
                     power(kGrowthPerStar, star) * power(kGrowthPerEnhance, CurrentPetEnhance()) *
                     power(kGrowthPerMilestone, GameUtilities::GetMileByStar(star)));
}

int UpgradePetManager::shownValue(float base, ClampedInt level, ClampedInt evolve, std::string_view rune) const {
  return FloorToInt(grown(base, level, evolve) * (getBonusRuneByType(rune) / 100 + 1));
}

int UpgradePetManager::calculationValuePlusNextLevel(float base, ClampedInt level, std::string_view rune) const {
  if (level - 1 > kLastLevelWithGains) return 0;
  const ClampedInt evolve = CurrentPetEvolve();
  return IntDifference(shownValue(base, level, evolve, rune), shownValue(base, CurrentPetLevel(), evolve, rune));
}

int UpgradePetManager::calculationValuePlusNextEvolve(float base, std::string_view rune) const {
  const ClampedInt level = CurrentPetLevel();
  if (level > kLastLevelWithGains) return 0;
  const ClampedInt evolve = CurrentPetEvolve();
  return IntDifference(shownValue(base, level, evolve + 1, rune), shownValue(base, level, evolve, rune));
}

int UpgradePetManager::GetValuePetBloodLevelPlus(ClampedInt level) const {
  return calculationValuePlusNextLevel(PetBloodBase(), level, "hp");
}

int UpgradePetManager::GetValuePetDamageLevelPlus(ClampedInt level) const {
  return calculationValuePlusNextLevel(PetDamageBase(), level, "damage");
}

int UpgradePetManager::GetValuePetArmorLevelPlus(ClampedInt level) const {
  return calculationValuePlusNextLevel(PetArmorBase(), level, "armor");
}

int UpgradePetManager::GetValuePetResistLevelPlus(ClampedInt level) const {
  return calculationValuePlusNextLevel(PetResistBase(GetTypeResistByBrand()), level, "resist");
}

int UpgradePetManager::GetValuePetBloodEvolvePlus() const {
  return calculationValuePlusNextEvolve(PetBloodBase(), "hp");
}

int UpgradePetManager::GetValuePetDamageEvolvePlus() const {
  return calculationValuePlusNextEvolve(PetDamageBase(), "damage");
}

int UpgradePetManager::GetValuePetArmorEvolvePlus() const {
  return calculationValuePlusNextEvolve(PetArmorBase(), "armor");
}

int UpgradePetManager::GetValuePetResistEvolvePlus() const {
  return calculationValuePlusNextEvolve(PetResistBase(GetTypeResistByBrand()), "resist");
}

void UpgradePetManager::UpdateBonusFromEquip(bool isBonus, bool isEffect) {
  if (!petUser) return;
  const WornStats before(*petUser);
  petUser->updateEquip();
  petUser->UpdatePowerValue();
  if (isBonus) uiUpgradepet->ShowEffectAfterWearEquip(WornStats(*petUser).GainsSince(before), isEffect);
}

int UpgradePetManager::GetRequiredGoldUpgrade() const {
  return DataUpgradeConfig::getRequiredUpgradeLevel((petUser->Level + 1).Value()).GetInt(ServerKey::GOLD).Value();
}

int UpgradePetManager::GetRequiredStoneUpgrade() const {
  return DataUpgradeConfig::getRequiredUpgradeLevel((petUser->Level + 1).Value()).GetInt(ServerKey::STONE).Value();
}

int UpgradePetManager::GetMyStone() const { return GameUtilities::GetUserStoneByType(CurrentPetBranch()); }

bool UpgradePetManager::CheckEnoughMarterialUpgrade() const {
  return PetReadiness::CheckEnoughMarterialUpgrade(*petUser);
}

UpgradePetManager::ResourceBranchIcon UpgradePetManager::picturesOf(std::string_view element) const {
  for (const ResourceBranchIcon& pictures : branchSprites) {
    if (pictures.Branch == element) return pictures;
  }
  return {};
}

Sprite UpgradePetManager::GetSpriteBranchSoul(const std::string& element) const {
  for (const Sprite& picture : resouceBranchSoul) {
    if (picture.Name() == "NguyentoHe_" + element) return picture;
  }
  return {};
}

Sprite UpgradePetManager::GetSpriteIconPieceByType(int type) const { return ofType(resouceIconPiece, type); }
Sprite UpgradePetManager::GetSpriteBorderByType(int type) const { return ofType(resouceBorderName, type); }

void UpgradePetManager::LoadImageSkill(const Ref<Image>& rawImage, int index) {
  const Ref<Node> row = rawImage->GetNode()->Parent()->Parent();
  SkillIcons::Load(this, rawImage, row, curIDPet, index);
}

void UpgradePetManager::UpdateUserPet(const Shared<UserPet>& newPet) {
  for (Shared<UserPet>& pet : UserInfo::UserPets) {
    if (pet->Id == newPet->Id) pet = newPet;
  }
}

void UpgradePetManager::ResetCurUserPet() { petUser = GameUtilities::GetUserPetById(curIDPet); }

void UpgradePetManager::updateMoney() const {
  RefreshCounters({Enums::InfoUserView::Gold, StoneCounterOf(CurrentPetBranch())});
}

}  // namespace vorn
