#pragma once

#include <string>
#include <vector>

#include "campaign/line_up/line_up_basic.h"
#include "core/json.h"

namespace vorn {

class Text;

/// The choice of one team before a battle. It checks neither the main pet nor the star limit, and stays open when the
/// team is confirmed: both are left to the mode.
class PopupLineUp : public LineUpBasic {
 public:
  /// What a mode asks of the popup.
  struct Request {
    /// Gets the event team or the defence team where one is edited, and otherwise nothing.
    Action<const JsonMap&> HandleOkay;
    std::string title;
    std::string okayLabel;
    /// When given, this is edited instead of the saved teams.
    JsonMap dataTeamDef;
    /// An element letter or "all" opens the team of that name, and fixes the list's filter.
    std::string branchFilter = kNoFilter;
    std::string module;
    int costTicket = 0;
    int limitStar = -1;
    std::vector<std::string> restrictBranch;
    /// "pow" or "require_star", "cost", and what the quick pass of the mode reads.
    JsonMap dataRequirePass;
  };

  // One-shot hooks.
  static inline Action<> OnShowComplete, OnActionOkay, OnActionClose;
  static inline Action<const JsonMap&> OnCopyTeam;
  // These last until the popup is closed.
  static inline Action<> OnChosePet, OnRevertPet;
  // These are never cleared: a lobby sets them through `SetLobby` before it opens the popup.
  static inline Action<> OnActionWhenOpenUpgrade, OnActionWhenCloseUpgrade;
  static inline Action<> OnReShowInfoUserPopupBuy, OnActionWhenGoToShop;
  static void DisposeEvent();

  /// What the lobby behind the popup does while the player steps out to upgrade a pet or to buy tickets. The popup
  /// hides and comes back with it.
  struct Lobby {
    Action<> hide, show;
    /// Hides the lobby on the way to the shop; empty where the lobby stays behind it.
    Action<> leaveForShop;
    /// Puts the lobby's own top bar back after a ticket purchase.
    Action<> reshowTopBar;
  };
  /// Sets the four hooks above for the lobby that opens the popup next.
  static void SetLobby(Lobby lobby);

  void InitData(Request newRequest);
  void VisibleButtonClose(bool show);
  void ResetValue();
  void ResetPositionContentSelect();

  // What the tutorial points at.
  Ref<Node> TransformButtonOkay() const;
  /// The pet's card in the team; empty when it is in no place.
  Ref<Node> GetTransformPetViewById(int petId) const;
  /// The team's places, with the pets in them.
  Ref<Node> TransformTeam() const { return transformCenter->Parent(); }
  /// Whether the main place and the first support place are both filled.
  bool CheckTrueLogicTutorial() const;

  Ref<Node> GetPetViewContainer(int) const override { return transformPetView; }
  Vec2 RestingPoint(const PetSupportSlot& slot) const override;
  void HandleSlotEndDrag(const Ref<PetSupportSlot>& source) override;
  void RevertPetView(const Ref<PetView>& card, int indexTeam) override;

  int CurrentPowerPointTeam = 0;
  /// How far the team stands to the right, in the world, while the guardian's place is hidden.
  float DeltaPosXForMissGuardian = 0;

 private:
  struct Page {
    std::string KeyPage;
    Ref<Image> ButtonPage;
    FIELDS(KeyPage, ButtonPage)
  };

  void OnCreate() override;
  void OnDisable() override;
  Slots allSlots() const override;
  void onHandleClickPetSupport(const Ref<PetSupport>& listCard) override;
  void refreshBonus() override { checkBonus(); }
  bool isBlocked() const override;
  bool mayJoin(const std::string& branch) const override;

  // Opening and closing.
  void placeTeamView();
  void openSavedTeam();
  void showConditions();
  Routine finishOpening();
  void onOkay();
  void onClose();

  // The team shown.
  bool isEventMode() const;
  void OnChosePage_Editor(const std::string& key);
  void OnChosePage(const std::string& key);
  JsonMap teamOfPage() const;
  void onShowTeamDefend();
  void onChoseGuardian();
  void onSelectGuardian(bool selected, const Ref<GuardianSlot>& entry);
  void updateGuardianSlot(int id);
  void checkBonus();
  void disableAllBonus();

  // Writing it.
  void UpdateSetting();
  void writeTeam(const JsonMap& team) const;
  JsonMap getLineUp() const;
  void onCopyTeamToSave();
  void onUpdateTeamComplete(const std::string& result);

  // Tickets, the quick pass and sharing.
  bool hasTickets(int cost, const Action<>& buy) const;
  void onBuyTicket();
  void onBuyTicketForPass();
  void onBuyTicketComplete(const std::string& result);
  void showInfoUserTicket();
  void hideLineUp();
  void showPassPanel();
  bool meetsPassRequirement() const;
  void checkRequirePowToPassGame();
  JsonMap getDataTeamPassGame() const;
  void onPassGame();
  void onShowShareTeamPanel();
  void HideShareTeamPanel();
  void ShareTeamToChannel_Editor(int channel);

  Ref<PetSupportSlot> mainSlot;
  Slots petSupports;
  std::vector<Page> pages;
  std::string currentTeam = "1";
  Ref<Node> transformCenter, transformPetView, goPages, goGuardian, goEffectFreeGuardian, goCostTicket, goShare,
      panelShare, panelPass, goIconPowRequire;
  Ref<Text> txtTitle, txtOkay, txtPower, txtRestrict, txtCostTicket, txtCostPass, txtRequire, txtPowRequire,
      txtStarRequire;
  Ref<Image> imageBranchPage, iconBonusTeam, imageGuardian, imageFrameGuardian;
  Ref<Button> btnOkay, btnPass, btnShare, btnHelp, btnChoseGuardian, btnCopyTeam;
  FIELDS(mainSlot, petSupports, pages, currentTeam, transformCenter, transformPetView, goPages, goGuardian,
         goEffectFreeGuardian, goCostTicket, goShare, panelShare, panelPass, goIconPowRequire, txtTitle, txtOkay,
         txtPower, txtRestrict, txtCostTicket, txtCostPass, txtRequire, txtPowRequire, txtStarRequire, imageBranchPage,
         iconBonusTeam, imageGuardian, imageFrameGuardian, btnOkay, btnPass, btnShare, btnHelp, btnChoseGuardian,
         btnCopyTeam)
  OPERATIONS(OnChosePage_Editor, ShareTeamToChannel_Editor, HideShareTeamPanel)

  Request request;
  bool isTeamDefend = false;
  /// The key of the team with which the popup opened.
  std::string tempTemp;
  int currentGuardianId = 0;
  ClampedInt costPassGame;
  /// What has been sent as the arena's defence, until the answer.
  JsonMap copiedTeam;
};

}  // namespace vorn
