#pragma once

#include <cstdint>
#include <optional>
#include <string_view>
#include <vector>

namespace vorn {

enum class Timbre { Bell, Soft, Pluck, Noise, Rise, Fall };

/// A few notes for the synthesiser. Pitches are in hertz; 0 is a rest.
struct Tune {
  static constexpr int kSampleRate = 44100;

  std::vector<float> melody;
  std::vector<float> bass;  ///< Spread evenly under the melody. A tune that has one loops without a seam.
  Timbre timbre = Timbre::Bell;
  float step = 0.08f;  ///< Seconds from one note to the next.
  float ring = 0.25f;  ///< Seconds that a note sounds.
  float volume = 0.3f;

  /// "A4", "F#3", "Bb5", or "-" for a rest.
  static std::optional<float> PitchOf(std::string_view note);

  float Length() const;
  /// Mono samples.
  std::vector<int16_t> Synthesise() const;
};

}  // namespace vorn
