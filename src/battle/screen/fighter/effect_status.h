#pragma once

#include "engine/scene/component.h"

namespace vorn {

class HandleEventAnimation;
class Image;
class JsonMap;
class Text;

/// A status effect's picture in the frame of its kind.
class EffectView : public Component {
 public:
  void ShowEffect(int effectId, const JsonMap& record);

  int EffectId = 0;

 private:
  Ref<Image> rawImageEffect;
  Ref<Node> transformInjury, transformBuff, transformPassive;
  FIELDS(rawImageEffect, transformInjury, transformBuff, transformPassive)
};

/// One entry in a fighter's list of status effects.
class EffectStatus : public Component {
 public:
  /// The right side's list is a mirror image, in which the text must be turned back.
  void InitData(int effectId, bool isFlip);

 private:
  Ref<EffectView> effectView;
  Ref<Text> txtDes;
  FIELDS(effectView, txtDes)
};

/// The banner that tells the player which effect costs them their turn.
class EffectStatusView : public Component {
 public:
  void ShowEffectStatus(int effectId);
  void HideEffect() { SetActive(false); }

 private:
  void OnCreate() override;

  Ref<Image> iconEffect;
  Ref<Text> textEffect, textDescription;
  Ref<HandleEventAnimation> handleEvent;
  FIELDS(iconEffect, textEffect, textDescription, handleEvent)
};

}  // namespace vorn
