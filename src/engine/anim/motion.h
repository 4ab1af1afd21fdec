#pragma once

#include "engine/scene/reflection.h"

namespace vorn {

/// The movements from which all stand-in animation is made.
enum class Motion {
  None,
  Bob,
  Lunge,
  Shoot,
  Cast,
  Flinch,
  Fall,
  Sleep,
  Wobble,
  Float,
  Pulse,
  Spin,
  Swing,
  Blink,
  Hop,
  Shake,
  Appear,
  Vanish,
  Burst,
  Rise,
  Banner,
  Charge,
  Pop,
};
ENUM_NAMES(Motion,
           "none bob lunge shoot cast flinch fall sleep wobble "
           "float pulse spin swing blink hop shake appear vanish burst rise banner charge pop")

/// How a picture is displaced at one moment. Forward is +x.
struct Pose {
  Vec2 offset;  ///< In heights of the picture.
  Vec2 scale{1, 1};
  float rotation = 0;
  Color tint;

  /// The displacement of something `height` tall, around the origin.
  Affine Matrix(float height) const { return Affine::From(offset * height, rotation, scale); }
};

/// `progress` runs from 0 to 1.
Pose PoseOf(Motion motion, float progress);

}  // namespace vorn
