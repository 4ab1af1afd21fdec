#pragma once

#include <string>
#include <vector>

#include "engine/anim/tween.h"
#include "engine/render/sprite.h"
#include "engine/scene/component.h"
#include "ui/widgets/number_image.h"

namespace vorn {

class SpriteRenderer;
class SpriteSheetHelper;

/// A short text drawn with one sprite a character, centred on the widget's parent.
class NumberSprite : public Component {
 public:
  /// Character "5" is the sprite "<prefix>_5".
  void ShowText(const std::string& text, const std::vector<Sprite>& sprites, const std::string& prefix,
                const std::string& sign, float gap, float scale = 1);
  void ShowNumber(int number, const std::vector<Sprite>& sprites, const std::string& prefix, const std::string& sign);

 private:
  void hideAllSprite();
  void show(const std::string& text, const std::vector<Sprite>& sprites, const std::string& prefix);

  std::vector<Ref<SpriteRenderer>> spriteRenderers;  // those below it, unless they are bound
  float distance = 0.05f;
  FIELDS(distance)
  OPTIONAL_FIELDS(spriteRenderers)
};

/// A pooled number that floats up from a fighter. It returns to the pool when its animation ends.
class EffectHitText : public Component {
 public:
  void ShowText(int64_t point, const std::vector<Sprite>& sprites, const std::string& colour);
  virtual void EndFrame();

 private:
  void OnCreate() override;

  Ref<NumberSprite> numberSprite;
  FIELDS(numberSprite)
};

/// The number of a loss. On the left it is mirrored as a whole, so that it flies outwards, and mirrored back inside.
class EffectHitTextTypeA : public EffectHitText {
 public:
  void ShowText(int64_t point, const std::vector<Sprite>& sprites, const std::string& colour, bool isRight);
  void EndFrame() override;

 private:
  Ref<Node> container;
  FIELDS(container)
};

/// The damage that a fighter has taken in this turn, shown until a second after the last blow.
class ComboHit : public Component {
 public:
  void ShowCombo(int64_t startHit, int64_t endHit, const std::vector<Sprite>& sprites);
  void HideCombo();

 private:
  void destroyIe();
  void draw(int64_t hit, const std::vector<Sprite>& sprites);

  Ref<NumberImage> numberImageCombo;
  Ref<SpriteSheetHelper> effectLightning;
  NumberImage::TypeAlign typeAlign{};
  FIELDS(numberImageCombo, effectLightning, typeAlign)
  RoutineHandle enumeratorHide;
  Tween counting;
};

}  // namespace vorn
