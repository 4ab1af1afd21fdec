#include "engine/scene/camera.h"

namespace vorn {

/// Enlarges the map picture, which has the design canvas's height, so that it covers a taller screen.
class ScaleToScreenHeight : public Component {
  void OnCreate() override {
    GetNode()->SetScale(GetNode()->Scale() * (Screen::CanvasSize().y / Screen::kDesignSize.y));
  }
};
REGISTER_COMPONENT(ScaleToScreenHeight)

}  // namespace vorn
