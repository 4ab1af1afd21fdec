/*
 * Plays the reveal of one card. AddGift fills in the face, hides it and sends the card's back
 * flying in from below the screen; RunEffect turns the card after a delay of its own, which has to
 * leave time for that flight. Once turned, the card reports through callbacks that all cards
 * share, so their owner must set them before the flip ends. AddGift must come first, because
 * onFlipped reads the gift and banner type it stored.
 */
#include "pets/summon/summon_pet_gift_item.h"

#include "app/main_game_controller.h"
#include "app/sound_controller.h"
#include "boot/asset_url_helper.h"
#include "boot/image_pet_helper.h"
#include "boot/sprite_atlas_helper.h"
#include "core/config/pet_model.h"
#include "core/player/home_state.h"
#include "core/utilities/assets.h"
#include "core/utilities/formatting.h"
#include "engine/anim/tween.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "pets/summon/summon_ball_detail.h"
#include "pets/summon/summoned_pieces.h"
#include "ui/popups/ui_fader.h"
#include "ui/widgets/effect_scale_click.h"
#include "ui/widgets/rarity_image.h"

namespace vorn {

REGISTER_COMPONENT(SummonPetGiftItem)

namespace {

/// Below the screen, in the space of the card's parent.
constexpr Vec2 kDeck{0, -550};
constexpr float kFlySeconds = 0.35f;
// Mirrored on the horizontal axis, so growing to a scale of 1 reads as a turn.
constexpr Vec2 kFaceDown{-1, 1};
// The first half of the flip stops just short of zero, still mirrored, when the card is at its
// thinnest.
constexpr float kEdgeOn = -0.1f;
constexpr float kHalfFlipSeconds = 0.2f;
constexpr float kPopScale = 1.15f;
constexpr float kPopSeconds = 0.3f;

// Any type other than green and purple gets the third back.
const char* cardBackOf(int bannerType) {
  if (bannerType == SummonBallDetail::BALL_GREEN) return "SummonCard-cardGift";
  return bannerType == SummonBallDetail::BALL_PURPLE ? "SummonCard-cardGift1" : "SummonCard-cardGift2";
}

}  // namespace

void SummonPetGiftItem::OnCreate() { btnMainClick->HandleClick += Bind(this, &SummonPetGiftItem::onClickCard); }

void SummonPetGiftItem::AddGift(const JsonMap& gift, float delay, int bannerType) {
  SetActive(true);
  dataGift = gift;
  typeCurSummon = bannerType;
  transEff->SetActive(false);
  transEffOpen->SetActive(false);
  // A press shows the pet's tooltip, which would give the card away before it has turned.
  btnMainClick->AllowPointer = false;
  showFace(SummonedPieces(gift));
  deal(delay);
}

void SummonPetGiftItem::showFace(const SummonedPieces& pieces) {
  // A gift without a model is still drawn, with rarity 0 and an empty name and branch.
  const int typeRarity = pieces.model ? pieces.model->TypeRarity : 0;
  txtName->SetText(pieces.model ? pieces.model->Name : "");
  txtQuantity->SetText(GameUtilities::ShortCutNumber(pieces.quantity));
  rarity->ShowRarity(typeRarity);
  imgBranch->SetSprite(GameUtilities::GetSpriteBranch(pieces.model ? pieces.model->Branch : ""));
  imgBranch->SetNativeSize();
  ImagePetHelper::LoadPetAvatarFrame2(typeRarity, "large", Bind(imgPetFrame, &Image::SetSprite));
  ImagePetHelper::LoadPetAvatar2(pieces.petId, "large", Bind(imgPet, &Image::SetSprite));
  if (!imgPet->GetSprite()) {
    StartRoutine(AssetURLHelper::LoadPetAvatar(pieces.petId, "large", Bind(imgPet, &Image::SetSprite)));
  }
}

void SummonPetGiftItem::deal(float delay) {
  const Ref<Node> back = imgBehindBg->GetNode();
  // The card is reused between pulls, so movements left from the last one must not disturb the new
  // deal.
  Tweens::KillOf(GetNode());
  Tweens::KillOf(back);
  uiFader->SetAlpha(0);
  GetNode()->SetScale(kFaceDown);
  imgBehindBg->SetSprite(SpriteAtlasHelper::GetSpriteByName(ArrSprResources, cardBackOf(typeCurSummon)));
  back->SetActive(true);
  // The deck is converted from the parent's space to world space, so cards of the same parent
  // leave from one point wherever their slots are. The flight then ends at the card's own origin.
  back->SetPosition(GetNode()->Parent()->LocalToWorld(kDeck));
  Tweens::MoveLocal(back, {}, kFlySeconds).SetEase(Ease::OutBack).SetDelay(delay);
}

Routine SummonPetGiftItem::flip(float delay) {
  co_await Seconds(delay);
  SoundController::Instance().PlaySoundEffect("summon_flip_card");
  const Tween toEdge = Tweens::ScaleX(GetNode(), kEdgeOn, kHalfFlipSeconds).SetEase(Ease::InQuad);
  co_await Until([toEdge] { return !toEdge; });
  // The face appears while the card is almost edge-on, which hides the switch. Both halves take
  // 0.2 seconds, so a flip delayed by 0.75 is complete at about 1.15.
  uiFader->SetAlpha(1);
  const Tween toFace = Tweens::ScaleX(GetNode(), 1, kHalfFlipSeconds).SetEase(Ease::Linear);
  co_await Until([toFace] { return !toFace; });
  onFlipped();
}

void SummonPetGiftItem::onFlipped() {
  imgBehindBg->SetActive(false);
  transEffOpen->SetActive(true);
  transGiftContainer->SetScale(kPopScale);
  Tweens::Scale(transGiftContainer, 1, kPopSeconds).SetEase(Ease::OutElastic);
  btnMainClick->AllowPointer = true;

  const SummonedPieces pieces(dataGift);
  if (!pieces.IsRare()) return OnEffectEnd();
  transEff->SetActive(true);
  // Goes before OnEffectEnd, because the last card's report can complete the whole reveal, and the
  // rare pet must have been passed on by then.
  OnShowSpecialPiece(dataGift);
  OnEffectEnd();
  pieces.Announce(typeCurSummon);
  HomeState::OnShowRating = Bind(&MainGameController::Instance(), &MainGameController::ShowRating);
}

void SummonPetGiftItem::onClickCard() { ShowPieceTooltip(SummonedPieces(dataGift).petId); }

}  // namespace vorn
