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
  void SetGrey(bool isGrey) { grey = isGrey; }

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
  bool tappable = false;
  FIELDS(color, grey, tappable)
};

}  // namespace vorn
