#pragma once

#include "engine/render/renderer.h"
#include "engine/scene/graphic.h"

namespace vorn {

ENUM_NAMES(FillMethod, "none horizontal vertical radial")
ENUM_NAMES(FillOrigin, "left right bottom top")

/// A picture stretched over its node's rectangle. Without a picture it draws nothing, unless it is `solid`.
class Image : public Graphic {
 public:
  Image() { tappable = true; }

  const Sprite& GetSprite() const { return picture; }
  void SetSprite(Sprite sprite) { picture = std::move(sprite); }
  /// Gives the node the picture's own size.
  void SetNativeSize();
  void SetPreserveAspect(bool preserve) { keepAspect = preserve; }
  void SetAdditive(bool isAdditive) { additive = isAdditive; }

  float FillAmount() const { return amount; }
  /// From 0 to 1. An image without a fill method is filled from the left.
  void SetFillAmount(float fraction);
  void SetFill(FillMethod method, FillOrigin from);

  void Draw(Renderer& renderer, const DrawState& state) override;

 protected:
  Sprite picture;
  bool solid = false;  // without a picture, a plain rectangle of its colour
  bool sliced = false;
  bool keepAspect = false;
  bool cover = false;  // keeps the picture's proportions and fills the whole node, cutting off what overflows
  bool additive = false;
  FillMethod filled = FillMethod::None;
  FillOrigin origin = FillOrigin::Left;
  float amount = 1;
  bool clockwise = true;
  FIELDS(picture, solid, sliced, keepAspect, cover, additive, filled, origin, amount, clockwise)

 private:
  bool movesFast(const DrawState& state);

  // Where it was drawn last, on the screen.
  float lastTurn = 0;  // degrees
  Vec2 lastCentre;
  int64_t lastDrawnFrame = -1;
  bool wasFast = false;  // in that frame
};

/// A picture in the world. It fits its node's rectangle; on a node of size zero, 100 of its units are one world unit.
class SpriteRenderer : public Graphic {
 public:
  const Sprite& GetSprite() const { return picture; }
  void SetSprite(Sprite sprite) { picture = std::move(sprite); }
  void SetFlipX(bool flip) { flipX = flip; }
  void SetAdditive(bool isAdditive) { additive = isAdditive; }

  Rect Area(const Rect& nodeRect) const override;
  void Draw(Renderer& renderer, const DrawState& state) override;

 protected:
  Sprite picture;
  bool flipX = false;
  bool keepAspect = true;
  bool additive = false;
  FIELDS(picture, flipX, keepAspect, additive)
};

}  // namespace vorn
