/*
 * Draws the small pieces of the lobby: status bars, team cards, sweep rewards and leaderboard
 * rows. A team record flows from the card to its status bars, which work out from the HP whether
 * the team still stands; the card reads that back to choose its colour and to let taps through or
 * drop them. A reward is filled in first while invisible and revealed by a later call, so the two
 * calls must come in that order. A leaderboard row fills its own texts but leaves the drawing of
 * the rank to its subscriber.
 */
#include "modes/pve/hell_gate/hell_gate_widgets.h"

#include <algorithm>

#include "app/sound_controller.h"
#include "battle/screen/fighter/pet_support.h"
#include "boot/prefabs_helper.h"
#include "core/constants/server_key.h"
#include "core/game_utilities.h"
#include "core/utilities/scene.h"
#include "core/utilities/views.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "ui/popups/ui_fader.h"
#include "ui/rewards/gift_manager.h"
#include "ui/widgets/number_image.h"

namespace vorn {

REGISTER_COMPONENT(HellGateStatusPet)
REGISTER_COMPONENT(HellGateTeamItem)
REGISTER_COMPONENT(HellGateGiftItem)
REGISTER_COMPONENT(HellGateLeaderBoardItem)

namespace {

constexpr const char* kStanding = "const_data";
constexpr float kBarSeconds = 0.5f;
constexpr float kRevealSeconds = 0.3f;
constexpr float kFadeDelay = 0.1f;

/// A fraction of the maximum, full when the record lacks the key and when the maximum is 0.
float fractionOf(const RealtimeObject& standing, const char* key, const char* most) {
  if (!standing.ContainsKey(key)) return 1;
  const ClampedLong value = standing.GetLong(key);
  // Tested before the maximum, so a value of 0 with a maximum of 0 gives an empty bar rather than
  // a full one.
  if (value == 0) return 0;
  const ClampedLong max = standing.GetLong(most);
  if (max <= 0) return 1;
  // 1500 of 2000 gives 0.75, and 2500 of 2000 is capped to exactly 1, the value showBar compares
  // with to show the effect.
  return std::min(1.f, static_cast<float>(value) / static_cast<float>(max));
}

}  // namespace

// The bars.

void HellGateStatusPet::ShowStatus(const RealtimeObject& record, bool animate) {
  isAlive = true;
  const RealtimeObject standing = record.GetObject(kStanding);
  if (!standing) {
    // A fill still running from an earlier call would otherwise overwrite the values set here.
    for (Tween* tween : {&tweenHp, &tweenMana, &tweenSummon}) tween->Kill();
    barHp->SetFillAmount(1);
    barMana->SetFillAmount(0);
    barSummon->SetFillAmount(0);
    transEffMana->SetActive(false);
    transEffSummon->SetActive(false);
    return;
  }
  float health = 1;
  // Only an HP that is present and 0 marks the team as fallen; a standing without HP shows a full
  // bar and counts as alive.
  if (standing.ContainsKey(ServerKey::HP)) {
    health = fractionOf(standing, ServerKey::HP, ServerKey::MAX_HP);
    if (standing.GetLong(ServerKey::HP) == 0) isAlive = false;
  }
  showBar(barHp, nullptr, health, animate, tweenHp);
  showBar(barMana, transEffMana, fractionOf(standing, ServerKey::MP, ServerKey::MAX_MP), animate, tweenMana);
  showBar(barSummon, transEffSummon, fractionOf(standing, ServerKey::AP, ServerKey::MAX_AP), animate, tweenSummon);
}

/// The effect shows only on a bar that is exactly full, once the bar has got there.
void HellGateStatusPet::showBar(const Ref<Image>& bar, const Ref<Node>& effect, float fraction, bool animate,
                                Tween& tween) {
  // The bar's previous tween goes first, so that its completion cannot switch the effect for an
  // outdated fraction.
  tween.Kill();
  const bool full = fraction == 1;
  if (!animate) {
    bar->SetFillAmount(fraction);
    if (effect) effect->SetActive(full);
    return;
  }
  if (effect) effect->SetActive(false);
  tween = Tweens::Fill(bar, fraction, kBarSeconds).OnComplete(Bind(this, [effect, full] {
    if (effect) effect->SetActive(full);
  }));
}

// A team's card.

void HellGateTeamItem::OnCreate() { btnClick->OnClick += Bind(this, &HellGateTeamItem::OnSelectItem); }

void HellGateTeamItem::InitData(const RealtimeObject& record) {
  SetActive(true);
  isAlive = true;
  const RealtimeObject main = record.GetObject("main");
  // A skin below 1 is raised to 1, so a record holding 0 shows skin 1.
  petView->InitData(main.GetInt(ServerKey::PET_ID).Value(), main.GetInt(ServerKey::STAR).Value(),
                    main.GetInt(ServerKey::LEVEL).Value(), std::max(main.GetInt(ServerKey::SKIN).Value(), 1));
  UpdateStatus(record);
}

// Can be called again on a card already set up: colour and tap state are both derived afresh from
// the record, so they cannot disagree.
void HellGateTeamItem::UpdateStatus(const RealtimeObject& record) {
  statusPet->ShowStatus(record, false);
  isAlive = statusPet->IsAlive();
  if (isAlive) {
    GameExtension::ToNormal(GetNode());
  } else {
    GameExtension::SetGrayColor(GetNode(), true);
  }
}

void HellGateTeamItem::Clear() {
  SetActive(false);
  isAlive = false;
}

// OnClick is static and shared by the cards, so Index is what tells the subscriber which one was
// tapped.
void HellGateTeamItem::OnSelectItem() {
  if (isAlive) OnClick(Index);
}

void HellGateTeamItem::onUpdateSelectUI(bool active) { transSelected->SetActive(active); }

// A reward of the sweep.

void HellGateGiftItem::AddGift(const JsonMap& entry) {
  SetActive(true);
  uiFader->SetAlpha(0);
  transEff->SetActive(false);
  // Empties the container so that a reused cell does not pile a new reward on the old one.
  GameUtilities::ClearTransform(transGiftContainer);
  GiftManager::Instance().ShowItemGift(entry, transGiftContainer, true, "hell_gate");
}

// The reward grows from 0 to full size in 0.3 s, while the fade starts 0.1 s later and also takes
// 0.3 s, so the reveal ends after about 0.4 s.
void HellGateGiftItem::ShowGift() {
  transEff->SetActive(true);
  transGiftContainer->SetScale(0);
  grow.Kill();
  grow = Tweens::Scale(transGiftContainer, 1, kRevealSeconds);
  StartRoutine(fadeInLater());
}

Routine HellGateGiftItem::fadeInLater() {
  co_await Seconds(kFadeDelay);
  uiFader->FadeIn(kRevealSeconds);
}

// A row of the leaderboard.

void HellGateLeaderBoardItem::InitData(const RealtimeObject& entry, int rank) {
  txtGuildName->SetText(entry.GetString("club_name"));
  txtUserName->SetText(entry.GetString("full_name"));
  txtFloor->SetText(fmt::format("{}", entry.GetInt("floor")));
  OnShowRank(entry.GetInt("floor").Value(), rank, imageRank, numberRank);
}

}  // namespace vorn
