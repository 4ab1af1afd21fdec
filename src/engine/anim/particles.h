#pragma once

#include "engine/render/sprite.h"
#include "engine/scene/graphic.h"

namespace vorn {

enum class ParticleFlow { Burst, Rise, Fall, Gather, Orbit };
ENUM_NAMES(ParticleFlow, "burst rise fall gather orbit")

/// The stand-in for a particle effect: copies of one picture that travel within the node's rectangle. It plays whenever
/// its node is shown.
class Particles : public Graphic {
 public:
  /// Fires when an effect that does not loop has run out.
  Action<> OnEnd;

  void Play();
  void Stop() { playing = false; }
  bool IsPlaying() const { return playing; }
  void SetSprite(Sprite sprite) { picture = std::move(sprite); }

  void Draw(Renderer& renderer, const DrawState& state) override;

 private:
  void OnEnable() override { Play(); }
  void Update() override;
  /// From -1 to 1 on both axes.
  Vec2 placeOf(int index, float age) const;

  Sprite picture;
  ParticleFlow flow = ParticleFlow::Burst;
  int count = 8;
  float life = 0.5f;
  float particleSize = 0.25f;  // a fraction of the rectangle's shorter side
  bool loop = false;
  bool additive = false;
  FIELDS(picture, flow, count, life, particleSize, loop, additive)

  float time = 0;
  bool playing = false;
};

}  // namespace vorn
