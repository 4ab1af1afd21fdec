#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "core/json.h"
#include "core/number_map.h"
#include "core/singleton.h"
#include "engine/base/shared.h"
#include "engine/render/sprite.h"

namespace vorn {

class Image;
class UIUpgradePetManager;
class UserPet;
struct PetModel;

/// The logic of the pet detail screen: the pet that is shown, what may be done with it, and the level, skill and
/// element-soul requests. `UIUpgradePetManager` is its view.
class UpgradePetManager : public Singleton<UpgradePetManager> {
 public:
  /// The normal attack, the special attack and the pet's two own skills, numbered from 1.
  static constexpr int kSkillSlots = 4;

  /// The pet house clears it when it opens a pet; it is set again a frame after the pet is shown.
  static inline bool ALLOW_CLICK = true;
  /// Opened from a line-up: nothing leads on to other screens, and closing only hides.
  static inline bool JUST_UPGRADE = false;
  /// Each runs once: a frame after a pet is shown, and when the screen closes.
  static inline Action<> OnComplete, OnActionClose;
  /// Gets the level after every level-up.
  static inline Action<int> OnUpgradeComplete;
  /// Runs when the screen is shown, and is forgotten when it is hidden.
  static inline Action<> OnShowComplete;
  static void DisposeEvent();
  /// The detail that the router keeps, shown or hidden behind another screen. Its tabs and its lore take their answers
  /// in through it, since an answer may arrive after the detail has given way; `Instance()` finds a hidden detail only
  /// if it was looked for while it was shown.
  static UpgradePetManager& Kept();

  /// The tab is 1 (upgrade), 2 (equipment), 3 (runes), or -1 for the first.
  void LoadInfoPet(int id, bool multiPetMode, int curTab);
  /// The one receiver of the changed pets' ids when the screen closes.
  void AddEventCloseSelect(Action<const std::vector<int>&> callback) { OnCloseUpgradePet = std::move(callback); }
  void OnClose();
  void AddPetChangedData(int id);

  // The current pet.
  int CurrentPetID() const { return curIDPet; }
  Shared<PetModel> CurrentPet() const { return petMod; }
  Shared<UserPet> CurrentUserPet() const { return petUser; }
  Ref<UIUpgradePetManager> UIUpgradePet() const { return uiUpgradepet; }
  bool IsOwned() const;
  /// 1 for a pet that is held only in pieces.
  ClampedInt CurrentPetLevel() const;
  ClampedInt CurrentPetEvolve() const;
  ClampedInt CurrentPetStar() const;
  int CurrentPetEnhance() const;
  int CurrentPetSkin() const;
  const std::string& CurrentPetBranch() const;
  bool IsMaxLevel() const;
  bool CheckCanEvolve() const;
  /// The level at which the current evolve stage ends.
  int GetLevelToEvolve() const;

  // Its stats, with runes and equipment.
  int GetValuePetForge() const;
  int GetValuePetBlood() const;
  int GetValuePetDamage() const;
  float GetValuePetArmor() const;
  float GetValuePetArmorPenetration() const;
  float GetValuePointArmorPenetration() const;
  float GetValuePetCritical() const;
  float GetValuePetReduceDamage() const;
  float GetValuePetResist(std::string_view element) const;
  /// Against the element that it beats.
  float GetValuePetResist() const { return GetValuePetResist(GetTypeResistByBrand()); }
  /// The element that the given one, or else the pet's own, beats.
  std::string GetTypeResistByBrand(std::string_view element = "") const;

  // Its type's stats.
  int PetBloodBase() const;
  int PetDamageBase() const;
  float PetArmorBase() const;
  /// 0 for a value with a fraction.
  int PetResistBase(std::string_view element) const;

  ObscuredIntMap GetRune() const;
  float GetRuneByType(std::string_view type) const;
  /// In per cent.
  float getBonusRuneByType(std::string_view type) const;

  // The gains that are shown. Unlike the stats they count the enhance stage and leave equipment out.
  int GetValuePetBloodLevelPlus(ClampedInt level) const;
  int GetValuePetDamageLevelPlus(ClampedInt level) const;
  int GetValuePetArmorLevelPlus(ClampedInt level) const;
  int GetValuePetResistLevelPlus(ClampedInt level) const;
  int GetValuePetBloodEvolvePlus() const;
  int GetValuePetDamageEvolvePlus() const;
  int GetValuePetArmorEvolvePlus() const;
  int GetValuePetResistEvolvePlus() const;
  /// The base value grown by level, evolve, star and enhance.
  float calculationValue(float base) const { return grown(base, CurrentPetLevel(), CurrentPetEvolve()); }
  /// Sums the worn equipment again and, with `isBonus`, shows what has changed.
  void UpdateBonusFromEquip(bool isBonus, bool isEffect);

