#include "engine/audio/audio_output.h"

#include <SDL_mixer.h>

#include <algorithm>
#include <array>
#include <vector>

#include "engine/audio/sound_data.h"
#include "engine/base/log.h"

namespace vorn {
namespace {

constexpr int kSpeakers = 2;
constexpr int kBufferFrames = 1024;
constexpr int kChannels = 32;

bool isOpen = false;
std::array<const Voice*, kChannels> channelOwners{};

std::shared_ptr<Mix_Chunk> Synthesise(const Tune& tune) {
  auto frames = std::make_shared<std::vector<int16_t>>();
  for (const int16_t sample : tune.Synthesise()) frames->insert(frames->end(), kSpeakers, sample);
  Mix_Chunk* chunk = Mix_QuickLoad_RAW(reinterpret_cast<Uint8*>(frames->data()), frames->size() * sizeof(int16_t));
  return {chunk, [frames](Mix_Chunk* borrower) { Mix_FreeChunk(borrower); }};
}

SDL_RWops* Reader(const std::string& file) { return SDL_RWFromConstMem(file.data(), static_cast<int>(file.size())); }

/// Whether the file lasts no longer than the longest sound that is decoded whole. The mixer decodes at the device's
/// rate and believes the file's header, so that a few bytes that claim a low rate or a long stream take gigabytes.
bool IsShortEnough(const std::string& file) {
  constexpr double kMaxFileSeconds = 600;
  Mix_Music* stream = Mix_LoadMUS_RW(Reader(file), 1);
  if (!stream) return false;
  const double seconds = Mix_MusicDuration(stream);
  Mix_FreeMusic(stream);
  return seconds <= kMaxFileSeconds;
}

std::shared_ptr<Mix_Chunk> Decode(const std::string& file) {
  if (!IsShortEnough(file)) return nullptr;
  return {Mix_LoadWAV_RW(Reader(file), 1), Mix_FreeChunk};
}

Mix_Chunk* ChunkOf(SoundData& sound) {
  if (isOpen && !sound.chunk) sound.chunk = sound.file.empty() ? Synthesise(sound.tune) : Decode(sound.file);
  return sound.chunk.get();
}

int FreeChannel() {
  constexpr int kAnyGroup = -1;
  return Mix_GroupAvailable(kAnyGroup);
}

}  // namespace

bool AudioOutput::Open() {
  if (isOpen) return true;
  isOpen = Mix_OpenAudioDevice(Tune::kSampleRate, AUDIO_S16SYS, kSpeakers, kBufferFrames, nullptr, 0) == 0;
  if (isOpen) {
    Mix_AllocateChannels(kChannels);
  } else {
    Log::Info("No sound device, playing silently: {}", Mix_GetError());
  }
  return isOpen;
}

std::optional<float> AudioOutput::LengthOf(SoundData& sound) {
  const Mix_Chunk* chunk = ChunkOf(sound);
  if (!chunk) return std::nullopt;
  return static_cast<float>(chunk->alen) / (sizeof(int16_t) * kSpeakers * Tune::kSampleRate);
}

Voice::Voice(std::shared_ptr<SoundData> data, bool loop, float volume) : sound(std::move(data)) {
  Mix_Chunk* chunk = ChunkOf(*sound);
  if (chunk) channel = FreeChannel();
  if (channel < 0) return;
  channelOwners[channel] = this;
  SetVolume(volume);
  Mix_PlayChannel(channel, chunk, loop ? -1 : 0);
}

Voice::~Voice() {
  if (!ownsChannel()) return;
  Mix_HaltChannel(channel);
  channelOwners[channel] = nullptr;
}

void Voice::SetVolume(float volume) {
  if (ownsChannel()) Mix_Volume(channel, static_cast<int>(std::clamp(volume, 0.0f, 1.0f) * MIX_MAX_VOLUME));
}

bool Voice::ownsChannel() const { return channel >= 0 && channelOwners[channel] == this; }

}  // namespace vorn
