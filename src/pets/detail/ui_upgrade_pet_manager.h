#pragma once

#include <map>
#include <string>
#include <vector>

#include "app/basic_module.h"
#include "core/json.h"
#include "engine/base/shared.h"

namespace vorn {

class BackComponent;
class Camera;
class EquipmentManager;
class EvolvePetManager;
class EvolveSprite;
class HoldButtonEvent;
class Image;
class PetController;
class RarityImage;
class RuneMananger;
class StarSprite;
class Text;
class Toggle;
class TooltipBranchSoulController;
class UpgradePetManager;
class UserPet;

/// The view of the pet detail screen: the pet with its skills and element soul, and the upgrade, equipment and rune
/// tabs. What it may offer is decided by the `UpgradePetManager` on the same node.
class UIUpgradePetManager : public BasicModule {
 public:
  enum class TYPE_TAB { UPGRADE = 1, EQUIPMENT = 2, RUNE = 3 };

  /// Runs once, when the player turns to the equipment tab.
  static inline Action<> OnToggleEquipment;
  static void DisposeEvent() { OnToggleEquipment.Clear(); }

  void InitDataPet(int idPet, int tab);
  void initUpgradePetTab();
  /// Makes closing the screen the next back action.
  void AddBackAction();
  /// Refreshes the stat panel while it is open.
  void ShowInfoPetPanel();

  // After a confirmed change.
  void onUpgradeLevelPetComplete();
  void UpdateUILevelSkill(const Shared<UserPet>& pet, int index);
  void OnUpdateAfterUpBranchsoul();
  /// The level-up or evolve costs, in red where the stock falls short, and their button's dot.
  void showHub();
  void ShowEffectAfterUpgrade(const JsonMap& gains, bool onlyText);
  void ShowEffectAfterUpgradeRune(const JsonMap& gains, bool isEffect);
  void ShowEffectAfterWearEquip(const JsonMap& gains, bool isEffect);
  void ShowEffectAfterEvolve(const JsonMap& gains);

  // Red dots, and the buttons that come and go.
  void ShowNotifyUpgradeButton(bool isShow) { showMark(transNotifyUpgradeButton, isShow); }
  void ShowNotifyEvolveButton(bool isShow) { showMark(transNotifyEvolveButton, isShow); }
  void ShowNotifyUpgradeTab(bool isShow) { showMark(transNotifyUpgradeTab, isShow); }
  void ShowNotifyEquipTab(bool isShow) { showMark(transNotifyEquipTab, isShow); }
  void ShowNotifyRuneTab(bool isShow) { showMark(transNotifyRuneTab, isShow); }
  void ShowNotifyStory(bool isShow) { showMark(transNotifyStory, isShow); }
  void ShowButtonAwaken(bool isShow) { showMark(btnAwaken, isShow); }
  void ShowButtonStory(bool isShow) { showMark(btnStory, isShow); }
  void ShowNotifyGoToAwaken(bool isShow);
  void ShowNotifySkill(int index, bool isShow);
  void CheckShowButtonBranchSoul();

  // What the tutorial points at.
  Ref<Node> GetTransformButtonUpgrade() const;
  Ref<Node> TransformToggleEquip() const;
  /// The price of the next level, beside the level-up button.
  Ref<Node> TransformUpgradePrice() const;
  /// The pet's power figure.
  Ref<Node> TransformPower() const;
  /// The pet's level and the most that it can reach.
  Ref<Node> TransformLevel() const;
  Ref<Node> transformButtonAutoWear;
  /// Empty while the screen is an overlay, whose positions are screen pixels already.
  Ref<Camera> ModuleCamera;

 private:
  void OnCreate() override;
  void OnDisable() override;
  UpgradePetManager& logic() const;
  static void showMark(const Ref<Node>& mark, bool isShow);

  // The pet.
  void showHeader();
  void showPieces();
  void loadModel();
  void createModel(int idPet, const std::string& bundle);
  void unloadModelBundle();
  void OnClickPetDummy();

  // Tabs.
  void chooseTab(int tab);
  Ref<Toggle> toggleOf(TYPE_TAB tab) const;
  void openCurrentTab();
  void hideAllTabs();
  void onToggle(TYPE_TAB tab, bool isOn);
  bool mayTurnTo(TYPE_TAB tab) const;
  bool mayOpenRunes() const;

  // Levelling and evolving.
  void showLevelAndStats();
  void showEvolveMarks();
  void showCosts();
  bool checkCanLevelUp() const;
  void OnUpgradeClick();
  void OnUpgradeHoldClick();
  void forgetClicks();
  Routine forgetClicksLater();
  void OnEvolveClick();
  void onCbCloseEvolve();

  // The stat panel.
  void OnButtonInfoPetClick();
  void showStatRow(const std::string& row, std::string value);
  float damageReduction() const;

  // Skills and the element soul.
  void bindSkills();
  void showSkills();
  void showSkillLevels(const Shared<UserPet>& pet);
  void OnClickShowSkill(int row);
  void showBranchSoul();
  void onClickInfoBranchSoul();
  void onClickUpgradeBranchSoul();

  // Effects.
  void showStatTexts(const JsonMap& gains, float seconds);
  void hideAllEffects();
  void hideEffectHolderAfter(float seconds);
  Routine hideEffectHolder(float delay);