  // The price of the next level.
  int GetRequiredGoldUpgrade() const;
  int GetRequiredStoneUpgrade() const;
  int GetMyStone() const;
  bool CheckEnoughMarterialUpgrade() const;

  // Pictures.
  Sprite GetSpriteBackGroundBranch(std::string_view element) const { return picturesOf(element).Background; }
  Sprite GetStoneSpriteByBranch(std::string_view element) const { return picturesOf(element).Stone; }
  Sprite GetSpriteBranchSoulIcon() const { return picturesOf(CurrentPetBranch()).BranchSoul; }
  Sprite GetSpriteBranchSoul(const std::string& element) const;
  Sprite GetSpriteBranchSoul() const { return GetSpriteBranchSoul(CurrentPetBranch()); }
  Sprite GetSpriteIconPieceByType(int type) const;
  Sprite GetSpriteBorderByType(int type) const;
  /// The image's grandparent, the skill's row, is hidden until the icon has arrived.
  void LoadImageSkill(const Ref<Image>& rawImage, int index);

  // The player's records.
  static void UpdateUserPet(const Shared<UserPet>& newPet);
  void ResetCurUserPet();
  void updateMoney() const;

  // Requests.
  void DoUpgradeLevelPet() { requestLevels(false); }
  /// As many levels as the server grants.
  void DoUpgradeLevelMaxPet() { requestLevels(true); }
  void OnUpgradeSkillHandle(int skillID, bool isHold);
  void OnUpgradeBranchSoulHandle();

  // Red dots and buttons of the view.
  bool CheckNotifyUpgradeButton() const;
  bool CheckNotifyEvolveButton() const;
  void CheckNotifyUpgradeTab() const;
  void CheckNotifyEquipTab() const;
  void CheckNotifyRuneTab() const;
  void CheckNotifySkill(int index) const;
  void CheckAllSkillNotify() const;
  /// After the gold or the stones changed: whatever they may no longer pay for, or now pay for.
  void RecheckOffers() const;
  void checkButtonAwaken() const;
  void CheckShowButtonStory() const;
  /// Whether the pet's next star can be paid for.
  static bool checkNotifyPetAwaken(int id);

  int curIDPet = 0;
  /// A temporary level-1 record when the player has none.
  Shared<UserPet> petUser;
  Shared<PetModel> petMod;
  /// Opened from the pet house, so there is a next and a previous pet.
  bool isMultiPetMode = false;
  Ref<UIUpgradePetManager> uiUpgradepet;
  std::vector<Sprite> resouceStar, iconEvolutionSprite;

 private:
  struct ResourceBranchIcon {
    std::string Branch;
    Sprite BranchSoul, Stone, Background;
    FIELDS(Branch, BranchSoul, Stone, Background)
  };

  void OnCreate() override;
  void OnEnable() override { OnShowComplete(); }
  void OnDisable() override { OnShowComplete.Clear(); }
  static Routine announceShown();
  ResourceBranchIcon picturesOf(std::string_view element) const;

  float grown(float base, ClampedInt level, ClampedInt evolve) const;
  int shownValue(float base, ClampedInt level, ClampedInt evolve, std::string_view rune) const;
  int calculationValuePlusNextLevel(float base, ClampedInt level, std::string_view rune) const;
  int calculationValuePlusNextEvolve(float base, std::string_view rune) const;

  void requestLevels(bool all);
  void onUpgradePetComplete(const std::string& result);
  void applyLevelUp(const JsonMap& data);
  void OnUpgradeSkillComplete(const std::string& result);
  std::string skillName(int slot) const;
  void OnUpgradeBranchSoulComplete(const std::string& result);

  std::vector<Sprite> resouceBorderName, resouceIconPiece, resouceBranchSoul;
  std::vector<ResourceBranchIcon> branchSprites;
  FIELDS(uiUpgradepet, resouceStar, iconEvolutionSprite, resouceBorderName, resouceIconPiece, resouceBranchSoul,
         branchSprites)

  bool isWaiting = false;    // for a level
  bool isUpgrading = false;  // a skill or the element soul
  int curSkillIDUpgrade = 0;
  std::vector<int> listPetChange;
  Action<const std::vector<int>&> OnCloseUpgradePet;
};

}  // namespace vorn
