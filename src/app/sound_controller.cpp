/*
 * Runs one music source and a growing pool of effect sources, aiming at `MAX_VOL` while the state
 * is 1 and at zero otherwise. Clips are looked up by name, first among those added from bundles
 * and then in the sound tables. The music has a single fade, and starting another ends it, so the
 * last request decides. Muting leaves the tune running unheard, which lets it come back in
 * mid-tune.
 */
#include "app/sound_controller.h"

#include "boot/asset_bundle_helper.h"
#include "core/constants/name_asset_bundle.h"
#include "core/game_utilities.h"
#include "core/timer_controller.h"
#include "engine/audio/audio_source.h"
#include "engine/base/log.h"

namespace vorn {

REGISTER_COMPONENT(SoundController)

namespace {

constexpr float kMusicFadeSeconds = 1;
constexpr float kMuteFadeSeconds = 0.3f;

}  // namespace

void SoundController::OnCreate() {
  listSoundEffect = {soundEffect};
  Singleton::OnCreate();
}

void SoundController::PlaySoundMusic(const std::string& name, bool loop, Action<> onEnd) {
  if (LOCK_CHANGE_SOUND_MUSIC) return;
  Log::Debug("PlaySoundMusic {}", name);
  callbackEnd = std::move(onEnd);
  const AudioClip clip = findClip(name);
  if (!clip) return;
  // A fade-out that is still running would otherwise silence or stop this tune.
  musicFade.Kill();
  // `currentMusic` takes the new clip while its former name is compared. The same tune still
  // playing is left running, and the fade below only brings it back up; a new name, or a source
  // that has stopped, starts from the beginning.
  if (std::exchange(currentMusic, clip).Name() != clip.Name() || !soundMusic->IsPlaying()) {
    GameExtension::Wait(this, clip.Length(), Bind(this, [this] { callbackEnd.Take()(); }));
    // The fade starts from the source's present volume, so zero makes a new tune rise from
    // silence; with the sound off it stays there.
    soundMusic->SetVolume(0);
    soundMusic->SetClip(clip);
    soundMusic->SetLoop(loop);
    soundMusic->Play();
  }
  if (StatusSound == 1) fadeMusic(MAX_VOL, kMusicFadeSeconds);
}

void SoundController::StopSoundMusic(float duration) {
  if (StatusSound == 1) fadeMusic(0, duration);
}

void SoundController::StopSoundMusic() {
  fadeMusic(0, kMusicFadeSeconds).OnComplete(Bind(soundMusic, &AudioSource::Stop));
}

void SoundController::ForceStopSound() {
  // With the name cleared, a request for the same tune during the one-second fade restarts it
  // instead of continuing it.
  currentMusic = {};
  StopSoundMusic();
}

void SoundController::PlaySoundEffect(const std::string& name) {
  const AudioClip clip = findClip(name);
  if (!clip) return;
  const Ref<AudioSource> source = idleEffectSource();
  source->SetVolume(StatusSound == 1 ? MAX_VOL : 0);
  source->PlayOneShot(clip);
}

void SoundController::ChangeSoundState() {
  if (StatusSound == 1) {
    MuteSound();
  } else {
    UnMuteSound();
  }
  DispatchEvent();
}

void SoundController::MuteSound() {
  StatusSound = 0;
  setEffectVolume(0);
  tweenerMute = fadeMusic(0, kMuteFadeSeconds);
}

void SoundController::UnMuteSound() {
  StatusSound = 1;
  // A mute fade still running would pull the volume back to zero.
  tweenerMute.Kill();
  soundMusic->SetVolume(MAX_VOL);
  setEffectVolume(MAX_VOL);
}

void SoundController::InitSound(int state) {
  StatusSound = state;
  DispatchEvent();
}

void SoundController::UpdateStatusSound() { StatusSound = GameUtilities::GetSoundStatus(); }

void SoundController::ForceMuteForRV(bool mute) { soundMusic->SetMute(mute); }

void SoundController::LoadAssetPetSound() {
  if (std::exchange(soundPetIsLoaded, true)) return;
  AddSoundFromBundle(AssetBundleHelper::Instance().GetAssetBundleByName(NameAssetBundle::SOUND_PET));
}

void SoundController::AddSoundFromBundle(const Shared<Bundle>& bundle) {
  if (!bundle) return;
  for (const AudioClip& clip : bundle->LoadAllSounds()) {
    const auto sameName = [&](const AudioClip& known) { return known.Name() == clip.Name(); };
    // The first clip of a name is kept, and later ones of that name are dropped.
    if (std::none_of(audioClips.begin(), audioClips.end(), sameName)) audioClips.push_back(clip);
  }
}

AudioClip SoundController::findClip(const std::string& name) const {
  for (const AudioClip& clip : audioClips) {
    if (clip.Name() == name) return clip;
  }
  return Sounds::Find(name);
}

Ref<AudioSource> SoundController::idleEffectSource() {
  for (const Ref<AudioSource>& source : listSoundEffect) {
    if (!source->IsPlaying()) return source;
  }
  // Reached when every source is busy. With only `soundEffect` in the list, a second overlapping
  // effect gets `Effect_2`, which stays for reuse.
  const std::string name = fmt::format("Effect_{}", listSoundEffect.size() + 1);
  return listSoundEffect.emplace_back(Node::Create(name, GetNode())->Add<AudioSource>());
}

Tween SoundController::fadeMusic(float volume, float duration) {
  musicFade.Kill();
  const auto setVolume = [source = soundMusic](double value) { source->SetVolume(static_cast<float>(value)); };
  return musicFade = Tweens::Value(soundMusic.Get(), soundMusic->Volume(), volume, duration, setVolume);
}

void SoundController::setEffectVolume(float volume) {
  for (const Ref<AudioSource>& source : listSoundEffect) source->SetVolume(volume);
}

void PlayButtonSound() { SoundController::Instance().PlaySoundEffect("Button_Common"); }

}  // namespace vorn
