/*
 * Keeps a list of playbacks, each a Voice with the clock time at which it ends, and answers
 * `IsPlaying` from those times alone. `Play` clears the list first, while `PlayOneShot` adds to
 * it.
 */
#include "engine/audio/audio_source.h"

#include <algorithm>
#include <limits>

#include "engine/audio/audio_output.h"
#include "engine/scene/clock.h"

namespace vorn {

REGISTER_COMPONENT(AudioSource)

bool ParseField(std::string_view text, AudioClip& value) {
  value = Sounds::Find(text);
  // Empty text is a valid way to name no clip; other text must name a known sound.
  return text.empty() || value;
}

void AudioSource::SetVolume(float newVolume) {
  volume = Clamp01(newVolume);
  applyVolume();
}

void AudioSource::SetMute(bool muted) {
  mute = muted;
  applyVolume();
}

void AudioSource::Play() {
  Stop();
  start(clip, loop);
}

void AudioSource::PlayOneShot(const AudioClip& shot) { start(shot, false); }

bool AudioSource::IsPlaying() const {
  return std::any_of(playing.begin(), playing.end(),
                     [](const Playback& playback) { return playback.endTime > Clock::RealTime(); });
}

void AudioSource::OnEnable() {
  if (autoplay) Play();
}

void AudioSource::start(const AudioClip& sound, bool loops) {
  if (!sound || !IsActiveAndEnabled()) return;
  // Ended playbacks stay in the list until the next start or `Stop`, so `IsPlaying` has to compare
  // times.
  std::erase_if(playing, [](const Playback& playback) { return playback.endTime <= Clock::RealTime(); });
  const double endTime = loops ? std::numeric_limits<double>::infinity() : Clock::RealTime() + sound.Length();
  playing.push_back({std::make_shared<Voice>(sound.Data(), loops, audibleVolume()), endTime});
}

void AudioSource::applyVolume() {
  for (const Playback& playback : playing) playback.voice->SetVolume(audibleVolume());
}

}  // namespace vorn
