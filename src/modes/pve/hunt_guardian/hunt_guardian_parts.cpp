/*
 * Draws the repeated parts of the hunt's lobby: a guardian's slot, a gift of the opened chest, and
 * a chest level of the reward panel. The controller fills them with records and decides when they
 * show. A slot hands its tap back through OnFight, and a gift is laid out unseen by PrepareGift
 * before AddGift animates it in. Chest animations take their number from the controller's
 * ChestArt, so the panel and the lobby agree.
 */
#include "modes/pve/hunt_guardian/hunt_guardian_parts.h"

#include "app/sound_controller.h"
#include "boot/localised.h"
#include "boot/sprite_atlas_helper.h"
#include "core/utilities/scene.h"
#include "core/utilities/views.h"
#include "core/whole_numbers.h"
#include "engine/anim/animator.h"
#include "engine/anim/tween.h"
#include "engine/scene/canvas.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "modes/pve/hunt_guardian/hunt_guardian_controller.h"
#include "ui/popup_controller.h"
#include "ui/rewards/gift_manager.h"
#include "ui/widgets/star_sprite.h"

namespace vorn {

REGISTER_COMPONENT(GuardianBoss)
REGISTER_COMPONENT(HuntGuardianGiftItem)
REGISTER_COMPONENT(HuntGuardianGiftChest)

namespace {

constexpr const char* kModule = "hunt_guardian";
constexpr float kGrownScale = 0.8f;
constexpr float kGrowTime = 0.3f;
constexpr float kFadeDelay = 0.1f;
constexpr float kFadeTime = 0.3f;

/// The random guardian pieces of a chest's gift, and the guardians that each may be.
struct RandomPieces {
  const char* kind;
  int firstGuardian;
};
// With four guardians to a kind, these cover ids 1 to 4, 5 to 8 and 9 to 12.
constexpr RandomPieces kRandomPieces[] = {
    {"piece_guardian_random_1", 1}, {"piece_guardian_random_2", 5}, {"piece_guardian_random_3", 9}};
constexpr int kGuardiansPerKind = 4;

}  // namespace

// A guardian's slot.

void GuardianBoss::OnCreate() { GetComponent<Button>()->OnClick += Bind(this, &GuardianBoss::onTap); }

void GuardianBoss::InitData(const JsonMap& record, const std::vector<Sprite>& sprites) {
  Data = record;
  LevelBoss = record.GetInt("level");
  Id = record.GetInt("id");
  starSprite->ShowNumber(record.GetInt("star").Value());
  txtGiftExp->SetText(fmt::format("{}", record.GetDictionary("gift").GetInt("exp_guardian_chest")));
  // A finished guardian is at level 6, but the text stops at 5, the last level that can be fought.
  txtLevel->SetText(Localised("level_guardian_boss", std::min(LevelBoss, ClampedInt(kFinished - 1))));
  isCanFight = LevelBoss < kFinished;
  transInfoBoss->SetActive(isCanFight);
  const ClampedLong maxHp = record.GetLong("max_hp");
  // 300 of 1200 hit points fill a quarter of the bar. A maximum of 0 or less gives an empty bar
  // instead of a division by zero.
  imageHp->SetFillAmount(maxHp > 0 ? static_cast<float>(record.GetLong("hp")) / static_cast<float>(maxHp) : 0);
  imageBoss->SetSprite(SpriteAtlasHelper::GetSpriteByName(sprites, fmt::format("boss_{}_{}", Branch, Id)));
  imageBoss->SetNativeSize();
  GameExtension::SetGrayColor(GetNode(), !isCanFight);
}

void GuardianBoss::onTap() {
  if (!isCanFight) return PopupController::Instance().ShowAlertBubble(Localised("max_level_hunt_guardian"));
  OnFight(this);
}

// A revealed gift.

void HuntGuardianGiftItem::PrepareGift(const JsonMap& gift) {
  currentGift = gift;
  SetActive(true);
  // The slot is active but fully transparent, so the gift can be laid out before its turn comes.
  uiFader->SetAlpha(0);
  transEff->SetActive(false);
  GameUtilities::ClearTransform(transGiftContainer);
  GiftManager::Instance().ShowItemGift(gift, transGiftContainer, true, kModule, "hunting_guardian");
}

// Only animates, as PrepareGift has already given the gift. The gift grows from nothing to 0.8 in
// 0.3 seconds, while the fade waits 0.1 seconds and so ends at 0.4.
void HuntGuardianGiftItem::AddGift() {
  uiFader->SetAlpha(0);
  transEff->SetActive(true);
  transGiftContainer->SetScale(0);
  Tweens::Scale(transGiftContainer, kGrownScale, kGrowTime);
  Tweens::Fade(uiFader, 1, kFadeTime).SetDelay(kFadeDelay);
  SoundController::Instance().PlaySoundEffect("Sound_Reward2");
}

// A chest level of the reward panel.

void HuntGuardianGiftChest::InitData(const JsonMap& levelConfig) {
  const ClampedInt level = levelConfig.GetInt("level");
  txtLevelChest->SetText(Localised("level_guardian_chest", level));
  chestAnimation->Play(fmt::format("chest_{}", HuntGuardianController::ChestArt(level.Value())), true);
  const JsonMap gift = levelConfig.GetDictionary("gift");
  const JsonMap others = JsonMap::New();
  const JsonMap pieces = JsonMap::New();
  ClampedInt randomCount;
  // Splits the gift into ordinary items and random guardian pieces. With 3 of
  // piece_guardian_random_1 and 2 of piece_guardian_random_2, the text counts 5 and guardians 1 to
  // 8 are listed.
  for (const auto& [kind, count] : gift) {
    const auto random = std::find_if(std::begin(kRandomPieces), std::end(kRandomPieces),
                                     [&](const RandomPieces& pieceKind) { return kind == pieceKind.kind; });
    if (random == std::end(kRandomPieces)) {
      others.Set(kind, count);
      continue;
    }
    randomCount += count.ToInt();
    for (int id = random->firstGuardian; id < random->firstGuardian + kGuardiansPerKind; ++id) {
      // The amount stands in txtPiece as one sum, so each possible guardian is listed with a count
      // of 0.
      pieces.Set(std::to_string(id), 0);
    }
  }
  txtPiece->SetText(Localised("guardian_reward_gift_piece", randomCount));
  // A level without random pieces has no line to introduce them.
  txtPiece->SetActive(randomCount > 0);
  GameUtilities::ClearTransform(transformGifts);
  GameUtilities::ClearTransform(transformGiftsPiece);
  GiftManager::Instance().ShowItemGift(others, transformGifts);
  if (pieces.Count() > 0) GiftManager::Instance().ShowItemGift({{"piece_guardian", pieces}}, transformGiftsPiece);
}

// InitData leaves the heading alone, so the caller has to set it for each view it shows.
void HuntGuardianGiftChest::ShowHeading(bool filling) {
  txtHeading->SetKey(filling ? "hunt_guardian_current" : "hunt_guardian_previous");
}

}  // namespace vorn
