#pragma once

#include <memory>
#include <string>

#include "engine/audio/tune.h"

struct Mix_Chunk;

namespace vorn {

/// What a clip plays: a file's bytes if it has any, or else a tune.
struct SoundData {
  /// As WaveFile::Checked gives it.
  std::string file;
  Tune tune;
  std::shared_ptr<Mix_Chunk> chunk;  ///< Made by the output on first use.
};

}  // namespace vorn
