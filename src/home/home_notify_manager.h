#pragma once

#include <string>

#include "engine/scene/component.h"

namespace vorn {

class TimerController;

/// Refreshes the red dots of a newly built town, and keeps those of the guardian tree, the summon and the arena.
class HomeNotifyManager : public Component {
 public:
  void CheckNotify();
  /// The summon screen hands over every "summon/info" answer that it gets.
  void ForceCheckNotifyTree(const std::string& result) { checkDataNotifySummon(result); }
  void CheckNotifyArena();
  /// Takes an answer of the older daily check-in, whose refusal means that the player has the newer one.
  static void onGetDataCheckinComplete(const std::string& result);

 private:
  void checkNotifyTree();
  static void checkNotifySummon();
  static void checkDataNotifySummon(const std::string& result);

  Ref<TimerController> timerControllerTree;
};

}  // namespace vorn
