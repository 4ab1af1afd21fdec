#pragma once

#include <vector>

#include "engine/render/sprite.h"
#include "engine/scene/component.h"

namespace vorn {

class Graphic;
class Image;
class Text;

/// A pet's star grade: 1 to 5 stars of two tiers, and a numbered badge above grade 10. The sprites are the empty star
/// and the two tiers; those given to a call stay for later ones.
class StarSprite : public Component {
 public:
  /// The stars' pictures have an outline of their own, whatever `outline` says.
  void ShowNumber(int grade, const std::vector<Sprite>& sprites = {}, float spacing = 0, float outline = 0);
  /// With empty stars up to the maximum.
  void ShowNumberWithMaxStar(int grade, const std::vector<Sprite>& sprites, int maximum);
  void GrayColor();
  void NormalColor();
  void SetColor(Color color);

 private:
  void clear();
  void showBadge(int grade);
  std::vector<Ref<Graphic>> graphics() const;

  std::vector<Ref<Image>> imgContainer;
  Ref<Node> goStarVip;
  Ref<Text> txtNumber;
  Ref<Image> imageStarVip;
  std::vector<Sprite> sourceStarVips;
  std::vector<Sprite> SourceSprite;
  FIELDS(imgContainer, goStarVip, txtNumber, imageStarVip, sourceStarVips, SourceSprite)
};

/// Five stars that are always there, lit in the colour of the grade's tier.
class StarImage : public Component {
 public:
  void ShowStar(int grade);

 private:
  std::vector<Sprite> SpritesStar;
  std::vector<Ref<Image>> imageStars;
  FIELDS(SpritesStar, imageStars)
};

}  // namespace vorn
