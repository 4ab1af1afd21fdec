#pragma once

#include "campaign/line_up/three_team_line_up.h"
#include "core/realtime_object.h"

namespace vorn {

/// Where the season's three teams are set up before they are locked for good. A team that the server already holds is
/// locked; confirming hands the lobby the three records.
class HellGateLineUp : public ThreeTeamLineUp {
 public:
  using OnConfirm = Action<const RealtimeObject&>;

  /// `lineUp` is the season's data, with the teams that the server holds under "line_up_1" to "line_up_3".
  void InitData(OnConfirm onConfirm, const RealtimeObject& lineUp);

 private:
  void OnCreate() override;
  void initTeam();
  Routine finishOpening();
  /// Each team is built in a copy, so that a cancelled confirmation leaves the season's data as it came.
  RealtimeObject buildLineUp(int& teams) const;
  void confirmStartHellGate();
  void onCloseTeam();

  Ref<Button> btnJoinGame;
  FIELDS(btnJoinGame)

  OnConfirm callback;
  RealtimeObject lineUp;
};

}  // namespace vorn
