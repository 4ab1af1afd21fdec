#include "engine/audio/audio_output.h"

#include <SDL.h>
#include <SDL_mixer.h>
#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <cstdio>
#include <limits>
#include <optional>
#include <string_view>
#include <vector>

#include "engine/audio/sound_data.h"
#include "engine/base/byte_order.h"
#include "engine/base/late_library.h"
#include "engine/base/log.h"

namespace vorn {
namespace {

constexpr int kSpeakers = 2;
constexpr int kBufferFrames = 1024;
constexpr int kChannels = 32;

/// SDL_mixer's functions. It is opened with the sound device, since its decoders bring some twenty libraries that a
/// program that plays nothing would load and bind at start for nothing.
struct Mixer {
  decltype(&Mix_OpenAudioDevice) OpenAudioDevice;
  decltype(&Mix_CloseAudio) CloseAudio;
  decltype(&Mix_AllocateChannels) AllocateChannels;
  decltype(&Mix_QuickLoad_RAW) QuickLoad_RAW;
  decltype(&Mix_LoadWAV_RW) LoadWAV_RW;
  decltype(&Mix_FreeChunk) FreeChunk;
  decltype(&Mix_GroupAvailable) GroupAvailable;
  decltype(&Mix_PlayChannel) PlayChannel;
  decltype(&Mix_HaltChannel) HaltChannel;
  decltype(&Mix_Volume) Volume;
};

/// Null when the library cannot be opened.
const Mixer* OpenMixer() {
  return OpenLibraryTable<Mixer>("libSDL2_mixer-2.0.so.0", [](void* library, Mixer& found) {
#define VORN_FIND(name) FindFunction(library, "Mix_" #name, found.name)
    return VORN_FIND(OpenAudioDevice) && VORN_FIND(CloseAudio) && VORN_FIND(AllocateChannels) &&
           VORN_FIND(QuickLoad_RAW) && VORN_FIND(LoadWAV_RW) && VORN_FIND(FreeChunk) && VORN_FIND(GroupAvailable) &&
           VORN_FIND(PlayChannel) && VORN_FIND(HaltChannel) && VORN_FIND(Volume);
#undef VORN_FIND
  });
}

/// Set once the device is open, which only happens with the library.
const Mixer* mix = nullptr;
std::array<const Voice*, kChannels> channelOwners{};

std::shared_ptr<Mix_Chunk> Synthesise(const Tune& tune) {
  auto frames = std::make_shared<std::vector<int16_t>>();
  for (const int16_t sample : tune.Synthesise()) frames->insert(frames->end(), kSpeakers, sample);
  // A tune lasts seconds; one beyond what a chunk can hold is cut at its end.
  const size_t bytes = std::min<size_t>(frames->size() * sizeof(int16_t), std::numeric_limits<Uint32>::max());
  Mix_Chunk* chunk = mix->QuickLoad_RAW(reinterpret_cast<Uint8*>(frames->data()), static_cast<Uint32>(bytes));
  return {chunk, [frames, free = mix->FreeChunk](Mix_Chunk* borrower) { free(borrower); }};
}

SDL_RWops* Reader(const std::string& file) { return SDL_RWFromConstMem(file.data(), static_cast<int>(file.size())); }

/// The file is one that the game's own reader has checked and rewritten, so that the mixer's decoders never see
/// bytes that claim more than they hold or that its sniffing would take for another format.
std::shared_ptr<Mix_Chunk> Decode(const std::string& file) {
  return {mix->LoadWAV_RW(Reader(file), 1), mix->FreeChunk};
}

/// Null while the device is closed, though the sound keeps what it was decoded into for the next time it opens.
Mix_Chunk* ChunkOf(SoundData& sound) {
  if (!mix) return nullptr;
  if (!sound.chunk) sound.chunk = sound.file.empty() ? Synthesise(sound.tune) : Decode(sound.file);
  return sound.chunk.get();
}

/// While it lives, what C libraries write to the standard error goes nowhere. A sound driver that finds no card
/// prints several lines of its own there, and the one line that the game logs says all of it.
class QuietStandardError {
 public:
  QuietStandardError() : saved(dup(STDERR_FILENO)) {
    const int nowhere = open("/dev/null", O_WRONLY | O_CLOEXEC);
    if (saved < 0 || nowhere < 0) return;
    std::fflush(stderr);
    dup2(nowhere, STDERR_FILENO);
    close(nowhere);
  }
  ~QuietStandardError() {
    if (saved < 0) return;
    std::fflush(stderr);
    dup2(saved, STDERR_FILENO);
    close(saved);
  }
  QuietStandardError(const QuietStandardError&) = delete;
  QuietStandardError& operator=(const QuietStandardError&) = delete;

 private:
  int saved;
};

int FreeChannel() {
  constexpr int kAnyGroup = -1;
  return mix->GroupAvailable(kAnyGroup);
}

}  // namespace

bool AudioOutput::Open() {
  if (mix) return true;
  const Mixer* mixer = OpenMixer();
  if (!mixer) {
    Log::Info("No sound library, playing silently");
    return false;
  }
  bool driver = false;
  bool isOpen = false;
  {
    const QuietStandardError quiet;
    // Held by the device alone, so that closing it lets the next opening choose a driver again.
    driver = SDL_InitSubSystem(SDL_INIT_AUDIO) == 0;
    isOpen =
        driver && mixer->OpenAudioDevice(Tune::kSampleRate, AUDIO_S16SYS, kSpeakers, kBufferFrames, nullptr, 0) == 0;
  }
  if (!isOpen) {
    Log::Info("No sound device, playing silently: {}", SDL_GetError());
    if (driver) SDL_QuitSubSystem(SDL_INIT_AUDIO);
    return false;
  }
  mix = mixer;
  mix->AllocateChannels(kChannels);
  return true;
}

void AudioOutput::Close() {
  if (!mix) return;
  channelOwners.fill(nullptr);
  mix->CloseAudio();
  mix = nullptr;
  SDL_QuitSubSystem(SDL_INIT_AUDIO);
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
  mix->PlayChannel(channel, chunk, loop ? -1 : 0);
}

Voice::~Voice() {
  if (!ownsChannel()) return;
  mix->HaltChannel(channel);
  channelOwners[channel] = nullptr;
}

void Voice::SetVolume(float volume) {
  if (ownsChannel()) mix->Volume(channel, static_cast<int>(std::clamp(volume, 0.0f, 1.0f) * MIX_MAX_VOLUME));
}

bool Voice::ownsChannel() const { return channel >= 0 && channelOwners[channel] == this; }

}  // namespace vorn
