/*
 * Turns a map of stat changes into a fixed set of text lines and animates them in turn. InitChiSo
 * has to run first: it resets the lines and fills as many as there are changes. RunEffect then
 * makes them transparent and starts playLines, which hands each filled line to popUp; floatAway
 * follows and puts the line away for the next use.
 */
#include "pets/detail/effect_text_upgrade.h"

#include "boot/localised.h"
#include "core/number_text.h"
#include "engine/anim/tween.h"
#include "engine/ui/text.h"

namespace vorn {

REGISTER_COMPONENT(EffectTextUpgrade)

namespace {

struct StatLabel {
  const char* stat;
  const char* label;
};

// The order here is the order on screen. Two stats share the label "up_penetration", so it can
// appear twice.
constexpr StatLabel kLines[] = {
    {"hp", "up_hp"},
    {"damage", "up_damage"},
    {"armor", "up_armor"},
    {"armor_penetration", "up_penetration"},
    {"point_armor_penetration", "up_penetration"},
    {"resist", "up_resist"},
    {"critical", "up_crit"},
    {"resist_fire", "up_resist_fire"},
    {"resist_water", "up_resist_water"},
    {"resist_earth", "up_resist_earth"},
    {"resist_thunder", "up_resist_thunder"},
    {"resist_dark", "up_resist_dark"},
    {"resist_light", "up_resist_light"},
    {"reduce_damage", "reduce_damage"},
};

constexpr Color kGain = Color::FromBytes(255, 235, 4);
constexpr Color kLoss = Color::FromBytes(255, 0, 0);
constexpr float kSecondsBetweenLines = 0.4f;
constexpr float kFadeInSeconds = 0.3f;
constexpr float kPopSeconds = 0.2f;
constexpr float kStartScale = 0.5f;
constexpr float kPopScale = 1.3f;
constexpr float kPopHeight = 80;
constexpr float kEndHeight = 150;
constexpr float kRiseInFades = 1.25f;

// The fade belongs to the text and the movement and scaling to its node, so both are killed; a
// tween left running would go on changing a line that has been filled again.
void putAway(const Ref<Text>& line) {
  Tweens::KillOf(line);
  Tweens::KillOf(line->GetNode());
  line->GetNode()->SetLocalPosition({});
  line->SetActive(false);
}

}  // namespace

void EffectTextUpgrade::InitChiSo(const JsonMap& changes) {
  for (const Ref<Text>& line : listTxtChiSo) putAway(line);
  auto next = listTxtChiSo.begin();
  for (const auto& [stat, label] : kLines) {
    const int change = ParseNumber<int>(changes.GetString(stat)).Value();
    // Lines are filled from the front without gaps, and changes beyond the last line are dropped.
    if (change == 0 || next == listTxtChiSo.end()) continue;
    const Ref<Text> line = *next++;
    line->SetActive(true);
    line->SetColor(change > 0 ? kGain : kLoss);
    // A loss brings its own minus sign: 12 starts with "+ 12", while -5 starts with " -5".
    line->SetText(fmt::format("{} {} {}", change > 0 ? "+" : "", change, Localised(label)));
  }
}

void EffectTextUpgrade::RunEffect(bool /*onlyText*/) {
  // Stops a sequence still waiting from an earlier call, which would otherwise pop the same lines
  // up twice.
  StopAllRoutines();
  for (const Ref<Text>& line : listTxtChiSo) line->SetAlpha(0);
  StartRoutine(playLines());
}

Routine EffectTextUpgrade::playLines() {
  for (const Ref<Text>& line : listTxtChiSo) {
    co_await Seconds(kSecondsBetweenLines);
    // Filled lines come first, so the first inactive one marks the end.
    if (!line->ActiveSelf()) break;
    popUp(line);
  }
}

void EffectTextUpgrade::popUp(const Ref<Text>& line) {
  const Ref<Node> node = line->GetNode();
  Tweens::Fade(line, 1, kFadeInSeconds);
  node->SetScale(kStartScale);
  node->SetLocalPosition({});
  Tweens::MoveLocalY(node, kPopHeight, kPopSeconds).SetEase(Ease::OutCubic);
  Tweens::Scale(node, kPopScale, kPopSeconds)
      .SetEase(Ease::OutQuint)
      .OnComplete(Bind(this, &EffectTextUpgrade::floatAway, line));
}

void EffectTextUpgrade::floatAway(const Ref<Text>& line) {
  Tweens::Scale(line->GetNode(), 1, kPopSeconds).SetEase(Ease::OutQuint);
  // With timeFadeOut at 1 the rise is set for 1.25 seconds, but the fade ends after 1 and putAway
  // stops the rise, so the line disappears while still moving.
  Tweens::MoveLocalY(line->GetNode(), kEndHeight, timeFadeOut * kRiseInFades);
  Tweens::Fade(line, 0, timeFadeOut).SetEase(Ease::InCirc).OnComplete([line] { putAway(line); });
}

}  // namespace vorn
