#pragma once

#include <string>
#include <vector>

#include "core/singleton.h"
#include "engine/anim/tween.h"
#include "engine/audio/audio_clip.h"
#include "engine/base/shared.h"

namespace vorn {

class AudioSource;
class Bundle;

/// Plays the music and the sound effects, by clip name.
class SoundController : public Singleton<SoundController> {
 public:
  static constexpr float MAX_VOL = 0.8f;
  /// While set, requests for music are ignored.
  static inline bool LOCK_CHANGE_SOUND_MUSIC = false;

  /// A tune that is already playing is not restarted. `onEnd` runs once, when a new tune has played through.
  void PlaySoundMusic(const std::string& name, bool loop, Action<> onEnd = {});
  /// Fades the tune out but leaves it running.
  void StopSoundMusic(float duration);
  /// Fades the tune out and then stops it.
  void StopSoundMusic();
  void ForceStopSound();
  void PlaySoundEffect(const std::string& name);

  void ChangeSoundState();
  void MuteSound();
  void UnMuteSound();
  void InitSound(int state);
  /// Takes the state from the player's settings.
  void UpdateStatusSound();
  void DispatchEvent() { HandleChangeSoundState(StatusSound); }
  /// Silences the music during a rewarded video, whatever the state.
  void ForceMuteForRV(bool mute);

  void LoadAssetPetSound();
  /// Adds the bundle's own sound files. Names without a file come from the sound tables.
  void AddSoundFromBundle(const Shared<Bundle>& bundle);
  void LoadAsset() {}

  /// 1 for on, 0 for off.
  int StatusSound = 0;
  Action<int> HandleChangeSoundState;

 private:
  void OnCreate() override;
  AudioClip findClip(const std::string& name) const;
  Ref<AudioSource> idleEffectSource();
  Tween fadeMusic(float volume, float duration);
  void setEffectVolume(float volume);

  Ref<AudioSource> soundMusic;
  Ref<AudioSource> soundEffect;
  FIELDS(soundMusic, soundEffect)

  std::vector<Ref<AudioSource>> listSoundEffect;
  std::vector<AudioClip> audioClips;
  AudioClip currentMusic;
  Tween tweenerMute;
  Tween musicFade;
  Action<> callbackEnd;
  bool soundPetIsLoaded = false;
};

/// The click that buttons make.
void PlayButtonSound();

}  // namespace vorn
