#pragma once

#include <deque>

#include "engine/anim/motion.h"
#include "engine/scene/component.h"

namespace vorn {

struct ClipEvent {
  float at = 0;  ///< A fraction of the clip's duration.
  std::string name;
  std::string value;
};
/// Written "0.5:attack:100"; the value may be left out.
bool ParseField(std::string_view text, ClipEvent& event);

struct Clip {
  std::string name;
  float duration = 0.5f;
  Motion motion = Motion::None;
  std::vector<ClipEvent> events;
  FIELDS(name, duration, motion, events)
};

/// Plays named clips that move its node, and all below it, as drawn; the node's position stays what it is. Any name
/// plays and completes: one without a clip of its own gets `motion` and `duration`. Listeners run in the frame's
/// animation step, never inside the call that set the clip.
class Animator : public Component {
 public:
  Action<std::string> OnClipStart;
  /// The clip's name, at the end of each loop.
  Action<std::string> OnClipComplete;
  /// The clip's name and the event. Each fires once a loop, before the completion, however long the frame.
  Action<std::string, ClipEvent> OnClipEvent;

  void Play(std::string clipName, bool looping = false);
  /// Plays after the current clip's loop has ended and `delay` more seconds have passed.
  void Queue(std::string clipName, bool looping, float delay = 0);
  /// Lets the clip that has just been set begin that far in.
  void SkipTo(float seconds) { time = seconds; }
  void Stop();
  /// Drops the queue and starts the template's own clip again.
  void Restart();

  /// The clip that was last set, even after its end; empty when none.
  const std::string& CurrentClip() const { return current.name; }
  bool IsPlaying() const { return playing; }
  float DurationOf(const std::string& clipName) const { return clipNamed(clipName).duration; }
  float TimeScale() const { return timeScale; }
  void SetTimeScale(float scale) { timeScale = scale; }

  void AdjustDrawing(DrawState& state) override;

 protected:
  void OnCreate() override;
  void OnEnable() override;
  void OnDisable() override;

 private:
  friend class Application;

  struct Queued {
    std::string name;
    bool looping;
    float delay;
  };

  static void stepAll();
  void advance(float seconds);
  /// False when a listener has set another clip.
  bool raiseDueEvents();
  Clip clipNamed(const std::string& clipName) const;

  std::vector<Clip> clips;
  Motion motion = Motion::Pulse;
  float duration = 1;
  std::string play;  // the clip that starts by itself
  bool loop = true;
  bool replay = false;  // start it again whenever the node is shown
  float timeScale = 1;
  FIELDS(clips, motion, duration, play, loop, replay, timeScale)

  Clip current;
  std::deque<Queued> queued;
  float time = 0;
  size_t nextEvent = 0;
  int generation = 0;
  bool playing = false;
  bool currentLoops = false;
  bool startRaised = false;
};

}  // namespace vorn
