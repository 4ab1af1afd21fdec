#include "battle/screen/pet/pet_dummy_controller.h"

#include "engine/anim/skeleton.h"

namespace vorn {

REGISTER_COMPONENT(PetDummyController)

// The model's own picture is added on top of itself.
void PetDummyController::SetBright(float amount) {
  if (!skeletonAnimation) return;
  if (!light) {
    const Ref<Node> node = Node::Create("Light", skeletonAnimation->GetNode());
    node->FillParent();
    light = node->Add<SpriteRenderer>();
    light->SetAdditive(true);
  }
  light->SetSprite(skeletonAnimation->GetSprite());
  light->SetAlpha(Clamp01(amount));
}

}  // namespace vorn
