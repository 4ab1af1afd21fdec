/*
 * Shows battle numbers as rows of sprites. The hit texts turn a signed amount into a sign and a
 * shortened number, which NumberSprite lays out on the renderers it has; when the animator
 * completes a clip, EndFrame gives the node back to the pool. The combo counter draws through a
 * NumberImage instead: a short tween counts from the old total to the new one, and a separate
 * routine hides the widget. Both are restarted by each new call.
 */
#include "battle/screen/hit_widgets.h"

#include "battle/screen/board/pool_game_play_controller.h"
#include "boot/sprite_atlas_helper.h"
#include "core/timer_controller.h"
#include "core/utilities/formatting.h"
#include "core/whole_numbers.h"
#include "engine/anim/animator.h"
#include "engine/base/log.h"
#include "engine/ui/image.h"
#include "ui/widgets/sprite_sheet_helper.h"

namespace vorn {
namespace {

constexpr float kDigitGap = 0.05f;
constexpr int64_t kLongestFullCombo = 9'999'999;
constexpr float kComboCountTime = 0.1f;
constexpr float kComboShowTime = 1;

}  // namespace

REGISTER_COMPONENT(NumberSprite)
REGISTER_COMPONENT(EffectHitText)
REGISTER_COMPONENT(EffectHitTextTypeA)
REGISTER_COMPONENT(ComboHit)

void NumberSprite::ShowText(const std::string& text, const std::vector<Sprite>& sprites, const std::string& prefix,
                            const std::string& sign, float gap, float) {
  // The gap stays in the field, so a later ShowNumber, which takes none, uses it too.
  distance = gap;
  show(sign + text, sprites, prefix);
}

void NumberSprite::ShowNumber(int number, const std::vector<Sprite>& sprites, const std::string& prefix,
                              const std::string& sign) {
  show(sign + std::to_string(number), sprites, prefix);
}

void NumberSprite::hideAllSprite() {
  for (const Ref<SpriteRenderer>& renderer : spriteRenderers) renderer->SetActive(false);
}

void NumberSprite::show(const std::string& text, const std::vector<Sprite>& sprites, const std::string& prefix) {
  const Ref<Node> node = GetNode();
  if (spriteRenderers.empty()) spriteRenderers = node->GetAllInChildren<SpriteRenderer>(true);
  // All renderers go dark first, or a short text would keep the last digits of a longer one.
  hideAllSprite();

  float firstWidth = 0;
  float total = 0;
  // Text beyond the number of renderers is cut off at its end: six characters on four renderers
  // show the first four.
  for (size_t i = 0; i < std::min(text.size(), spriteRenderers.size()); ++i) {
    const std::string name = prefix + '_' + text[i];
    const Ref<SpriteRenderer>& renderer = spriteRenderers[i];
    renderer->SetActive(true);
    renderer->SetSprite(SpriteAtlasHelper::GetSpriteByName(sprites, name));
    if (!renderer->GetSprite()) Log::Debug("nameSprite {}", name);

    const Ref<Node> character = renderer->GetNode();
    const float width = renderer->Area(character->LocalRect()).width;
    if (i == 0) {
      firstWidth = width;
    } else {
      total += distance;
      // The first character stays put and the others line up from its left edge. With widths 0.4
      // and 0.2, a gap of 0.05 and the first at 0, the edge is -0.2 and the second lands at -0.2 +
      // 0.45 + 0.1 = 0.35.
      const float leftEdge = spriteRenderers[0]->GetNode()->LocalPosition().x - firstWidth / 2;
      character->SetLocalPosition({leftEdge + total + width / 2, character->LocalPosition().y});
    }
    total += width;
  }
  // Centres the row by moving the whole node: widths 0.4 and 0.65 in total give (0.4 - 0.65) / 2 =
  // -0.125. The offset is inside the node, so its scale is applied.
  node->SetLocalPosition({(firstWidth - total) / 2 * node->Scale().x, node->LocalPosition().y});
}

void EffectHitText::OnCreate() {
  const Ref<Animator> animator = GetNode()->GetInChildren<Animator>();
  if (animator) animator->OnClipComplete += Bind(this, [this](const std::string&) { EndFrame(); });
}

void EffectHitText::ShowText(int64_t point, const std::vector<Sprite>& sprites, const std::string& colour) {
  const char* sign = point > 0 ? "+" : point < 0 ? "-" : "";
  const int64_t magnitude = ToWhole<int64_t>(std::abs(static_cast<float>(point)));
  numberSprite->ShowText(GameUtilities::ShortCutNumber(magnitude), sprites, "number_" + colour, sign, kDigitGap);
}

void EffectHitText::EndFrame() { PoolGamePlayController::Instance().AddToPool(GetNode(), 0, true); }

void EffectHitTextTypeA::ShowText(int64_t point, const std::vector<Sprite>& sprites, const std::string& colour,
                                  bool isRight) {
  container->SetScale({isRight ? 1.f : -1.f, 1});
  EffectHitText::ShowText(point, sprites, colour);
}

void EffectHitTextTypeA::EndFrame() { PoolGamePlayController::Instance().AddToPool(GetNode(), 0, false); }

void ComboHit::ShowCombo(int64_t startHit, int64_t endHit, const std::vector<Sprite>& sprites) {
  SetActive(true);
  // Cancels the hide left from the previous blow, which would otherwise cut this one short.
  destroyIe();
  effectLightning->HandleEnd = Bind(effectLightning, &Component::SetActive, false);
  effectLightning->SetActive(true);

  draw(startHit, sprites);
  const auto count = [this, sprites](double hit) { draw(ToWhole<int64_t>(hit), sprites); };
  // An older count still running would draw its own totals over the new ones.
  counting.Kill();
  counting = Tweens::Value(this, startHit, endHit, kComboCountTime, Bind(this, count));
  enumeratorHide = StartRoutine(GameUtilities::DelayFunction(kComboShowTime, Bind(this, &ComboHit::HideCombo)));
}

void ComboHit::HideCombo() { SetActive(false); }

void ComboHit::destroyIe() { enumeratorHide.Stop(); }

void ComboHit::draw(int64_t hit, const std::vector<Sprite>& sprites) {
  // 9999999 is still written in full; 10000000 is the first to be shortened.
  const std::string text = hit <= kLongestFullCombo ? std::to_string(hit) : GameUtilities::ShortCutNumber(hit);
  numberImageCombo->ShowText(text, sprites, "number_yellow", "", 0, typeAlign);
}

}  // namespace vorn
