#pragma once

#include <memory>
#include <string_view>
#include <vector>

#include "engine/audio/audio_clip.h"
#include "engine/scene/component.h"

namespace vorn {

class Voice;

/// Lets a template name a clip of the sound tables.
bool ParseField(std::string_view text, AudioClip& value);

/// Plays one clip, and any number of one-shots over it, until it is disabled. What counts as playing follows the
/// game's clock, so it is the same with and without a sound device.
class AudioSource : public Component {
 public:
  const AudioClip& Clip() const { return clip; }
  /// This and the loop flag take effect at the next `Play`.
  void SetClip(AudioClip newClip) { clip = std::move(newClip); }
  bool Loop() const { return loop; }
  void SetLoop(bool loops) { loop = loops; }
  float Volume() const { return volume; }
  void SetVolume(float newVolume);
  bool Mute() const { return mute; }
  void SetMute(bool muted);

  /// Starts the clip from its beginning, in place of whatever was playing.
  void Play();
  void PlayOneShot(const AudioClip& shot);
  void Stop() { playing.clear(); }
  bool IsPlaying() const;

 protected:
  void OnEnable() override;
  void OnDisable() override { Stop(); }

 private:
  struct Playback {
    std::shared_ptr<Voice> voice;
    double endTime = 0;
  };

  void start(const AudioClip& sound, bool loops);
  void applyVolume();
  float audibleVolume() const { return mute ? 0 : volume; }

  AudioClip clip;
  bool loop = false;
  float volume = 1;
  bool mute = false;
  bool autoplay = false;
  std::vector<Playback> playing;
  FIELDS(clip, loop, volume, mute, autoplay)
};

}  // namespace vorn
