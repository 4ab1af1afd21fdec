#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace vorn {

/// The one kind of sound file that is played: a RIFF WAVE file of plain samples, 8 to 32 bits whole or 32 bits
/// floating, one to eight channels, at 8 to 384 kHz, for at most ten minutes.
struct WaveFile {
  static constexpr double kMaxSeconds = 600;

  /// The file rewritten as just its format and its whole frames, which is all that the mixer is ever given; none when
  /// it is anything else, claims more than it holds, or lasts too long.
  static std::optional<std::string> Checked(std::string_view file);
};

}  // namespace vorn
