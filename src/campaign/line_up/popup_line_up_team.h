#pragma once

#include <string>
#include <vector>

#include "campaign/line_up/three_team_line_up.h"
#include "core/realtime_object.h"

namespace vorn {

class Text;

/// The guild war's line-up of three teams. One that the server already holds is locked; the others are remembered on
/// the device.
class PopupLineUpTeam : public ThreeTeamLineUp {
 public:
  /// Gets the started team and its index.
  using OnStart = Action<const RealtimeObject&, int>;

  /// The teams are "line_up_1" to "line_up_3", and their remaining turns "turn_1" to "turn_3".
  void InitData(OnStart onStart, const RealtimeObject& serverTeams, const RealtimeObject& turns, int limitStar);

 private:
  /// What a team of the guild war has besides its places.
  struct WarTeam {
    Ref<Node> Card;
    Ref<Button> BtnStart;
    Ref<Text> TxtPower, TxtTurn;
    FIELDS(Card, BtnStart, TxtPower, TxtTurn)
  };

  void OnCreate() override;
  void checkBonus(int index) override;
  bool invitesEditing(int index) const override { return !GetLockTeam(index) && turnsOf(index) > 0; }

  ClampedInt turnsOf(int index) const;
  void initTeam();
  void readCache();
  Routine finishOpening();
  void saveToCache();
  void startTeam(int index);
  void onClose();
  void OnStart_Editor(int index);

  std::vector<WarTeam> warTeams;
  FIELDS(warTeams)
  OPERATIONS(OnStart_Editor)

  OnStart callback;
  RealtimeObject lineUp, dataTurn, lineUpLocalCache;
};

}  // namespace vorn