  // The top bar, and the ways to other screens.
  void showInfoUser();
  void showRuneInfoUser();
  Action<> goldPlus(Action<> leave, void (UIUpgradePetManager::*showBar)());
  void closeWithPetHouse();
  bool mayLeave() const;
  void OnNextPetClick() { stepToPet(true); }
  void OnPrePetClick() { stepToPet(false); }
  void stepToPet(bool forward);
  void goToAwaken();
  void onShowStory();
  void onClickSharePet();
  void onClickShareToGuild();
  void onClickShareToWorld();
  void hideSharePetBox();
  void onClickPiecePlus();
  void onClickButtonHelp();
  void onCloseModuleClick();

  Ref<Toggle> btnUpgrade, btnEquipment, btnRune;
  Ref<Node> transUpgradeTab, transNotOwnedHub, transMaxLevelHub, transEvolutionHub, transUpgradeHub;
  Ref<EquipmentManager> equipTabManager;
  Ref<RuneMananger> runeTabManager;
  Ref<EvolvePetManager> evolveManager;
  Ref<HoldButtonEvent> btnUpgradeLevel;
  Ref<Text> txtLevel, txtForge, txtBlood, txtDamage, txtShield, txtCrit, txtGold, txtStone;
  Ref<Image> imgStone;
  Ref<EvolveSprite> transEvolutionIcon;

  Ref<Text> txtNamePet, txtQuantityPiece;
  Ref<Image> iconBranch, imgBackground, imgBorderName, imgIconPiece;
  Ref<RarityImage> petRarity;
  Ref<StarSprite> transStar;
  Ref<Node> transBoosted, transPet, goLoading, transInfoPet, transContentInfo;

  std::vector<Ref<Node>> transSkills;
  std::vector<Ref<Image>> listRawImgSkill;
  std::vector<Ref<HoldButtonEvent>> btnUpgradeSkills;
  Ref<Image> imgBranchSoulLevel, imgBranchSoulIcon;
  Ref<Text> txtBranchSoulLevel, txtBranchSoulQuantity;
  Ref<TooltipBranchSoulController> tooltipBranchSoul;

  Ref<Node> transEffectContain, transEffectLevel, transEffectWearEquip, transEffectUpgradeRune, transEffectUpgradeSkill;
  Ref<Node> transContainerEffectEvolve, transContainerEffectChiSo;
  Ref<Node> btnNextPet, btnPrePet, btnShare, btnMaskShare, transSharePetBox, btnPiecePlus, btnUpgradeBranchSoul;
  Ref<Node> btnAwaken, btnStory, transNotifyButtonAwaken, transNotifyEffect, transNotifyStory;
  Ref<Node> transNotifyUpgradeTab, transNotifyEquipTab, transNotifyRuneTab;
  Ref<Node> transNotifyUpgradeButton, transNotifyEvolveButton;
  Ref<BackComponent> backComponent;

  FIELDS(btnUpgrade, btnEquipment, btnRune, transUpgradeTab, transNotOwnedHub, transMaxLevelHub, transEvolutionHub,
         transUpgradeHub, equipTabManager, runeTabManager, evolveManager, btnUpgradeLevel, txtLevel, txtForge, txtBlood,
         txtDamage, txtShield, txtCrit, txtGold, txtStone, imgStone, transEvolutionIcon, txtNamePet, txtQuantityPiece,
         iconBranch, imgBackground, imgBorderName, imgIconPiece, petRarity, transStar, transBoosted, transPet,
         goLoading, transInfoPet, transContentInfo, transSkills, listRawImgSkill, btnUpgradeSkills, imgBranchSoulLevel,
         imgBranchSoulIcon, txtBranchSoulLevel, txtBranchSoulQuantity, tooltipBranchSoul, transEffectContain,
         transEffectLevel, transEffectWearEquip, transEffectUpgradeRune, transEffectUpgradeSkill,
         transContainerEffectEvolve, transContainerEffectChiSo, btnNextPet, btnPrePet, btnShare, btnMaskShare,
         transSharePetBox, btnPiecePlus, btnUpgradeBranchSoul, transformButtonAutoWear)
  OPTIONAL_FIELDS(btnAwaken, btnStory, transNotifyButtonAwaken, transNotifyEffect, transNotifyStory,
                  transNotifyUpgradeTab, transNotifyEquipTab, transNotifyRuneTab, transNotifyUpgradeButton,
                  transNotifyEvolveButton, backComponent, ModuleCamera)
  OPERATIONS(OnClickPetDummy, OnEvolveClick, OnButtonInfoPetClick, OnClickShowSkill, onClickInfoBranchSoul,
             onClickUpgradeBranchSoul, OnNextPetClick, OnPrePetClick, goToAwaken, onShowStory, onClickSharePet,
             onClickShareToGuild, onClickShareToWorld, hideSharePetBox, onClickPiecePlus)

  int curIDPet = 0;
  TYPE_TAB curTab = TYPE_TAB::UPGRADE;
  /// The player does not own the pet.
  bool isNotPetMode = false;
  /// False while the pet's model is loading.
  bool isCreatePetComplete = true;
  std::string recentAssetNamePet;
  Ref<PetController> petDummyController;
  /// Quick taps on the level-up button.
  int clickCount = 0;
  RoutineHandle clickReset, effectHiding;
  std::map<std::string, Ref<Text>> dicTextInfoUI;
};

}  // namespace vorn
