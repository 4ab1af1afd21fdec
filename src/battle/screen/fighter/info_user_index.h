#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "engine/render/sprite.h"
#include "engine/scene/component.h"

namespace vorn {

class Image;
class NumberImage;
class StarSprite;
class Text;
class UserController;

/// The turn's countdown, which swells in a haze at each second.
class EffectTimerTurn : public Component {
 public:
  void SetFirstTime(int seconds, const std::vector<Sprite>& sprites);
  void ShowTime(int seconds, const std::vector<Sprite>& sprites, bool nonEffect);

 private:
  Ref<NumberImage> numberImage;
  Ref<Image> imageBlur;
  float timeTween = 0.1f;
  FIELDS(numberImage, imageBlur, timeTween)
};

/// One side's panel: the three bars, the pet's stars and the countdown. It draws what the bound fighter tells it.
class InfoUserIndex : public Component {
 public:
  /// Cut, not rounded, to thousands or millions from seven digits on.
  static std::string convertMaxHp(int64_t maxHp);

  void ShowHp(int64_t hp, int64_t maxHp);
  void ShowMp(int mp, int maxMp);
  void ShowAp(int ap, int maxAp);
  void ShowStar(int star);
  /// Shows 9 at most.
  void UpdateTimerTurn(int seconds, const std::vector<Sprite>& sprites, bool nonEffect);
  void HideTimer();
  /// Flashes a support pet's picture, then calls back.
  void ShowImageSkillSupport(int petId, Action<> onEnd);
  Vec2 GetPositionSkill() const;

  Ref<UserController> userController;

 private:
  // The red bar shows the first half of the hit points and the green one the second.
  Ref<Image> imageHpGreen, imageHpRed;
  Ref<Image> imageMana, imageAngry, rawImageSkillSupport;
  Ref<EffectTimerTurn> effectTimerTurn;
  Ref<StarSprite> starSprite;
  Ref<Node> imageStar;
  Ref<Image> imageManaEffect, imageAngryEffect;
  Ref<Text> txtHp, txtMp, txtAp;
  FIELDS(imageHpGreen, imageHpRed, imageMana, imageAngry, rawImageSkillSupport, effectTimerTurn, starSprite, imageStar)
  OPTIONAL_FIELDS(imageManaEffect, imageAngryEffect, txtHp, txtMp, txtAp)
};

}  // namespace vorn
