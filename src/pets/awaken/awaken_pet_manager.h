#pragma once

#include <string>
#include <vector>

#include "app/basic_module.h"
#include "core/json.h"
#include "engine/base/shared.h"
#include "engine/render/sprite.h"

namespace vorn {

class AwakenPetRequired;
class EffectTextUpgrade;
class Image;
class PetController;
class PetItemAwaken;
class SelectMultiPetManager;
class StarSprite;
class Text;
class Toggle;
class UserPet;

/// The screen on which a pet gains a star, for its own pieces, a currency and sometimes the pieces of other pets.
class AwakenPetManager : public BasicModule {
 public:
  /// Each runs once: when the panel starts to come in, and when the player leaves the screen.
  static inline Action<> OnShowComplete, OnClose;
  static void DisposeEvent();

  /// Opens on that pet, or for 0 on the first element that has one.
  void InitData(int quickOpenId);
  void DestroyAllPet();
  void OnShowInfoPet(int id);
  void UpdatePetItemAfterSelectPetRequired();
  int GetRequiredLevelCurrentPet() const;
  /// Whether the pet has the level for its next star.
  bool IsMaxLevel() const;
  /// The badge of the pieces of a pet type.
  Sprite PieceIcon(int type) const;

  /// From the request until it is refused, or until its effect has played.
  bool isAwaking = false;
  /// The first is for the pet's own pieces.
  std::vector<Ref<AwakenPetRequired>> ListPetRequired;
  Ref<SelectMultiPetManager> selectMultiPetLayout;

 private:
  void OnCreate() override;
  void OnDisable() override;

  // Opening and leaving.
  void onStarTable(int quickOpenId, const std::string& result);
  void enter(int quickOpenId);
  void showInfoUser();
  void closePicker();
  void gotoUpgradePet();
  void returnFromUpgradePet();
  void OnClickBtnHome();

  // The list.
  void onClickBranchTab(const std::string& element, bool isOn);
  void openOn(std::string element, int quickId);
  void ShowListAllPetUser(const std::string& element, int quickId);
  void onClickPet(int id);
  void UpdatePetItemAfterAwake(int id);
  void checkNotifyBranch();

  // The pet that is shown. Answers replace the player's records, so it is looked up whenever it is used.
  Shared<UserPet> petUser() const;
  JsonMap dataRequired() const;
  void showNoPet();
  void OnShowRequired();
  void clearSlots();
  void setInfoRequired(const JsonMap& record);
  std::vector<Ref<AwakenPetRequired>> shownMaterialSlots() const;
  void SetInfoPet();
  void createPet(int id);
  Ref<PetController> createFigure(const Ref<Node>& holder, float scale, int star);
  void unloadFigureBundle();
  void setImageStar();
  void showBranchSoul();

  // The preview of the next star.
  void OnClickButtonInfo();
  void closeInfoPanel();
  void showInfoPanel();
  void showFigureBox(const Ref<Node>& box, int star, bool isShown);

  // Awakening.
  void OnDotPhaClick();
  void offerLevelUp();
  bool canPay() const;
  void OnDotPhaComplete(int id, const std::string& result);
  void creditSoul(const UserPet& pet);
  void playEffects(const UserPet& pet);
  void SetAfterAwaken();

  Ref<Node> transMainUI, goReachedMaxStar, btnAwaken, btnAwakenLegend, transContainer, transPet, goEffectAfterAwaken;
  Ref<Node> transCanvasInfoPanel, transCurrentValue, transNextValue, transArrow;
  Ref<Node> transPetBox1, transPetBox2, transPetBox3, btnInfoPet, effectAddSoul;
  Ref<Text> txtCostGemSoul, txtCostLegend, txtNamePet, txtSoulQuan;
  Ref<Image> imgBranchSoul;
  Ref<StarSprite> curStarIcon;
  Ref<EffectTextUpgrade> effectText;
  std::vector<Ref<Toggle>> listToggle;
  std::vector<Sprite> resourcePiece, resourceSprBranchSoul;
  FIELDS(ListPetRequired, selectMultiPetLayout, transMainUI, goReachedMaxStar, btnAwaken, btnAwakenLegend,
         transContainer, transPet, goEffectAfterAwaken, transCanvasInfoPanel, transCurrentValue, transNextValue,
         transArrow, transPetBox1, transPetBox2, transPetBox3, btnInfoPet, effectAddSoul, txtCostGemSoul, txtCostLegend,
         txtNamePet, txtSoulQuan, imgBranchSoul, curStarIcon, effectText, listToggle, resourcePiece,
         resourceSprBranchSoul)
  OPERATIONS(OnDotPhaClick, OnClickButtonInfo)

  std::vector<Ref<PetItemAwaken>> listItem;
  Ref<PetController> petController;
  std::string curBranch;
  std::string recentAssetNamePet;
  int curIdPet = 0;
  bool isCreatingPet = false;
  /// What waits for the close of the pet's detail that gave way to this screen, kept while the detail that this screen
  /// opened is up, since closing that one leads back here.
  Action<> closeOfDetailBehind;
};

}  // namespace vorn
