#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace vorn {

struct SoundData;

/// A cheap shared handle to a sound; the default is none. No samples exist until it is first played on a device.
class AudioClip {
 public:
  AudioClip() = default;
  AudioClip(std::string name, std::shared_ptr<SoundData> data);

  /// A downloaded sound file; none unless the bytes are a whole WaveFile.
  static AudioClip FromBytes(std::string name, std::string_view bytes);

  explicit operator bool() const { return data != nullptr; }
  bool operator==(const AudioClip&) const = default;

  const std::string& Name() const { return name; }
  /// In seconds. Files are only decoded when there is a device; without one they count as a second long.
  float Length() const;
  const std::shared_ptr<SoundData>& Data() const { return data; }

 private:
  std::string name;
  std::shared_ptr<SoundData> data;
};

/// The sound tables, `sounds/*.xml` of the content folder. `content/README.md` describes their rows.
struct Sounds {
  /// Replaces all rows by those of the folder. A broken file is logged as an error with its name and line, and so is a
  /// broken row when it is first asked for.
  static void Load(const std::string& contentRoot);

  /// Checks every row now.
  static void Validate();

  /// The row of exactly that name, or else the matching pattern with the most fixed characters; none when unknown.
  static AudioClip Find(std::string_view name);

  /// The names of all rows that are not patterns, sorted.
  static std::vector<std::string> Names();
};

}  // namespace vorn
