#pragma once

#include <vector>

#include "engine/scene/component.h"

namespace vorn {

class Graphic;

/// Gives one colour, every frame, to the graphics that were shown at and below its node when it was created.
class ColorControl : public Component {
 public:
  void SetColor(float r, float g, float b, float a) { color = {r, g, b, a}; }
  void SetDefaultColor() { color = kDefault; }
  /// Clears the second channel, which is how a group is marked grey.
  void SetGrayColor(float alpha);

 private:
  static constexpr Color kDefault{0.5f, 0.5f, 0.5f, 1};

  void OnCreate() override;
  void Update() override;

  std::vector<Ref<Graphic>> group;
  Color color = kDefault;
};

}  // namespace vorn
