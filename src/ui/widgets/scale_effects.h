#pragma once

#include "engine/scene/component.h"

namespace vorn {

/// A pop on request, or a pulse every so often.
class EffectScale : public Component {
 public:
  void RunEffect();
  void RunZoomEffect(float from, float to, float time);
  void RunEffectLoop() { repeatEffect(timeRepeatLoop); }
  /// Pulses from then on, until the node is hidden.
  void repeatEffect(float delay);

 private:
  void OnFirstFrame() override;
  Routine pulse(float delay);
  void popTo(float scale);

  bool isLoop = false;
  float timeRepeatLoop = 0.5f;
  float timeZoomIn = 0.2f;
  float timeZoomOut = 0.2f;
  bool isZoomOut = false;
  float scaleZoomIn = 1.1f;
  float scaleZoomOut = 0.9f;
  float valueZoom = 0.9f;
  FIELDS(isLoop, timeRepeatLoop, timeZoomIn, timeZoomOut, isZoomOut, scaleZoomIn, scaleZoomOut, valueZoom)
};

/// Breathes for as long as it is shown.
class EffectScaleAlways : public Component {
 public:
  bool IsAuto = true;

 private:
  void OnCreate() override;
  void OnEnable() override;
  void OnDisable() override;
  void breathe(bool out);

  float startScale = 0.9f;
  float timeScale = 2;
  float customTime = 0;  // unless 0, takes the place of `timeScale`
  FIELDS(startScale, timeScale, customTime)

  Vec2 oldScale{1, 1};
};

/// Springs open whenever it is shown.
class EffectScalePopup : public Component {
 public:
  enum class TYPE_EFF { NONE, SHAKE, SCALE };

  void RunEffectShake();
  void RunEffectScale();

  bool IsAuto = true;

 private:
  void OnCreate() override;
  void OnEnable() override;

  float timeScale = 0.2f;
  float startScale = 0.85f;
  TYPE_EFF typeEff = TYPE_EFF::SHAKE;
  FIELDS(timeScale, startScale, IsAuto, typeEff)

  Vec2 oldScale{1, 1};
};
ENUM_NAMES(EffectScalePopup::TYPE_EFF, "none shake scale")

}  // namespace vorn
