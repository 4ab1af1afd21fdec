#pragma once

#include <map>
#include <string>
#include <vector>

#include "app/basic_module.h"
#include "engine/anim/tween.h"

namespace vorn {

class Button;
class GuardianSlot;
class Image;
class PetSupport;
class PetSupportSlot;
class PetView;
class Sprite;
class StarSprite;

/// What every line-up screen shares: the list of pets with its filter, the guardian list, the legend of team bonuses,
/// and the moves of the cards. It is also what the places and cards know of their owner.
class LineUpBasic : public BasicModule {
 public:
  using Slots = std::vector<Ref<PetSupportSlot>>;

  static constexpr const char* kNoFilter = "none";
  static constexpr const char* kAllBranches = "all";

  /// Refreshes the bonus and power of whichever line-up is shown.
  static inline Action<> OnCheckBonus;

  // For the places and their cards. A screen with one team ignores the team's index.
  virtual Ref<Node> GetPetViewContainer(int indexTeam) const = 0;
  virtual bool GetLockTeam(int indexTeam) const { return false; }
  virtual float CardScale() const { return 1; }
  /// Where the place's card rests, in the world.
  virtual Vec2 RestingPoint(const PetSupportSlot& slot) const;
  virtual void HandleSlotBeginDrag(const Ref<PetView>& card) { settleCards(); }
  virtual void HandleSlotEndDrag(const Ref<PetSupportSlot>& source) = 0;
  /// A tap on a card asks to take it out of the team.
  virtual void RevertPetView(const Ref<PetView>& card, int indexTeam) = 0;

  /// The pet's card in the list.
  Ref<Node> GetTransformPetSupportById(int petId) const;

 protected:
  void OnCreate() override;
  void OnEnable() override;
  void OnDisable() override;

  /// Every place of every team.
  virtual Slots allSlots() const = 0;
  virtual void onHandleClickPetSupport(const Ref<PetSupport>& listCard) = 0;
  virtual void refreshBonus() = 0;
  virtual bool isBlocked() const { return false; }
  virtual bool mayJoin(const std::string& branch) const { return true; }

  // The list.
  void initPetSelect(const std::string& filter);
  static Sprite branchIcon(const std::string& branch);
  void showFilterIcon(const std::string& branch);
  void showLimitStar(int stars);
  void hidePanels();

  // The cards.
  /// Ends the moves that are under way, so that the places hold what the player has asked for.
  void settleCards();
  /// Into the main place, or else the first free support place. False, after a bubble, when the team is full.
  bool placePet(const Ref<PetSupport>& listCard, const Ref<PetSupportSlot>& main, const Slots& supports);
  /// False when the pet has no card in the list to go back to.
  bool removeCard(const Ref<PetView>& card, Action<> onRemoved);
  Ref<PetSupportSlot> supportUnder(const Ref<PetSupportSlot>& source, const Slots& supports) const;
  bool isOverMain(const Ref<PetSupportSlot>& source, const Ref<PetSupportSlot>& main) const;
  /// Exchanges the cards of the two places; without a target the dragged card goes back.
  void dropCard(const Ref<PetSupportSlot>& source, const Ref<PetSupportSlot>& target, Action<> onExchanged = {});

  static std::vector<int> petIdsOf(const Slots& slots);

  // The guardians.
  void showSelectGuardian();
  static void showGuardian(int id, const Ref<Image>& picture, const Ref<Image>& frame);

  Ref<Button> btnClose;
  Ref<Node> transformContentSelect;
  std::vector<Ref<GuardianSlot>> guardianSlots;
  std::vector<Ref<Image>> itemBonuses;
  bool canChangeBranch = true;

 private:
  Ref<PetSupport> listCardOf(int petId);
  bool isWithinReach(Vec2 dropped, Vec2 place) const;
  void showPanel(const Ref<Node>& panel, const Action<>& hide);
  void hidePanel(const Ref<Node>& panel, const Action<>& hide);
  void onShowPanelFilter();
  void OnSelectFilter_Editor(const std::string& branch);
  void OnHidePanelFilter_Editor();
  void HideSelectGuardian_Editor();
  void OnShowHelpBonus_Editor();
  void OnHideHelpBonus_Editor();
  void OnClickTeam_Editor(const std::string& key);

  Ref<Button> btnFilter;
  Ref<Image> imageFilter;
  Ref<Node> panelFilter, panelGuardian, panelHelpBonus, transformGuardianList, goLimitStar;
  Ref<StarSprite> starLimit;
  Ref<GuardianSlot> prefabGuardianSlot;
  FIELDS(btnClose, transformContentSelect, itemBonuses, btnFilter, imageFilter, panelFilter, panelGuardian,
         panelHelpBonus, transformGuardianList, goLimitStar, starLimit, prefabGuardianSlot)
  OPERATIONS(OnSelectFilter_Editor, OnHidePanelFilter_Editor, HideSelectGuardian_Editor, OnShowHelpBonus_Editor,
             OnHideHelpBonus_Editor, OnClickTeam_Editor)

  std::map<int, Ref<PetSupport>> dicPetSelect;
  std::vector<Tween> cardMoves;
};

}  // namespace vorn
