#pragma once

#include <string>
#include <vector>

#include "engine/render/sprite.h"
#include "engine/scene/component.h"

namespace vorn {

class Image;
class SpriteRenderer;

/// A frame-by-frame animation on an image, a sprite renderer or both. It starts whenever it is shown.
class SpriteSheetHelper : public Component {
 public:
  enum class TypeAnim { PingPong, Once, Loop };

  /// At the end of a `Once` animation.
  Action<> HandleEnd;

  void StartAnim();
  void stopAnim(bool ended);
  void ShowFirstImage();
  void ShowFirstImageForImage();

 private:
  void OnCreate() override;
  void OnEnable() override { StartAnim(); }
  void OnDisable() override;
  void Update() override;
  void step();
  void showFrame(int number);
  Routine restartLater();

  std::string pathRes;  // a picture list of the resources, in place of `sprites`
  std::vector<Sprite> sprites;
  Ref<Image> image;
  Ref<SpriteRenderer> spriteRenderer;
  TypeAnim typeAnim = TypeAnim::Loop;
  int speed = 1;  // display frames to a step
  bool nonStop = false;
  float timeDelayLoop = 0;
  bool IsAutoHide = false;
  FIELDS(pathRes, sprites, typeAnim, speed, nonStop, timeDelayLoop, IsAutoHide)
  OPTIONAL_FIELDS(image, spriteRenderer)

  int frame = 0;
  int currentFrame = 1;
  bool isNext = true;
  bool isRunning = false;
};
ENUM_NAMES(SpriteSheetHelper::TypeAnim, "ping-pong once loop")

}  // namespace vorn
