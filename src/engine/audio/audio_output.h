#pragma once

#include <memory>
#include <optional>

namespace vorn {

struct SoundData;

/// The sound device. Until it is opened, and when there is none, everything plays silently.
struct AudioOutput {
  /// False when there is no device.
  static bool Open();
  /// Gives the device back and silences every voice; the next `Open` looks for a device again.
  static void Close();
  /// The decoded length in seconds; none without a device or for a damaged file.
  static std::optional<float> LengthOf(SoundData& sound);
};

/// One sound on its way to the device. It stops when destroyed.
class Voice {
 public:
  Voice(std::shared_ptr<SoundData> sound, bool loop, float volume);
  ~Voice();
  Voice(const Voice&) = delete;
  Voice& operator=(const Voice&) = delete;

  void SetVolume(float volume);

 private:
  bool ownsChannel() const;

  std::shared_ptr<SoundData> sound;
  int channel = -1;
};

}  // namespace vorn
