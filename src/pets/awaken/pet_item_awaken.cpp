/*
 * Fills a pet's tile and passes its taps on. Tiles come from a pool, so one taken with Borrow may
 * still carry another pet's look until InitData resets it. Handlers, the badge and the grey of an
 * unowned pet must be set after InitData, which clears or hides them. GiveBack returns the tiles
 * when a list is done with.
 */
#include "pets/awaken/pet_item_awaken.h"

#include "app/sound_controller.h"
#include "boot/image_pet_helper.h"
#include "core/constants/name_prefab_constant.h"
#include "core/game_utilities.h"
#include "core/player/user_pet.h"
#include "core/utilities/views.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "ui/lists/screen_pools.h"
#include "ui/widgets/effect_scale_click.h"
#include "ui/widgets/star_sprite.h"

namespace vorn {

REGISTER_COMPONENT(PetItemAwaken)

namespace {

constexpr float kChosenAlpha = 0.5f;
constexpr float kTapScale = 0.9f;
constexpr float kTapSeconds = 0.1f;

}  // namespace

Ref<PetItemAwaken> PetItemAwaken::Borrow(const Ref<Node>& container) {
  const Ref<Node> tile = PoolAwakenPetManager::Instance().GetGameObjectByName(NamePrefabConstant::PetItem);
  tile->SetParent(container);
  tile->SetActive(true);
  return tile->Get<PetItemAwaken>();
}

void PetItemAwaken::GiveBack(std::vector<Ref<PetItemAwaken>>& tiles) {
  // The caller's list is emptied before the tiles return to the pool, so it cannot go on using
  // tiles that someone else may borrow. Those already destroyed are not pooled.
  for (const Ref<PetItemAwaken>& tile : std::exchange(tiles, {})) {
    if (tile && !tile->IsDestroyed()) PoolAwakenPetManager::Instance().AddToPoolNow(tile->GetNode());
  }
}

void PetItemAwaken::InitData(const PetData& pet, int count, bool enoughStar) {
  // Undoes the grey that ShowNotOwned may have left from an earlier use.
  GameExtension::ToNormal(GetNode());
  petId = pet.PetModel_->Id;
  GetNode()->SetName(fmt::format("Pet_{}", petId));
  IsEnoughStar = enoughStar;
  OnClickItemAction.Clear();
  ShowNotify(false);
  transAlert->SetActive(false);
  btnAwaken->SetActive(false);
  // A negative count, such as kNoCount, hides the counter; 0 is a real count and is shown.
  txtLevel->GetNode()->Parent()->SetActive(count >= 0);
  txtLevel->SetText(count >= 0 ? GameUtilities::ShortCutNumber(count) : "");
  branchIcon->SetSprite(GameUtilities::GetSpriteBranch(pet.PetModel_->Branch));
  starSprite->ShowNumber(pet.Star().Value());
  // The avatar arrives later, so the last pet's picture is removed now and not shown under the new
  // name.
  imgIcon->SetSprite({});
  imgIcon->SetGrey(!enoughStar);
  StartRoutine(setImage(pet.PetModel_->TypeRarity));
}

Routine PetItemAwaken::setImage(int rarity) {
  co_await ImagePetHelper::LoadPetAvatar(petId, "small", Bind(&*imgIcon, &Image::SetSprite));
  co_await ImagePetHelper::LoadPetAvatarFrame(rarity, "small", Bind(&*rawImageItemFramePet, &Image::SetSprite));
}

void PetItemAwaken::ShowNotOwned() { GameExtension::ToGrey(GetNode()); }

void PetItemAwaken::AddEventGoAwaken(Action<int> action) {
  OnClickAwakenAction = std::move(action);
  btnAwaken->SetActive(true);
}

void PetItemAwaken::OnClickItem() {
  // A refused tap gives neither the scale effect nor the sound.
  if (!OnClickItemAction || !IsEnoughStar) return;
  GetComponent<EffectScaleClick>()->RunEffectPointClick(kTapScale, kTapSeconds);
  PlayButtonSound();
  OnClickItemAction(petId);
}

void PetItemAwaken::SetTypePiece(const Sprite& badge) {
  transAlert->SetActive(true);
  transAlert->SetSprite(badge);
}

void PetItemAwaken::OnVisibleButtonSelected(bool on) { imgIcon->SetAlpha(on ? kChosenAlpha : 1); }

// The tile keeps only the id, so the new star is read from the player's pet.
void PetItemAwaken::UpdateAfterAwaken() { starSprite->ShowNumber(GameUtilities::GetUserPetById(petId)->Star.Value()); }

}  // namespace vorn
