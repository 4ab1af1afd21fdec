#pragma once

#include <string>
#include <vector>

#include "app/basic_module.h"
#include "core/json.h"
#include "engine/base/shared.h"

namespace vorn {

class Button;
class Grid;
class PetHouseItem;
class PetHouseScroller;
class ScrollView;
class Text;
class Toggle;
class UGItemSelect;
class UserPet;
struct PetModel;

/// The collection: a card for every pet and guardian, from which they are combined or opened for upgrading.
class PetHouseController : public BasicModule {
 public:
  static constexpr int TAB_PET = 1;
  static constexpr int TAB_GUARDIAN = 2;

  // Each runs once: when the pet list has been built, when the screen closes, and when the card of the tutorial's first
  // pet is shown.
  static inline Action<> OnComplete, OnClosePetHouse, OnCompleteLoadFirstPetTutorial;

  static void DisposeEvent();
  static bool CheckCanEvolve(const Shared<UserPet>& pet);

  void OnShow(int tab);
  /// Back from the pet upgrade screen, with the same pets in the same order.
  void ReShowPetHouse();
  void UpdateFramePetByID(const std::vector<int>& ids);
  /// Of the recycled list, only the first row is searched.
  Ref<PetHouseItem> GetSelectPetFrameById(int petId) const;
  // In display order, wrapping round. With an empty list, the pet itself.
  int GetIDNextPet(int petId) const { return neighbourOf(petId, 1); }
  int GetIDPrePet(int petId) const { return neighbourOf(petId, -1); }

  /// Back to the home screen, unless the tutorial forbids it.
  void OnClickBtnClose();
  /// Does not show the home screen.
  void OnClose();

 private:
  void OnCreate() override;
  void OnDisable() override { curTab = 0; }
  void bindControls();
  void createGuardianCards();
  void onOpenTabPet();
  void onOpenTabGuardian();
  void showTab(int tab);
  void refreshGuardianCards();

  // Red dots.
  void checkNotifyTabPet();
  void checkNotifyTabGuardian();
  void showNotifyTabGuardian(bool isNotify) { transNotifyTabGuardian->SetActive(isNotify); }
  void checkNotifyPetHouseItem(PetHouseItem& card, const UserPet& pet);

  // Links.
  void OnClickGetNewPet();
  void onShowExchangePet();
  void onShowAltar();
  void onShowPetBoost();
  void onClickButtonHelp();
  void onClickCloseHelp();

  // The pet list.
  void onStarTable(const JsonMap& answer);
  void InitAllPet();
  void resetFilter();
  void onChangeBranch(const std::string& branch);
  std::vector<Shared<PetModel>> getListPetModelByBranch(const std::string& branch) const;
  void showPets();
  void SortListModelPet(const std::vector<Shared<PetModel>>& models);
  void initItemNew();
  void ShowListALLPetInGame();
  int neighbourOf(int petId, int direction) const;

  // Combining.
  void onClickSummonPet(int idPet);
  void OnSummonPetComplete(const JsonMap& answer);
  void showNewPetComplete();
  void onCallBackAfterShowNewPet();
  void continueTutorialAfterReveal(int stepOfCombine);
  void onSelectGuardianComplete(int id);
  void onSummonGuardianHandle(int id);
  void onSummonGuardianComplete(const JsonMap& answer);
  void goHunt();

  std::vector<Ref<Toggle>> listToggle;  // all, and then the elements in their usual order
  Ref<Toggle> btnTabPet, btnTabGuardian;
  Ref<Node> transNotifyTabPet, transNotifyTabGuardian;
  Ref<Node> transPetBar, transListPet, transContentContainer, transListGuardian, transGuardianContainer;
  Ref<ScrollView> scrollRectPet, newScrollRect;
  Ref<Grid> gridlayoutGroup;
  Ref<PetHouseScroller> optimizeScrollView;
  Ref<Button> btnGetPet, btnAltar, btnExchangPet, btnPetBoost, btnCloseHelp;
  Ref<Node> transHelpCanvas, gameObjectLockClick;
  Ref<Text> txtQuanPet;
  Ref<Node> prefabCard, prefabRow, prefabGuardian;
  bool activeNewScroll = true;  // the recycled list rather than a grid with every card
  FIELDS(listToggle, btnTabPet, btnTabGuardian, transNotifyTabPet, transNotifyTabGuardian, transPetBar, transListPet,
         transContentContainer, transListGuardian, transGuardianContainer, scrollRectPet, newScrollRect,
         gridlayoutGroup, optimizeScrollView, btnGetPet, btnAltar, btnExchangPet, btnPetBoost, btnCloseHelp,
         transHelpCanvas, gameObjectLockClick, txtQuanPet, prefabCard, prefabRow, prefabGuardian, activeNewScroll)

  int curTab = 0;
  std::string currChoseBranch;
  std::vector<Shared<PetModel>> listPetModel;
  std::vector<Shared<UserPet>> listPetSorted;
  std::vector<int> listPetCheckNotify;
  std::vector<Ref<PetHouseItem>> listPetFrame, poolPetFrames;
  std::vector<Ref<UGItemSelect>> selectGuardianItems;
};

}  // namespace vorn
