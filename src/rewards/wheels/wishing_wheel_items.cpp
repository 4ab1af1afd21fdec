/*
 * Fills a wheel's sectors from their records and pops revealed gifts into the panel. A sector is
 * filled anew by each Init, which replaces the gift, its multiplier and its lock. A panel gift is
 * cleared and hidden first, then placed after a short delay.
 */
#include "rewards/wheels/wishing_wheel_items.h"

#include <fmt/format.h>

#include "core/utilities/scene.h"
#include "core/utilities/views.h"
#include "engine/anim/tween.h"
#include "engine/ui/text.h"
#include "ui/rewards/gift_manager.h"
#include "ui/wheels/wheel_sector.h"
#include "ui/wheels/wheel_spin.h"

namespace vorn {

REGISTER_COMPONENT(WishingWheelItem)
REGISTER_COMPONENT(WishingWheelGiftItem)

namespace {

constexpr Color kMultipliedColour = Color::FromRgb(0xFFCC66);
constexpr float kShowDelay = 0.1f;
constexpr float kGrowSeconds = 1;
constexpr float kStartScale = 0.8f;

}  // namespace

// The container's own scale is read once, before any fitting changes it, so that each Init fits
// its gift from the same base.
void WishingWheelItem::OnCreate() { giftScale = transContainer->Scale().x; }

void WishingWheelItem::Init(const JsonMap& dataItem, double totalRatio) {
  // Two separate flags: "has_lock" says the sector is locked now, "lock" that it locks once won.
  isLock = dataItem.GetBool("has_lock");
  canLock = dataItem.GetBool("lock");
  slot = dataItem.GetInt("slot").Value();
  valueMulti = dataItem.GetFloat("gift_value");
  ratio = SectorChance(dataItem.GetDouble("ratio"), totalRatio);
  NoteChanceLater(this, transContainer, ratio);
  // A multiplier of 1 or less shows no badge and a white gift; 1.5 shows "x1.5" and the tinted
  // colour.
  transMultiplier->SetActive(valueMulti > 1);
  if (valueMulti > 1) txtMultiplierValue->SetText(fmt::format("x{}", valueMulti));
  ClearTransform();
  GiftManager::Instance().ShowItemHaveFrame(dataItem.GetDictionary("gift"), transContainer, Alignment::Right,
                                            valueMulti > 1 ? std::optional<Color>(kMultipliedColour) : Color::White());
  FitSectorGift(transContainer, GetNode()->Size(), giftScale);
  // Comes last so that the grey falls on the gift just built, not on the one cleared above.
  setLock(isLock);
}

void WishingWheelItem::setLock(bool lock) {
  transLock->SetActive(lock);
  GameExtension::SetGrayColor(transContainer, lock);
}

void WishingWheelItem::CheckLock() {
  if (canLock) setLock(true);
}

void WishingWheelItem::ClearTransform() { GameUtilities::ClearTransform(transContainer); }

void WishingWheelGiftItem::AddGift(const JsonMap& dataGift) {
  GameUtilities::ClearTransform(transGiftContainer);
  transGiftContainer->SetActive(false);
  // The container stays hidden for these 0.1 seconds, so the old gift is gone before the new one
  // appears.
  Tweens::Delay(this, kShowDelay, Bind(this, &WishingWheelGiftItem::place, dataGift));
}

void WishingWheelGiftItem::place(JsonMap dataGift) {
  transGiftContainer->SetActive(true);
  GiftManager::Instance().AddGiftToParent(dataGift, transGiftContainer);
  transGiftContainer->SetScale(kStartScale);
  // The elastic ease overshoots full size before it settles at 1.
  Tweens::Scale(transGiftContainer, 1, kGrowSeconds).SetEase(Ease::OutElastic);
}

}  // namespace vorn
