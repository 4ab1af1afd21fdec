#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "core/json.h"
#include "engine/scene/component.h"

namespace vorn {

/// Owns the gifts of one spin that have not reached the player yet, and hands them out one by one on a schedule,
/// applying each as it is shown. Whatever is left when it is stopped, started again, hidden or destroyed is applied
/// at once, so that every gift of a spin reaches the player exactly once however the reveal is cut short. It sits on
/// the panel that shows the gifts.
class GiftReveal : public Component {
 public:
  struct Step {
    /// Applied when it is handed out; an empty one only marks a moment.
    JsonMap gift;
    /// Seconds after the start.
    float at = 0;
  };

  /// Gets the step's position and gift once the gift has been applied, to show it.
  Action<int, const JsonMap&> OnStep;
  /// Once every step has been handed out, at `doneAt`; not when the reveal is cut short.
  Action<> OnDone;

  /// Applies what an earlier reveal left, then starts this one; all at once on a hidden panel.
  void Reveal(std::vector<Step> steps, float doneAt, std::string module, std::string broadcastKey = "");
  /// Takes the gifts of a spin as soon as the server has granted them, to be handed out later: one at a time by
  /// `HandOutNext`, or on their schedule once `Play` starts it.
  void Hold(std::vector<Step> steps, std::string module, std::string broadcastKey = "");
  /// Starts the schedule of the held steps from now.
  void Play(float doneAt);
  /// The next held step, at once.
  void HandOutNext();
  /// Steps that show one gift each, `interval` apart, the first after `interval`, and done `interval` after the last.
  static std::vector<Step> Evenly(const std::vector<JsonMap>& gifts, float interval);
  /// Applies every gift not handed out yet, without showing it.
  void Finish();
  bool IsRevealing() const { return next < steps.size(); }
  /// The gems that every reveal holds and has not handed out yet. The server has granted them already, so its gem
  /// balance counts them while the player's does not.
  static int64_t GemsHeld() { return gemsHeld.Value(); }

  /// Pieces of a pet of the top grades, enough to make it whole.
  static bool IsSpecialPiece(const JsonMap& gift);

 private:
  void OnDisable() override;
  void OnDestroy() override;
  Routine play(int run, float doneAt);
  void handOut();
  /// Brings this reveal's share of `gemsHeld` up to date with the steps left.
  void recount();

  static inline ClampedLong gemsHeld;
  std::vector<Step> steps;
  size_t next = 0;
  std::string module, broadcastKey;
  int runs = 0;
  ClampedLong gems;
};

}  // namespace vorn
