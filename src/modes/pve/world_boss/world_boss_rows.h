#pragma once

#include "core/json.h"
#include "engine/scene/component.h"

namespace vorn {

class Image;
class NumberImage;
class Text;

/// One row of the world boss's damage ranking.
class WorldBossTopItem : public Component {
 public:
  using RankPainter = void (*)(int rank, const Ref<Image>& badge, const Ref<NumberImage>& digits,
                               const Ref<Text>& text);

  /// Draws the rank; set before the row is filled.
  RankPainter OnShowRank = nullptr;
  void InitData(const JsonMap& row);

 private:
  Ref<Text> txtName, txtClub, txtDamage, txtRank;
  Ref<Image> imageRank;
  Ref<NumberImage> numberRank;
  FIELDS(txtName, txtClub, txtDamage, txtRank, imageRank, numberRank)
};

/// The rewards of a rank: a medal for the first three, else the range written out.
class WorldBossTopRewardItem : public Component {
 public:
  /// A row whose "rank" is at most this draws its medal; a later one writes its "desc".
  static constexpr int kMedals = 3;
  void InitData(const JsonMap& row);

 private:
  Ref<Image> imageTop;
  Ref<Text> txtDesc;
  Ref<Node> containerGift;
  FIELDS(imageTop, txtDesc, containerGift)
};

/// The rewards of a damage tier, marked when it is the player's.
class WorldBossDamageRewardItem : public Component {
 public:
  void InitData(const JsonMap& row, bool isMine);

 private:
  Ref<Image> imageBackground;
  Ref<Text> txtDesc;
  Ref<Node> containerGift;
  FIELDS(imageBackground, txtDesc, containerGift)
};

}  // namespace vorn
