/*
 * Converts note names to pitches and renders a tune into 16-bit samples. `Synthesise` sizes a
 * buffer by `Length`, and `AddNotes` mixes the melody into it and then any bass, with a new
 * Oscillator for each note. The sum is limited at the end.
 */
#include "engine/audio/tune.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <numbers>
#include <random>

namespace vorn {
namespace {

constexpr float kFullTurn = 2 * std::numbers::pi_v<float>;
constexpr float kAttackSeconds = 0.004f;
constexpr float kSoftAttackSeconds = 0.03f;
constexpr float kBassVolume = 0.7f;
constexpr float kBassOverlap = 1.5f;
constexpr float kConcertPitch = 440;

/// One sounding note.
class Oscillator {
 public:
  Oscillator(Timbre timbre, float pitch) : timbre(timbre), pitch(pitch) {}

  /// `progress` runs from 0 to 1 over the note.
  float Next(float progress) {
    const float octaves = timbre == Timbre::Rise ? progress : timbre == Timbre::Fall ? -1.5f * progress : 0;
    const float advance = kFullTurn * pitch * std::exp2(octaves) / Tune::kSampleRate;
    // Adding up the phase keeps the wave unbroken while the pitch glides in Rise and Fall.
    phase = std::fmod(phase + advance, kFullTurn);
    const float fresh = 1 - progress;
    switch (timbre) {
      case Timbre::Bell:
        return 0.75f * std::sin(phase) + fresh * (0.18f * std::sin(2 * phase) + 0.07f * std::sin(4 * phase));
      case Timbre::Pluck:
        return std::sin(phase + 1.5f * fresh * fresh * std::sin(phase));
      case Timbre::Noise:
        // A low-pass filter over random values: a higher pitch follows them faster and sounds
        // brighter. The cap at 1 keeps it from overshooting. The generator has its default seed,
        // so a tune comes out the same each time.
        smoothed += (std::uniform_real_distribution<float>(-2, 2)(random) - smoothed) * std::min(advance, 1.0f);
        return smoothed;
      default:
        return std::sin(phase);
    }
  }

 private:
  Timbre timbre;
  float pitch;
  float phase = 0;
  float smoothed = 0;
  std::minstd_rand random;
};

/// What rings past the end wraps round to the start.
void AddNotes(std::vector<float>& mix, const Tune& part) {
  const auto length = static_cast<size_t>(part.ring * Tune::kSampleRate);
  const float attack = (part.timbre == Timbre::Soft ? kSoftAttackSeconds : kAttackSeconds) * Tune::kSampleRate;
  for (size_t note = 0; note < part.melody.size(); ++note) {
    if (part.melody[note] <= 0) continue;
    Oscillator oscillator(part.timbre, part.melody[note]);
    const auto start = static_cast<size_t>(note * part.step * Tune::kSampleRate);
    for (size_t i = 0; i < length; ++i) {
      const float progress = static_cast<float>(i) / length;
      const float envelope = std::min(i / attack, 1.0f) * (1 - progress) * (1 - progress);
      mix[(start + i) % mix.size()] += oscillator.Next(progress) * envelope * part.volume;
    }
  }
}

}  // namespace

std::optional<float> Tune::PitchOf(std::string_view note) {
  if (note == "-") return 0.0f;
  if (note.size() < 2 || note.size() > 3 || note.back() < '0' || note.back() > '8') return std::nullopt;
  // The index is the number of semitones above C, with spaces for the black keys. `Bb3` gives 36 +
  // 11 - 1 - 57 = -11, about 233 Hz.
  const size_t letter = std::string_view("C D EF G A B").find(note.front());
  if (letter == std::string_view::npos || (note.size() == 3 && note[1] != '#' && note[1] != 'b')) return std::nullopt;
  const int accidental = note[1] == '#' ? 1 : note[1] == 'b' ? -1 : 0;
  constexpr int kSemitonesToA4 = 4 * 12 + 9;
  const int semitones = (note.back() - '0') * 12 + static_cast<int>(letter) + accidental - kSemitonesToA4;
  return kConcertPitch * std::exp2(semitones / 12.0f);
}

// With a bass the tune is a whole number of steps, and the last ring wraps round to the start.
// Eight notes with step 0.5 and ring 1 last 4.5 s without a bass and 4 s with one.
float Tune::Length() const { return bass.empty() ? (melody.size() - 1.0f) * step + ring : melody.size() * step; }

std::vector<int16_t> Tune::Synthesise() const {
  // The extra sample keeps the buffer from being empty, since `AddNotes` takes a remainder by its
  // size.
  std::vector<float> mix(static_cast<size_t>(std::max(Length(), 0.0f) * kSampleRate) + 1);
  AddNotes(mix, *this);
  if (!bass.empty()) {
    // The bass notes share the length evenly: two under a melody of 4 s start 2 s apart and ring
    // for 3 s.
    const float bassStep = Length() / bass.size();
    AddNotes(mix, {bass, {}, Timbre::Soft, bassStep, bassStep * kBassOverlap, volume * kBassVolume});
  }
  std::vector<int16_t> samples(mix.size());
  std::transform(mix.begin(), mix.end(), samples.begin(), [](float level) {
    // `tanh` stays within -1 and 1, so loud sums are bent rather than overflowing the cast.
    return static_cast<int16_t>(std::tanh(level) * std::numeric_limits<int16_t>::max());
  });
  return samples;
}

}  // namespace vorn
