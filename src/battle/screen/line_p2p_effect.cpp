/*
 * Stretches a node between two points and scrolls a repeated pattern along it. StartLine sets the
 * ends, length and angle; while isStart holds, Update shifts the pattern and keeps the two current
 * stars turned towards the stored ends.
 */
#include "battle/screen/line_p2p_effect.h"

#include <cmath>
#include <numbers>

#include "engine/scene/clock.h"

namespace vorn {
namespace {

float degreesOf(Vec2 direction) { return std::atan2(direction.y, direction.x) * 180 / std::numbers::pi_v<float>; }

void lookAt(const Ref<Node>& node, Vec2 target) {
  if (node) node->SetRotation(degreesOf(target - node->Position()));
}

}  // namespace

REGISTER_COMPONENT(LineP2PEffect)

void LineP2PEffect::StartLine(Vec2 start, Vec2 end) {
  startPos = start;
  endPos = end;
  if (StartGameObject) StartGameObject->SetPosition(start);
  if (EndGameObject) EndGameObject->SetPosition(end);
  lookAt(ParticleStar, end);

  const Ref<Node> space = lineRenderer->Parent();
  // Measured in the parent's space, so that a scaled parent does not distort the length.
  const Vec2 span = space->WorldToLocal(end) - space->WorldToLocal(start);
  lineRenderer->SetWidth(std::hypot(span.x, span.y));
  lineRenderer->SetRotation(degreesOf(span));
  lineRenderer->SetPosition(start);
  layOutPattern();
  isStart = true;
}

void LineP2PEffect::UpdateParticle(Vec2 current) {
  if (CurrentGameObject) {
    CurrentGameObject->SetRotation(0);
    CurrentGameObject->SetPosition(current);
    if (ParticleStarCurrent1) ParticleStarCurrent1->Parent()->SetActive(true);
  }
  updateLookAt();
}

void LineP2PEffect::updateLookAt() {
  lookAt(ParticleStarCurrent1, startPos);
  lookAt(ParticleStarCurrent2, endPos);
}

void LineP2PEffect::Update() {
  if (!isStart) return;
  // Wraps at one whole repeat, 0.9 + 0.2 giving 0.1, so the jump back does not show in identical
  // children.
  textureOffset = std::fmod(textureOffset + Clock::DeltaTime() * textureScrollSpeed, 1.f);
  layOutPattern();
  updateLookAt();
}

// The first repeat begins before the line does, so that the scrolling leaves no gap.
void LineP2PEffect::layOutPattern() {
  for (int i = 0; i < lineRenderer->ChildCount(); ++i) {
    // At offset 0 and a scale of 3 the children stand at -1.5, 1.5, 4.5.
    lineRenderer->Child(i)->SetLocalPosition({(i - 0.5f + textureOffset) * textureLengthScale, 0});
  }
}

}  // namespace vorn
