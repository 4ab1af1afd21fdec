#pragma once

#include "battle/screen/pet/pet_controller.h"

namespace vorn {

class SpriteRenderer;

/// The pet view of the pet screens, which can be lit up.
class PetDummyController : public PetController {
 public:
  /// From 0, the plain model, to 1.
  void SetBright(float amount);

 private:
  Ref<SpriteRenderer> light;
};

}  // namespace vorn
