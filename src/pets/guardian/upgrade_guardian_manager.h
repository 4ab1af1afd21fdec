#pragma once

#include "app/basic_module.h"
#include "engine/base/shared.h"

namespace vorn {

class BackComponent;
class EvolveSprite;
class HoldButtonEvent;
class Image;
class JsonMap;
class Text;
class Toggle;
class UGEvolveGuardian;
class UGItemSkill;
struct UserGuardian;

/// Shows one guardian at a time, and raises its level, its passives and its stage.
class UpgradeGuardianManager : public BasicModule {
 public:
  /// Each runs once: when the screen closes, and a frame after it was shown.
  static inline Action<> OnCloseCallBack, OnComplete;
  static void DisposeEvent();

  void OnShow(int id);
  void OnClose();

 private:
  static constexpr int TAB_UPGRADE = 1;
  static constexpr int TAB_SKILL = 2;

  struct ActiveSkillPanel {
    Ref<Text> nameSkill, detailSkill, txtCost;
    Ref<Image> iconSkill;
    Ref<Node> rectTransContent;
    FIELDS(nameSkill, detailSkill, txtCost, iconSkill, rectTransContent)
  };

  void OnCreate() override;
  void OnDisable() override;

  // The frame.
  void onSelectGuardianComplete(int id);
  int petId() const;
  void onShowPet();
  void initPet(int id);
  void checkNotifyTab();
  void showTopBar();
  void onClickGoldPlus();
  void onClickBtnTabUpgrade(bool isOn);
  void onClickBtnTabSkill(bool isOn);
  void onClickBtnNextPet();
  void onClickBtnPrePet();
  void onShowHelp();
  void onClickBtnBack();
  /// Takes the gold that the answer no longer lists, and updates the counters and the dots.
  void finishUpgrade(const JsonMap& data, const char* position, const std::string& item);

  // The upgrade tab.
  void onShowTabUpgrade();
  void showLevel();
  void showUIRequired();
  void showMessage(const char* key);
  void showActiveSkill(int index);
  bool checkConditionUpgradeLevel();
  void upgradeLevel(bool toMax);
  void onUpgradeGuardianComplete(const JsonMap& answer);
  void onClickUpgradeEvolve();
  void onCloseEvolve(int id);

  // The skill tab.
  void onShowTabSkill();
  void showPassiveLevel(int passive);
  void onClickIconSkill(int passive);
  void showAllBonusSkill();
  void showInfoSkill(int passive);
  bool checkConditionUpgradeSkill();
  void upgradeSkill(bool toMax);
  void onUpgradeSkillGuardianComplete(const JsonMap& answer);

  Ref<Node> transUpgradeGuardian, transPetContainer, transLoading, transEffectUpgrade;
  Ref<Text> txtName;
  Ref<Toggle> btnTabUpgrade, btnTabSkill;
  Ref<UGEvolveGuardian> EvolveGuardianController;

  Ref<Node> transUpgreadeTab, btnEvolve;
  Ref<HoldButtonEvent> btnUpgrade;
  Ref<Text> txtGold, txtFruit, txtMaxLevel, txtLevel;
  Ref<EvolveSprite> EvolveIcon;
  std::vector<ActiveSkillPanel> activeSkills;

  Ref<Node> transSkillTab;
  std::vector<Ref<UGItemSkill>> itemSkills;
  Ref<HoldButtonEvent> btnUpgradeSkill;
  Ref<Text> txtGoldSkill, txtFlower;
  /// In the order of `kGuardianStats`.
  std::vector<Ref<Text>> txtBonuses;

  Ref<BackComponent> backComponent;
  FIELDS(transUpgradeGuardian, transPetContainer, transLoading, transEffectUpgrade, txtName, btnTabUpgrade, btnTabSkill,
         EvolveGuardianController, transUpgreadeTab, btnEvolve, btnUpgrade, txtGold, txtFruit, txtMaxLevel, txtLevel,
         EvolveIcon, activeSkills, transSkillTab, itemSkills, btnUpgradeSkill, txtGoldSkill, txtFlower, txtBonuses)
  OPTIONAL_FIELDS(backComponent)
  OPERATIONS(onClickBtnNextPet, onClickBtnPrePet, onClickUpgradeEvolve, showInfoSkill)

  int curID = 0;
  Shared<UserGuardian> uGuardian;
  bool isHaveGuardian = false;
  /// A level or a passive was raised since the screen was shown.
  bool isChange = false;
  int TOTAL_GUARDIAN = 11;
  int curTab = TAB_UPGRADE;
  int skillSelect = 0;
};

}  // namespace vorn
