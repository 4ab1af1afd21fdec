/*
 * Switches the seasonal pictures and runs the town's lights: enabling gives each light a random
 * delay that ends in an endless fade, and disabling kills delays and fades alike, since listTween
 * holds both.
 */
#include "home/home_decor.h"

#include "engine/base/random.h"
#include "engine/ui/image.h"

namespace vorn {

REGISTER_COMPONENT(HomeDecorEvent)
REGISTER_COMPONENT(HomeLightAlphaEffect)
REGISTER_COMPONENT(HomeModule)

namespace {

constexpr float kLongestDelay = 2.5f;
constexpr float kFadeSeconds = 0.8f;

}  // namespace

void HomeDecorEvent::ShowXmas(bool show) {
  for (const Ref<Node>& image : imagesXmas) image->SetActive(show);
}

void HomeLightAlphaEffect::OnEnable() {
  for (const Ref<Image>& image : images) {
    if (!image) continue;
    const float delay = Random::Global().Range(0.0f, kLongestDelay);
    listTween.push_back(Tweens::Delay(this, delay, Bind(this, &HomeLightAlphaEffect::loopFade, image)));
  }
}

void HomeLightAlphaEffect::OnDisable() {
  for (const Tween& tween : std::exchange(listTween, {})) tween.Kill();
}

void HomeLightAlphaEffect::loopFade(const Ref<Image>& image) {
  image->SetAlpha(maxAlpha);
  // Yoyo plays the fade back up from 0, so one full glow takes twice kFadeSeconds, 1.6 seconds.
  listTween.push_back(Tweens::Fade(image, 0, kFadeSeconds).SetLoops(Tween::kForever, LoopType::Yoyo));
}

}  // namespace vorn
