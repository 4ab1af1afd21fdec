#pragma once

#include "engine/scene/component.h"

namespace vorn {

/// The crackling line that a row or column piece draws across the board. Its points are in the world.
class LineP2PEffect : public Component {
 public:
  void StartLine(Vec2 start, Vec2 end);
  /// Moves the spark that sits on the piece.
  void UpdateParticle(Vec2 current);

 private:
  void OnEnable() override { isStart = true; }
  void OnDisable() override { isStart = false; }
  void Update() override;
  void updateLookAt();
  void layOutPattern();

  /// Stretched between the two points; it clips its children, which repeat along it and scroll.
  Ref<Node> lineRenderer;
  float textureScrollSpeed = 8;
  float textureLengthScale = 3;
  Ref<Node> StartGameObject, EndGameObject, CurrentGameObject;
  Ref<Node> ParticleStar, ParticleStarCurrent1, ParticleStarCurrent2;
  FIELDS(lineRenderer, textureScrollSpeed, textureLengthScale)
  OPTIONAL_FIELDS(StartGameObject, EndGameObject, CurrentGameObject, ParticleStar, ParticleStarCurrent1,
                  ParticleStarCurrent2)

  Vec2 startPos, endPos;
  float textureOffset = 0;
  bool isStart = false;
};

}  // namespace vorn
