#pragma once

#include <string>
#include <vector>

#include "core/json.h"
#include "engine/render/sprite.h"
#include "engine/scene/component.h"

namespace vorn {

class Animator;
class FadeGroup;
class Image;
class StarSprite;
class Text;

/// The guardian of one element, as the hunt has left it. A tap asks to fight it.
class GuardianBoss : public Component {
 public:
  /// The level of a guardian whose five levels are all beaten.
  static constexpr int kFinished = 6;

  void InitData(const JsonMap& record, const std::vector<Sprite>& sprites);

  /// The element, set in the template.
  std::string Branch;
  ClampedInt Id;
  ClampedInt LevelBoss;
  JsonMap Data;
  bool isCanFight = false;
  Action<Ref<GuardianBoss>> OnFight;

 private:
  void OnCreate() override;
  void onTap();

  Ref<Image> imageBoss, imageHp;
  Ref<Node> transInfoBoss;
  Ref<StarSprite> starSprite;
  Ref<Text> txtGiftExp, txtLevel;
  FIELDS(Branch, imageBoss, imageHp, transInfoBoss, starSprite, txtGiftExp, txtLevel)
};

/// One gift of an opened chest, which comes into view in its turn.
class HuntGuardianGiftItem : public Component {
 public:
  /// Lays the gift out, and gives it to the player, while still unseen.
  void PrepareGift(const JsonMap& gift);
  void AddGift();

 private:
  Ref<Node> transGiftContainer, transEff;
  Ref<FadeGroup> uiFader;
  FIELDS(transGiftContainer, transEff, uiFader)

  JsonMap currentGift;
};

/// What one chest level holds: its gifts, and the guardian pieces that it draws at random.
class HuntGuardianGiftChest : public Component {
 public:
  void InitData(const JsonMap& levelConfig);
  /// Whether the view shows the level being filled or the one completed before it.
  void ShowHeading(bool filling);

 private:
  Ref<Node> transformGifts, transformGiftsPiece;
  Ref<Text> txtPiece, txtLevelChest, txtHeading;
  Ref<Animator> chestAnimation;
  FIELDS(transformGifts, transformGiftsPiece, txtPiece, txtLevelChest, txtHeading, chestAnimation)
};

}  // namespace vorn
