#include "ui/rewards/general_item.h"

#include "app/main_game_controller.h"
#include "app/sound_controller.h"
#include "core/constants/gift_key.h"
#include "core/constants/server_key.h"
#include "core/utilities/assets.h"
#include "core/utilities/formatting.h"
#include "core/utilities/scene.h"
#include "core/utilities/views.h"
#include "engine/scene/draw_list.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "ui/rewards/claims_by_tap.h"
#include "ui/rewards/gift_entry.h"
#include "ui/rewards/item_view.h"

namespace vorn {

REGISTER_COMPONENT(GeneralItem)

namespace {

constexpr Vec2 kQuantityPosition{-5, -30};
// Inside the thicker frame of a portrait or an equipment card.
constexpr Vec2 kInsetQuantityPosition{-10, -32};
constexpr float kElementScale = 0.5f;
constexpr const char* kNoElement = "g";

}  // namespace

void GeneralItem::InitData(const std::string& type, const JsonMap& value, int64_t count, float scale, bool isTooltip,
                           const Shared<ParamTooltip>& options) {
  itemKey = type;
  dataItem = value;
  Quantity = count;
  SetActive(true);
  GameUtilities::ClearTransform(transFront);
  GameUtilities::ClearTransform(transBehind);
  GameExtension::ToNormal(GetNode());
  showQuantity();
  showElement();

  txtQuantity->SetActive(false);
  itemView->AddEventLoadImageComplete(Bind(this, &GeneralItem::OnLoadImageComplete));
  itemView->InitItem(itemKey, dataItem, scale, HAVE_FRAME);

  OnClickItemAction.Clear();
  OnClickItemActionObject.Clear();
  paramTooltip = options;
  noteTooltip.clear();
  isCanClick = isTooltip;
  if (!isTooltip) return;
  OnClickItemAction = Bind(this, &GeneralItem::OnShowTooltip);
  // The equipment card inside takes the tap.
  if (itemKey == GiftKey::PET_EQUIP) itemView->OnClickItemAction += OnClickItemAction;
}

void GeneralItem::showQuantity() {
  const std::string number = GameUtilities::ShortCutNumber(Quantity);
  txtQuantity2->SetText(Quantity > 0 ? number : "");
  txtQuantity2->SetActive(false);
  // A rating's change is signed, and a loss is shown as plainly as a gain.
  const bool isRating = itemKey == GiftKey::ELO || itemKey == GiftKey::ELO_PVP || itemKey == GiftKey::ELO_CLUB_WAR;
  txtQuantity->SetText(isRating ? (Quantity < 0 ? "" : "+") + number : txtQuantity2->GetText());
  txtQuantity->SetColor(Color::White());
  txtQuantity->SetOutlineColor(Color::Black());
  txtQuantity->SetAlignment(Alignment::Right);
  const bool inset = itemKey == GiftKey::PIECE || itemKey == GiftKey::PET_EQUIP;
  txtQuantity->GetNode()->SetLocalPosition(inset ? kInsetQuantityPosition : kQuantityPosition);
}

void GeneralItem::showElement() {
  if (GiftEntry::IsGradedPiece(itemKey)) return SetBrandPiece(dataItem.GetString(ServerKey::BRANCH));
  SetBrandPiece(GiftEntry::IsSuperPiece(itemKey) ? dataItem.FirstKey() : kNoElement);
}

void GeneralItem::SetBrandPiece(const std::string& branch) {
  imgPiece->SetActive(branch != kNoElement);
  imgPiece->SetSprite(GameUtilities::GetSpriteBranch(branch));
  imgPiece->SetNativeSize();
  imgPiece->GetNode()->SetScale(kElementScale);
}

void GeneralItem::AddEventClickItemObject(Action<JsonMap> handler, const JsonMap& data) {
  isCanClick = true;
  dataItem = data;
  OnClickItemActionObject = std::move(handler);
}

void GeneralItem::UpdateQuantity() {
  txtQuantity->SetText(Quantity > 0 ? "x" + GameUtilities::ShortCutNumber(Quantity) : "");
}

void GeneralItem::ShowText2() {
  txtQuantity->SetText("");
  txtQuantity2->SetActive(true);
}

void GeneralItem::SetTextAlign(Alignment align) {
  txtQuantity->SetAlignment(align);
  const Ref<Node> label = txtQuantity->GetNode();
  if (align == Alignment::Center) label->SetLocalPosition({0, label->LocalPosition().y});
}

void GeneralItem::SetTextColor(std::optional<Color> color) { txtQuantity->SetColor(color.value_or(Color::White())); }

void GeneralItem::OnClickItem() {
  if (!isCanClick) return;
  PlayButtonSound();
  if (OnClickItemActionObject) return OnClickItemActionObject(dataItem);
  OnClickItemAction();
}

void GeneralItem::OnShowTooltip() {
  PlayButtonSound();
  MainGameController& game = MainGameController::Instance();
  if (itemKey == GiftKey::PET_EQUIP) return game.ShowTooltipEquip(GiftEntry::IdOf(dataItem), {}, {}, {}, noteTooltip);
  game.ShowTooltipItem(itemKey, dataItem, noteTooltip, paramTooltip);
}

void GeneralItem::OnLoadImageComplete() { txtQuantity->SetActive(true); }

// The holder's own graphic lies under the card, so the pointer finds the holder there. Only the holder knows when it
// can be claimed, so it is asked each time rather than told.
void GeneralItem::AdjustDrawing(DrawState& state) {
  if (state.forHitTest && leavesTapsAbove()) state.takesInput = false;
}

// A claimable holder decides by whether it can be claimed now, even when it is a button itself, as a milestone is; any
// other button is what the card is part of, such as the price's coin on a buy button, and takes every tap. A backdrop
// is not: it only catches the taps that fall beside what lies on it.
bool GeneralItem::leavesTapsAbove() const {
  bool underButton = false;
  for (Ref<Node> above = GetNode()->Parent(); above; above = above->Parent()) {
    if (const Ref<ClaimsByTap> holder = above->Get<ClaimsByTap>(); holder && holder->Enabled()) {
      return underButton || holder->CanClaimByTap();
    }
    const Ref<Pressable> control = above->Get<Pressable>();
    underButton = underButton || (control && control->Enabled() && !control->IsBackdrop());
  }
  return underButton;
}

}  // namespace vorn
