#pragma once

#include "engine/anim/tween.h"
#include "engine/scene/component.h"

namespace vorn {

class Graphic;
class SpriteRenderer;

/// Blinks the graphic on its node.
class EffectFadeLoop : public Component {
 public:
  void StartEffect();
  void StopEffect();

 private:
  void OnFirstFrame() override;
  void fadeUp();

  float secondLoop = 1;
  float maxFade = 1;
  float minFade = 0;
  bool isRuning = true;
  FIELDS(secondLoop, maxFade, minFade, isRuning)

  Tween fade;
};

/// Grows a sprite out of nothing and lifts it, whenever it is shown.
class EffectFusion : public Component {
 private:
  void OnCreate() override;
  void OnEnable() override;
  Routine play();

  Ref<SpriteRenderer> spriteRenderer;
  FIELDS(spriteRenderer)
};

/// Rattles its node from side to side every so often.
class ShakeObject : public Component {
 public:
  void StartShake(float delay);
  void StopShake();

 private:
  void OnEnable() override;
  Routine shake(float delay);

  float timeLoop = 1.5f;
  float duration = 0.5f;
  float strength = 15;  // degrees
  int vibrato = 15;     // swings a second
  int random = 40;      // degrees by which a swing may stray from the opposite of the last
  bool isAutoShake = false;
  FIELDS(timeLoop, duration, strength, vibrato, random, isAutoShake)

  RoutineHandle shaking;
  Tween swing;
};

/// Floats its node between the local heights `strength` and `-strength`.
class FlyFloatingEffect : public Component {
 private:
  void OnCreate() override;
  void OnEnable() override;
  void OnDisable() override;
  void rise(float delay);
  void fall();

  float time = 1;
  int strength = 1;
  float delayStart = 0;  // any value above 0 is half a second
  FIELDS(time, strength, delayStart)

  Vec2 oldPos;
};

/// Turns its node about the upright axis, like a coin.
class Rotate : public Component {
 public:
  void AdjustDrawing(DrawState& state) override;

 private:
  void Update() override;

  float angle = 0;
};

}  // namespace vorn
