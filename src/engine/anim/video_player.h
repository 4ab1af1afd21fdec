#pragma once

#include "engine/scene/component.h"

namespace vorn {

/// The stand-in for a video: whatever stands below its node is the still, and the end comes after `length` seconds.
/// Every report comes on a later frame than the call that caused it. Hiding the node stops playback.
class VideoPlayer : public Component {
 public:
  Action<> OnPrepared;
  Action<> OnStarted;
  Action<int64_t> OnFrameReady;
  Action<> OnEnd;
  Action<std::string> OnError;

  const std::string& Url() const { return url; }
  void SetUrl(std::string newUrl) { url = std::move(newUrl); }
  void SetAlpha(float newAlpha) { alpha = newAlpha; }

  void Prepare();
  bool IsPrepared() const { return prepared; }
  void Play();
  void Stop() { playback.Stop(); }
  bool IsPlaying() const { return playback.IsRunning(); }

  void AdjustDrawing(DrawState& state) override;

 private:
  Routine prepare();
  Routine run();

  std::string url;
  float length = 3;
  bool loop = false;
  float alpha = 1;
  FIELDS(url, length, loop, alpha)

  bool prepared = false;
  RoutineHandle playback;
};

}  // namespace vorn
