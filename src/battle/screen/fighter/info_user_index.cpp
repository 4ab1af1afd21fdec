/*
 * Draws one side's panel from the values passed in: hit points, mana and rage bars, stars, the
 * countdown and the flash of a support pet. Mana and rage share one drawing helper, while hit
 * points have their own, because they are split over two images and can be hidden from the player.
 * The countdown and the flash run as tween sequences, and a new tick replaces the one still
 * running.
 */
#include "battle/screen/fighter/info_user_index.h"

#include <fmt/format.h>

#include <algorithm>

#include "battle/screen/fighter/user_controller.h"
#include "boot/asset_url_helper.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "modes/pve/world_boss_state.h"
#include "ui/widgets/number_image.h"
#include "ui/widgets/star_sprite.h"

namespace vorn {

REGISTER_COMPONENT(EffectTimerTurn)
REGISTER_COMPONENT(InfoUserIndex)

namespace {

constexpr int kLongestCountShown = 9;
constexpr float kTickScale = 1.37f;
constexpr float kFlashFrom = 0.7f;
constexpr float kFlashTo = 0.77f;
constexpr float kFlashTime = 0.3f;

/// Drawn within 0 and the maximum, as the fighter's updates keep it: the rules may leave more in it, as rage beyond a
/// skill's cost, and a first drawing straight from their reply must not show that.
void drawBar(int value, int max, const Ref<Image>& bar, const Ref<Image>& glow, const Ref<Text>& text) {
  // The inner max keeps the clamp's bounds in order when the maximum is negative. A value of 120
  // with a maximum of 100 is drawn full, as 100/100.
  value = std::clamp(value, 0, std::max(max, 0));
  // The test for zero avoids dividing 0 by 0, which would give the bar no valid fill.
  const float fill = max == 0 ? 0 : static_cast<float>(value) / static_cast<float>(max);
  bar->SetFillAmount(fill);
  if (glow) glow->SetFillAmount(fill);
  if (text) text->SetText(fmt::format("{}/{}", value, max));
}

}  // namespace

void EffectTimerTurn::SetFirstTime(int seconds, const std::vector<Sprite>& sprites) {
  numberImage->ShowNumber(seconds, sprites, "number_timer");
}

void EffectTimerTurn::ShowTime(int seconds, const std::vector<Sprite>& sprites, bool nonEffect) {
  const Ref<Node> number = numberImage->GetNode();
  const Ref<Graphic> haze = imageBlur;
  // A tick cut short leaves the number swollen and the haze half faded, so both are put back
  // before the next one starts from them.
  Tweens::KillOf(this);
  number->SetScale(1);
  haze->SetAlpha(0);
  if (nonEffect) return SetFirstTime(seconds, sprites);
  // The old number grows, the new one takes its place at the peak and then shrinks back. With the
  // default tween time of 0.1 the change comes after 0.1 seconds and the tick ends after 0.2.
  Tweens::NewSequence(this)
      .Append(Tweens::Scale(number, kTickScale, timeTween).SetEase(Ease::Linear))
      .Join(Tweens::Fade(haze, 1, timeTween))
      .AppendCallback(Bind(this, &EffectTimerTurn::SetFirstTime, seconds, sprites))
      .Append(Tweens::Scale(number, 1.0f, timeTween).SetEase(Ease::Linear))
      .Join(Tweens::Fade(haze, 0, timeTween));
}

std::string InfoUserIndex::convertMaxHp(int64_t maxHp) {
  // Millions start only at nine digits: 123,456,789 gives 123M, but 12,345,678 gives 12345K, and
  // 999,999 is written in full.
  if (maxHp >= 100'000'000) return fmt::format("{}M", maxHp / 1'000'000);
  if (maxHp >= 1'000'000) return fmt::format("{}K", maxHp / 1'000);
  return std::to_string(maxHp);
}

void InfoUserIndex::ShowHp(int64_t hp, int64_t maxHp) {
  const float percent = maxHp > 0 ? static_cast<float>(hp) * 100 / static_cast<float>(maxHp) : 0;
  imageHpGreen->SetActive(percent > 50);
  // Green covers the half above 50 percent: at 75 percent it is half full, and at 30 percent it is
  // off and red stands at 0.6. At exactly 50 green is off and red is full.
  imageHpGreen->SetFillAmount(percent / 50 - 1);
  imageHpRed->SetFillAmount(percent / 50);

  // For a fighter marked NonHp the numbers give way to question marks, and a percentage other than
  // -1 in the world boss state replaces the green fill set above.
  const bool hidden = userController && userController->NonHp;
  if (txtHp) txtHp->SetText(hidden ? "???" : fmt::format("{}/{}", hp, convertMaxHp(maxHp)));
  if (hidden && WorldBossState::CURRENT_PERCENT_HP != -1) {
    imageHpGreen->SetFillAmount(WorldBossState::CURRENT_PERCENT_HP / 100);
  }
}

void InfoUserIndex::ShowMp(int mp, int maxMp) { drawBar(mp, maxMp, imageMana, imageManaEffect, txtMp); }

void InfoUserIndex::ShowAp(int ap, int maxAp) { drawBar(ap, maxAp, imageAngry, imageAngryEffect, txtAp); }

void InfoUserIndex::ShowStar(int star) {
  imageStar->SetActive(star > 0);
  starSprite->ShowNumber(star);
}

void InfoUserIndex::UpdateTimerTurn(int seconds, const std::vector<Sprite>& sprites, bool nonEffect) {
  effectTimerTurn->SetActive(true);
  effectTimerTurn->ShowTime(std::min(seconds, kLongestCountShown), sprites, nonEffect);
}

void InfoUserIndex::HideTimer() { effectTimerTurn->SetActive(false); }

void InfoUserIndex::ShowImageSkillSupport(int petId, Action<> onEnd) {
  const Ref<Image> spot = rawImageSkillSupport;
  spot->GetNode()->SetScale(kFlashFrom);
  spot->SetAlpha(0);
  StartRoutine(AssetURLHelper::LoadPetAvatar(petId, "large", Bind(spot, [spot](const Sprite& card) {
                                               spot->SetSprite(card);
                                               spot->SetAlpha(1);
                                             })));
  // The callback hangs on this sequence and not on the picture's load, so a slow load does not
  // hold it up.
  Tweens::NewSequence(this)
      .Append(Tweens::Scale(spot->GetNode(), kFlashTo, kFlashTime))
      .Join(Tweens::Fade(Ref<Graphic>(spot), 0, kFlashTime).SetEase(Ease::InCubic))
      .OnComplete(std::move(onEnd));
}

Vec2 InfoUserIndex::GetPositionSkill() const { return rawImageSkillSupport->GetNode()->Position(); }

}  // namespace vorn
