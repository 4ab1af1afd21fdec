/*
 * Fills the start-up and battle loading screens from plain values: a status, a percentage, a tip
 * key or a picture name.
 */
#include "boot/loaders.h"

#include "boot/localised.h"
#include "boot/sprite_atlas_helper.h"
#include "core/constants/language_key.h"
#include "engine/anim/animator.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"

namespace vorn {

REGISTER_COMPONENT(SlashLoader);
REGISTER_COMPONENT(BossLoader);

namespace {

constexpr float kTipMargin = 100;

}  // namespace

void SlashLoader::ShowStatus(const std::string& status) {
  txtStatus->SetText(status);
  transformImageBot->SetActive(!status.empty());
  transformLoader->SetActive(false);
}

void SlashLoader::ShowDownload(int percent) {
  // Comes first because ShowStatus hides the bar, which the next line shows again. A percent of 42
  // gives "42%" and a fill of 0.42.
  ShowStatus(Localised(LanguageKey::DOWNLOADING));
  transformLoader->SetActive(true);
  txtPercent->SetText(fmt::format("{}%", percent));
  imageLoader->SetFillAmount(static_cast<float>(percent) / 100);
}

void SlashLoader::SetTimeScaleSpine(float speed) {
  for (const Ref<Animator>& animator : transformCanvasSpine->GetAllInChildren<Animator>(true)) {
    animator->SetTimeScale(speed);
  }
}

// Takes 0 to 100, not a fraction: 50 fills half the bar.
void BossLoader::ShowProgress(float percent) { imageLoader->SetFillAmount(percent / 100); }

void BossLoader::ShowTip(const std::string& key) {
  txtTips->SetText(key.empty() ? "" : Localised(key));
  // Measured after the text is set, since the width follows from it: a 300 wide tip gets a 400
  // wide strip.
  imageTips->GetNode()->SetWidth(key.empty() ? 0 : txtTips->PreferredWidth() + kTipMargin);
  transformTips->SetActive(!txtTips->GetText().empty());
}

void BossLoader::ShowBackground(const std::string& name) {
  imageBg->SetSprite(SpriteAtlasHelper::GetTextureByName(sprites, name));
}

}  // namespace vorn
