#pragma once

#include "engine/scene/canvas.h"

namespace vorn {

class Renderer;

/// A component that draws its node's rectangle, and that the pointer can hit.
class Graphic : public Sortable {
 public:
  Color GetColor() const { return color; }
  void SetColor(Color newColor) { color = newColor; }
  float Alpha() const { return color.a; }
  void SetAlpha(float alpha) { color.a = alpha; }
  bool IsGrey() const { return grey; }
  /// `opacity` fades it further for as long as it is grey.
  void SetGrey(bool isGrey, float opacity = 1) {
    grey = isGrey;
    greyOpacity = opacity;
  }
  float GreyOpacity() const { return grey ? greyOpacity : 1; }

  /// Whether the pointer stops here, however transparent it is.
  bool IsTappable() const { return tappable; }
  void SetTappable(bool isTappable) { tappable = isTappable; }

  /// `state.matrix` leads from the node's space to the screen.
  virtual void Draw(Renderer& renderer, const DrawState& state) = 0;
  /// The area that it covers, given its node's rectangle.
  virtual Rect Area(const Rect& nodeRect) const { return nodeRect; }
  Graphic* AsGraphic() final { return this; }

 protected:
  Color color;
  bool grey = false;
  float greyOpacity = 1;
  bool tappable = false;
  FIELDS(color, grey, greyOpacity, tappable)
};

}  // namespace vorn
