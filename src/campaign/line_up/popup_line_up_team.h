#pragma once

#include <map>
#include <string>
#include <vector>

#include "campaign/line_up/line_up_basic.h"
#include "core/realtime_object.h"

namespace vorn {

class Canvas;
class Text;

/// The guild war's line-up of three teams. One that the server already holds is locked; the others are remembered on
/// the device.
class PopupLineUpTeam : public LineUpBasic {
 public:
  /// Gets the started team and its index.
  using OnStart = Action<const RealtimeObject&, int>;

  /// The teams are "line_up_1" to "line_up_3", and their remaining turns "turn_1" to "turn_3".
  void InitData(OnStart onStart, const RealtimeObject& serverTeams, const RealtimeObject& turns, int limitStar);

  Ref<Node> GetPetViewContainer(int indexTeam) const override;
  bool GetLockTeam(int indexTeam) const override;
  float CardScale() const override { return 0.7f; }
  void HandleSlotBeginDrag(const Ref<PetView>& card) override;
  void HandleSlotEndDrag(const Ref<PetSupportSlot>& source) override;
  void RevertPetView(const Ref<PetView>& card, int indexTeam) override;

 private:
  struct LineUpTeam {
    Ref<Node> Card, GoFocus, GoEffectFreeGuardian, ImageLock;
    Ref<PetSupportSlot> MainSlot;
    Slots SupportSlots;
    Ref<Button> BtnStart;
    Ref<Image> ImageFocus, ImageBonusTeam, ImageGuardian, ImageFrameGuardian;
    Ref<Text> TxtPower, TxtTurn;
    /// Holds the team's cards.
    Ref<Canvas> TransformPetView;
    FIELDS(Card, GoFocus, GoEffectFreeGuardian, ImageLock, MainSlot, SupportSlots, BtnStart, ImageFocus, ImageBonusTeam,
           ImageGuardian, ImageFrameGuardian, TxtPower, TxtTurn, TransformPetView)

    int GuardianId = 0;

    /// The main place first.
    Slots Places() const;
  };

  void OnCreate() override;
  Slots allSlots() const override;
  void onHandleClickPetSupport(const Ref<PetSupport>& listCard) override;
  void refreshBonus() override { checkBonus(currentIndexTeam); }

  int maxTeam() const { return static_cast<int>(lineUpTeams.size()); }
  int turnsOf(int index) const;
  void initTeam();
  void readCache();
  void fillTeam(int index, const RealtimeObject& team);
  Routine finishOpening();
  void checkBonus(int index);
  void writeTeam(int index, const RealtimeObject& team) const;
  void saveToCache();
  void startTeam(int index);
  void onClose();
  void onSelectGuardian(bool selected, const Ref<GuardianSlot>& entry, int index);
  void updateGuardianSlot(int index, int id);
  void OnSelectTeam_Editor(int index);
  void OnStart_Editor(int index);
  void OnChoseGuardian(int index);

  std::vector<LineUpTeam> lineUpTeams;
  FIELDS(lineUpTeams)
  OPERATIONS(OnSelectTeam_Editor, OnStart_Editor, OnChoseGuardian)

  OnStart callback;
  RealtimeObject lineUp, dataTurn, lineUpLocalCache;
  /// -1 when every team is locked.
  int currentIndexTeam = -1;
  /// Team index to guardian id.
  std::map<int, int> dicUsedGuardian;
};

}  // namespace vorn
