// A fighter's hit points, mana and rage: the bars and the floating numbers.

#include "battle/screen/fighter/info_user_index.h"
#include "battle/screen/fighter/user_controller.h"
#include "battle/screen/game_main_basic.h"
#include "battle/screen/hit_widgets.h"
#include "battle/screen/pet/pet_controller.h"
#include "core/config/skill_model.h"
#include "core/constants/effect_constant.h"
#include "core/utilities/records.h"
#include "core/whole_numbers.h"

namespace vorn {
namespace {

using Fx = EffectConstant;

/// The rage for losing all of one's hit points.
constexpr float kRageForFullBar = 200;
constexpr float kHpNumberHeight = 1.5f;
constexpr float kGainNumberHeight = 1;
constexpr int kEffectsBeforeTurn[] = {Fx::QUAN_QUANH, Fx::BAT_DIET, Fx::KHIEN_3064, Fx::HU_VO};

/// The sum, kept between 0 and the maximum.
template <WholeNumber Number>
Number addWithin(Number value, Number delta, Number max) {
  // Clamping keeps 80 plus 50 at a maximum of 100, and 80 minus 90 at 0. A negative maximum counts
  // as 0, because std::clamp needs a lower bound that does not exceed the upper one.
  return std::clamp(static_cast<Number>(Clamped<Number>(value) + delta), Number{0}, std::max(max, Number{0}));
}

}  // namespace

float UserController::PercentHp() const {
  return MaxHp > 0 ? static_cast<float>(Hp) / static_cast<float>(MaxHp) * 100 : 0;
}

void UserController::ShowInfoPoint() {
  // Counts under way are stopped first; their next step would draw an outdated number over the
  // current one.
  for (const Tween& counting : {hpCounting, mpCounting, apCounting}) counting.Kill();
  drawHp(Hp);
  drawMp(Mp);
  drawAp(Ap);
}

void UserController::drawHp(int64_t value) {
  if (infoUserIndex) infoUserIndex->ShowHp(value, MaxHp);
}

void UserController::drawMp(int64_t value) {
  if (infoUserIndex) infoUserIndex->ShowMp(static_cast<int>(value), MaxMp);
}

void UserController::drawAp(int64_t value) {
  if (infoUserIndex) infoUserIndex->ShowAp(static_cast<int>(value), MaxAp);
}

void UserController::countBar(Tween& counting, int64_t from, int64_t to, void (UserController::*show)(int64_t)) {
  if (from == to || !infoUserIndex) return;
  // Two counts on one bar would draw over each other. The new one starts from the stored value,
  // not the drawn one: if a hit lands while the count from 100 to 80 shows 90, the next count
  // begins at 80.
  counting.Kill();
  counting = Tweens::Value(this, static_cast<double>(from), static_cast<double>(to), TIME_TWEEN,
                           Bind(this, [this, show](double value) { (this->*show)(ToWhole<int64_t>(value)); }));
}

void UserController::UpdateBlood(int64_t deltaHp, bool showText, bool isCrit) {
  // Only healing is blocked; damage still goes through, and a blocked heal is reported as 0.
  if (NonHp && deltaHp > 0) deltaHp = 0;
  if (deltaHp < 0) {
    UpdateDamageCombo(deltaHp);
    // Rage follows the full damage, even beyond the hit points left: losing 250 of 1000 is a share
    // of 0.25 and asks UpdateAngry for 50 rage.
    const float lostShare = MaxHp > 0 ? -static_cast<float>(deltaHp) / static_cast<float>(MaxHp) : 0;
    UpdateAngry(FloorToInt(lostShare * kRageForFullBar), false);
  }
  // With 30 hit points and 50 damage, Hp becomes 0 and the bar counts down from 30, while the
  // floating number still gets -50.
  const int64_t before = std::exchange(Hp, addWithin(Hp, deltaHp, MaxHp));
  if (showText) JustShowTextUpdateBlood(deltaHp, isCrit);
  countBar(hpCounting, before, Hp, &UserController::drawHp);
}

// Takes the value as given, without limit, number, combo or rage. The running count is stopped
// because it would go on drawing towards the replaced value.
void UserController::SetBlood(int64_t hp) {
  Hp = hp;
  hpCounting.Kill();
  drawHp(Hp);
}

int UserController::reducedGain(int gain) const {
  const std::string key = std::to_string(Fx::THANH_KIEM);
  const RealtimeObject mark = StatusUser.GetObject(key);
  // Losses pass unreduced, as do gains without the mark.
  if (gain <= 0 || !mark || !CheckExistEffect(Fx::THANH_KIEM)) return gain;
  const Shared<SkillModel> skill = GameUtilities::GetSkillModelById(mark.GetInt("skill_id").Value());
  if (!skill) return gain;
  const JsonMap config = skill->AttachEffect().GetDictionary(key);
  // With reduce_buff 20, reduce_buff_in_by_star 5 and 2 stars the share is 0.3. A gain of 25 then
  // loses 7.5, truncated to 7, which leaves 18.
  const float share = config.GetFloat("reduce_buff") / 100 +
                      config.GetFloat("reduce_buff_in_by_star") / 100 * static_cast<float>(mark.GetInt("star"));
  return gain - TruncToInt(share * static_cast<float>(gain));
}

void UserController::UpdateMana(int deltaMana, bool showText, std::optional<Vec2> position) {
  const int delta = reducedGain(deltaMana);
  const int before = std::exchange(Mp, addWithin(Mp, delta, MaxMp));
  if (showText) showNumber(delta, "blue", position.value_or(abovePet(kGainNumberHeight)));
  countBar(mpCounting, before, Mp, &UserController::drawMp);
}

void UserController::UpdateAngry(int deltaAngry, bool showText, std::optional<Vec2> position) {
  // The effect blocks gains altogether, but rage can still be spent or destroyed.
  const int delta = deltaAngry > 0 && CheckExistEffect(Fx::THUY_AN) ? 0 : reducedGain(deltaAngry);
  const int before = std::exchange(Ap, addWithin(Ap, delta, MaxAp));
  // Runs after Ap has changed, so that the cards are checked against the new rage.
  CheckStatusSkillSupport();
  // The shift to the left also applies to a position passed in, and keeps the number apart from a
  // mana number at the same place.
  if (showText) showNumber(delta, "yellow", position.value_or(abovePet(kGainNumberHeight)) - Vec2{1, 0});
  countBar(apCounting, before, Ap, &UserController::drawAp);
}

void UserController::JustShowTextUpdateBlood(int64_t deltaHp, bool isCrit) {
  const bool loss = deltaHp < 0;
  showNumber(deltaHp, loss ? "orange" : "green", abovePet(kHpNumberHeight), loss && isCrit);
}

void UserController::JustShowTextUpdateMana(int mana) { showNumber(mana, "blue", abovePet(kHpNumberHeight)); }

Vec2 UserController::abovePet(float height) const {
  return (TransformPetContainer ? TransformPetContainer->Position() : Vec2()) + Vec2{0, height};
}

void UserController::showNumber(int64_t value, const char* colour, Vec2 position, bool isCrit) {
  gameMainBasic->ShowEffectHitPoint(value, this, colour, position, isCrit);
}

void UserController::UpdateDamageCombo(int64_t delta) {
  constexpr int64_t kMost = std::numeric_limits<int64_t>::max();
  const int64_t before = damageComboInTurn;
  // The lowest int64_t has no positive counterpart, so delta is raised to -kMost before std::abs.
  // The sum stops at kMost instead of overflowing.
  damageComboInTurn = addWithin(before, std::abs(std::max(delta, -kMost)), kMost);
  if (comboHit) comboHit->ShowCombo(before, damageComboInTurn, gameMainBasic->GamePlayAtlas);
}

void UserController::ActionBeforeTurn(const RealtimeObject& entry) {
  for (const int effectId : kEffectsBeforeTurn) {
    const RealtimeObject action = entry.GetObject(std::to_string(effectId));
    if (!action) continue;
    if (GameMainBasic::GetDataUndyingByName(action.GetArray("undying"), UserName)) {
      if (MainPetController()) MainPetController()->PetUndying();
      SetBlood(1);
    }
    // This shows the number only; Hp is changed here by the undying branch alone.
    JustShowTextUpdateBlood(action.GetLong("buff").Value(), false);
  }
}

}  // namespace vorn
