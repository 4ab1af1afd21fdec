/*
 * Draws one requirement slot of a legend exchange and keeps track of whether the player can meet
 * it. OnShow reads the requirement and ends either in the empty look, which waits for a choice, or
 * in ChangeInforPetRequire for a fixed pet. A chosen pet takes that second path too, and Accepts
 * decides which pets suit the slot.
 */
#include "pets/exchange/exchange_legend_pet_require.h"

#include "core/constants/gift_key.h"
#include "core/constants/server_key.h"
#include "core/player/user_pet.h"
#include "core/utilities/assets.h"
#include "core/utilities/records.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "pets/exchange/exchange_pet_stage.h"
#include "ui/rewards/item_view.h"
#include "ui/widgets/effect_scale_click.h"

namespace vorn {

REGISTER_COMPONENT(ExchangeLegendPetRequire)

void ExchangeLegendPetRequire::OnCreate() {
  // The lambda looks OnChoose up at the moment of the click, so a handler that is set after
  // OnCreate still gets called.
  const Action<> choose = Bind(this, [this] { OnChoose(); });
  effectImgDefault->HandleClick += choose;
  effectAvatar->HandleClick += choose;
}

void ExchangeLegendPetRequire::OnShow(const JsonMap& data) {
  SetActive(true);
  const bool canSwap = data.ContainsKey(ServerKey::BRANCH);
  branch = data.GetString(ServerKey::BRANCH);
  type_random = data.ContainsKey(ServerKey::TYPE_RANDOM) ? data.GetInt(ServerKey::TYPE_RANDOM).Value() : kAnyRarity;
  quanRequired = data.GetInt(ServerKey::PIECE).Value();
  effectAvatar->AllowPointer = canSwap;
  if (canSwap) return OnShowDefaultNotPet();
  const int petId = data.GetInt(ServerKey::ID).Value();
  if (const Shared<PetModel> model = GameUtilities::GetPetModelById(petId)) branch = model->Branch;
  ChangeInforPetRequire(petId);
}

void ExchangeLegendPetRequire::OnShowDefaultNotPet() {
  id = kNoPet;
  isEnough = false;
  imgPieceDefault->SetActive(true);
  itemView->SetActive(false);
  effEnough->SetActive(false);
  imgBranch->SetSprite(GameUtilities::GetSpriteBranch(branch));
  txtPiece->SetText(fmt::format("0/{}", quanRequired));
}

void ExchangeLegendPetRequire::ChangeInforPetRequire(int petId) {
  id = petId;
  // The record is tested besides the count because PiecesOf gives 0 without one, which would pass
  // for a requirement of 0.
  const bool hasRecord = static_cast<bool>(GameUtilities::GetUserPetById(id));
  isEnough = hasRecord && PiecesOf(id) >= quanRequired;
  imgPieceDefault->SetActive(false);
  itemView->SetActive(true);
  itemView->InitItem(GiftKey::PIECE, {{std::to_string(id), 0}});
  if (hasRecord) {
    GameExtension::ToNormal(itemView->GetNode());
  } else {
    GameExtension::ToGrey(itemView->GetNode());
  }
  effEnough->SetActive(isEnough);
  imgBranch->SetSprite(hasRecord ? GameUtilities::GetSpriteBranch(branch) : Sprite());
  // With 50 required, 30 pieces read "30/50" in red and 50 pieces read "50/50" in green.
  txtPiece->SetText(fmt::format("<color={}>{}/{}</color>", isEnough ? "#00FF00FF" : "red", PiecesOf(id), quanRequired));
}

void ExchangeLegendPetRequire::ShowPaid() {
  if (const Shared<PetModel> model = GameUtilities::GetPetModelById(id)) branch = model->Branch;
  ChangeInforPetRequire(id);
}

// The PetMod test must stay ahead of the branch and rarity tests, which read through it. The piece
// limit is inclusive: with 50 required, 50 pass and 49 do not.
bool ExchangeLegendPetRequire::Accepts(const UserPet& pet) const {
  if (pet.Stat != 1 || !pet.PetMod || pet.Piece() < quanRequired) return false;
  return (branch.empty() || pet.PetMod->Branch == branch) &&
         (type_random == kAnyRarity || pet.PetMod->TypeRarity == type_random);
}

}  // namespace vorn
