#pragma once

#include <map>
#include <vector>

#include "campaign/line_up/line_up_basic.h"
#include "core/realtime_object.h"

namespace vorn {

class Canvas;

/// A line-up of three teams, of which those that the server already holds are locked: pets go into the focused team
/// by tap and between open teams by drag, and each team has at most one guardian that no other team has.
class ThreeTeamLineUp : public LineUpBasic {
 public:
  /// Only a kind of three-team line-up is a screen: each wires its own buttons and teams.
  void OnCreate() override = 0;
  Ref<Node> GetPetViewContainer(int indexTeam) const override;
  /// True for -1, which is no team.
  bool GetLockTeam(int indexTeam) const override;
  float CardScale() const override { return 0.7f; }
  void HandleSlotBeginDrag(const Ref<PetView>& card) override;
  void HandleSlotEndDrag(const Ref<PetSupportSlot>& source) override;
  void RevertPetView(const Ref<PetView>& card, int indexTeam) override;

 protected:
  struct LineUpTeam {
    Ref<Node> GoFocus, GoEffectFreeGuardian, ImageLock;
    Ref<PetSupportSlot> MainSlot;
    Slots SupportSlots;
    Ref<Image> ImageFocus, ImageBonusTeam, ImageGuardian, ImageFrameGuardian;
    /// Holds the team's cards.
    Ref<Canvas> TransformPetView;
    FIELDS(GoFocus, GoEffectFreeGuardian, ImageLock, MainSlot, SupportSlots, ImageFocus, ImageBonusTeam, ImageGuardian,
           ImageFrameGuardian, TransformPetView)

    int GuardianId = 0;

    /// The main place first.
    Slots Places() const;
  };

  /// "line_up_1" to "line_up_3".
  static std::string teamKey(int index);

  Slots allSlots() const override;
  void onHandleClickPetSupport(const Ref<PetSupport>& listCard) override;
  void refreshBonus() override { checkBonus(currentIndexTeam); }

  int maxTeam() const { return static_cast<int>(lineUpTeams.size()); }
  /// Locks the teams that the record holds, empties every place and focuses the first open team.
  void initLocks(const RealtimeObject& held);
  /// Puts the team's pets and guardian in its places. Ids that the player does not own leave them empty.
  void fillTeam(int index, const RealtimeObject& team, bool evenIfPlaced = true);
  /// Shows the bonus of the team's elements; -1 is no team.
  virtual void checkBonus(int index);
  /// Whether an open team that is not focused shows the hint to edit it.
  virtual bool invitesEditing(int index) const { return !GetLockTeam(index); }
  /// Writes the pets and guardian of the team's places into the record.
  void writeTeam(int index, const RealtimeObject& team) const;

  std::vector<LineUpTeam> lineUpTeams;
  /// -1 when every team is locked.
  int currentIndexTeam = -1;
  /// Team index to guardian id.
  std::map<int, int> dicUsedGuardian;

 private:
  void OnSelectTeam_Editor(int index);
  void OnChoseGuardian(int index);
  void onSelectGuardian(bool selected, const Ref<GuardianSlot>& entry, int index);
  void updateGuardianSlot(int index, int id);

  FIELDS(lineUpTeams)
  OPERATIONS(OnSelectTeam_Editor, OnChoseGuardian)
};

}  // namespace vorn
