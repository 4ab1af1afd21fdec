/*
 * Runs the parts that line-up screens have in common: the filtered pet list, the side panels and
 * the flights of cards between list and places. A screen derived from it supplies the places and
 * decides what a tap or a drop means, then calls placePet, removeCard or dropCard. Those start
 * short tweens kept in cardMoves, and some places change only when a tween completes. For that
 * reason settleCards runs before anything that reads or changes the places.
 */
#include "campaign/line_up/line_up_basic.h"

#include "app/main_game_controller.h"
#include "app/sound_controller.h"
#include "battle/screen/fighter/pet_support.h"
#include "boot/asset_bundle_helper.h"
#include "boot/localised.h"
#include "boot/prefabs_helper.h"
#include "boot/sprite_atlas_helper.h"
#include "campaign/line_up/guardian_slot.h"
#include "campaign/line_up/pet_support_slot.h"
#include "campaign/line_up/pet_view.h"
#include "core/constants/gift_key.h"
#include "core/constants/name_asset_bundle.h"
#include "core/constants/name_prefab_constant.h"
#include "core/game_static.h"
#include "core/player/user_info.h"
#include "core/player/user_pet.h"
#include "core/utilities/assets.h"
#include "core/utilities/elements.h"
#include "core/utilities/records.h"
#include "engine/assets/bundle.h"
#include "engine/scene/camera.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "ui/popup_controller.h"
#include "ui/widgets/star_sprite.h"

namespace vorn {

REGISTER_COMPONENT(LineUpBasic)

namespace {

constexpr float kListCardScale = 1.3f;
constexpr float kFlightSeconds = 0.1f;
/// How far from a place a card may be dropped, in canvas units.
constexpr Vec2 kDropReach{50, 65};

std::vector<Shared<UserPet>> petsByPriority() {
  std::vector<Shared<UserPet>> pets = UserInfo::UserPets;
  // The stable sort keeps pets of equal priority in the order in which the player's list holds
  // them.
  std::stable_sort(pets.begin(), pets.end(), [](const Shared<UserPet>& first, const Shared<UserPet>& second) {
    return first->PrioritizeValue() > second->PrioritizeValue();
  });
  return pets;
}

Sprite usedMark() { return Resources::LoadSprite("SelectView-stick"); }

// Moves and scales at the same time; the sequence belongs to the card.
Sequence fly(const Ref<PetView>& card, Vec2 to, float scale) {
  const Ref<Node> node = card->GetNode();
  return Tweens::NewSequence(card.Get())
      .Append(Tweens::Move(node, to, kFlightSeconds))
      .Join(Tweens::Scale(node, scale, kFlightSeconds));
}

}  // namespace

void LineUpBasic::OnCreate() {
  btnFilter->OnClick += Bind(this, &LineUpBasic::onShowPanelFilter);
  for (const auto& [id, model] : GameStatic::ConfigGuardianModel) {
    guardianSlots.push_back(PrefabsHelper::CloneGameObject(prefabGuardianSlot, transformGuardianList));
    guardianSlots.back()->Id = id;
  }
}

// The action is static and shared by all line-ups, so a screen listens only while it is enabled
// and is taken off in OnDisable.
void LineUpBasic::OnEnable() { OnCheckBonus += Bind(this, &LineUpBasic::refreshBonus); }

void LineUpBasic::OnDisable() { OnCheckBonus -= Bind(this, &LineUpBasic::refreshBonus); }

Vec2 LineUpBasic::RestingPoint(const PetSupportSlot& slot) const { return slot.GetDefaultPositionPet(); }

void LineUpBasic::showLimitStar(int stars) {
  // -1 stands for no limit and hides the whole mark.
  goLimitStar->SetActive(stars != -1);
  if (stars != -1) starLimit->ShowNumber(stars);
}

// The list.

void LineUpBasic::initPetSelect(const std::string& filter) {
  // Cards are kept and reused, so all are hidden first and the loop shows again those that pass
  // the filter.
  for (const auto& [petId, card] : dicPetSelect) card->SetActive(false);
  const Slots slots = allSlots();
  for (const Shared<UserPet>& pet : petsByPriority()) {
    const std::string branch = GameUtilities::GetBranchPetById(pet->Id);
    const bool wanted = filter == kNoFilter || filter == kAllBranches || filter == branch;
    // A pet is listed only if it has a level, is owned, may join this line-up and matches the
    // filter.
    if (pet->Level <= 0 || !GameUtilities::CheckHavePet(pet->Id) || !mayJoin(branch) || !wanted) continue;
    const Ref<PetSupport> card = listCardOf(pet->Id);
    // Moving each card to the end in turn makes the order on screen follow the priority, whatever
    // order the cards were created in.
    card->GetNode()->SetAsLastSibling();
    card->SetActive(true);
    card->InitData(pet->Id, pet->Star.Value(), pet->Level.Value(), pet->Skin(), pet->Equip);
    const auto holdsPet = [&](const Ref<PetSupportSlot>& slot) { return slot->PetId == pet->Id; };
    card->SetStageUse(std::any_of(slots.begin(), slots.end(), holdsPet), usedMark());
  }
}

Ref<PetSupport> LineUpBasic::listCardOf(int petId) {
  // The lookup adds an empty entry for a new pet, and the reference lets the clone below be stored
  // straight into it.
  Ref<PetSupport>& card = dicPetSelect[petId];
  if (card) return card;
  const Shared<Bundle> home = AssetBundleHelper::Instance().GetAssetBundleByName(NameAssetBundle::HOME);
  const Ref<Node> prefab = home->LoadTemplate(NamePrefabConstant::PetSupport);
  card = PrefabsHelper::CloneGameObject(prefab, transformContentSelect, kListCardScale)->Get<PetSupport>();
  card->OnActionClick = Bind(this, &LineUpBasic::onHandleClickPetSupport);
  return card;
}

Ref<Node> LineUpBasic::GetTransformPetSupportById(int petId) const {
  const auto found = dicPetSelect.find(petId);
  return found == dicPetSelect.end() ? nullptr : found->second->GetNode();
}

Sprite LineUpBasic::branchIcon(const std::string& branch) {
  if (branch == kAllBranches) return Resources::LoadSprite("SelectView-branch_all");
  return GameUtilities::GetSpriteBranch(branch);
}

void LineUpBasic::showFilterIcon(const std::string& branch) {
  imageFilter->SetSprite(branchIcon(branch));
  imageFilter->SetNativeSize();
}

// The panels.

void LineUpBasic::showPanel(const Ref<Node>& panel, const Action<>& hide) {
  PlayButtonSound();
  panel->SetActive(true);
  AddActionBack(hide);
}

void LineUpBasic::hidePanel(const Ref<Node>& panel, const Action<>& hide) {
  panel->SetActive(false);
  removeActionBack(hide);
}

void LineUpBasic::hidePanels() {
  OnHidePanelFilter_Editor();
  HideSelectGuardian_Editor();
  // Calls hidePanel directly, because OnHideHelpBonus_Editor would also play the button sound.
  hidePanel(panelHelpBonus, Bind(this, &LineUpBasic::OnHideHelpBonus_Editor));
}

void LineUpBasic::onShowPanelFilter() {
  if (canChangeBranch && !isBlocked()) showPanel(panelFilter, Bind(this, &LineUpBasic::OnHidePanelFilter_Editor));
}

void LineUpBasic::OnHidePanelFilter_Editor() {
  hidePanel(panelFilter, Bind(this, &LineUpBasic::OnHidePanelFilter_Editor));
}

void LineUpBasic::OnSelectFilter_Editor(const std::string& branch) {
  PlayButtonSound();
  // A card on its way out still counts in its place until it lands. Without this step the list
  // would mark its pet as used.
  settleCards();
  initPetSelect(branch);
  OnHidePanelFilter_Editor();
  showFilterIcon(branch);
}

void LineUpBasic::showSelectGuardian() {
  showPanel(panelGuardian, Bind(this, &LineUpBasic::HideSelectGuardian_Editor));
}

void LineUpBasic::HideSelectGuardian_Editor() {
  hidePanel(panelGuardian, Bind(this, &LineUpBasic::HideSelectGuardian_Editor));
}

void LineUpBasic::showGuardian(int id, const Ref<Image>& picture, const Ref<Image>& frame) {
  // Ids start at 1. Any lower id makes picture and frame transparent and leaves the old sprite in
  // place.
  const bool chosen = id >= 1;
  if (chosen) {
    picture->SetSprite(SpriteAtlasHelper::GetSpriteByName(GameStatic::GuardianAvatar, fmt::format("Guardian_{}", id)));
  }
  picture->SetAlpha(chosen ? 1 : 0);
  frame->SetAlpha(chosen ? 1 : 0);
}

void LineUpBasic::OnShowHelpBonus_Editor() {
  if (!isBlocked()) showPanel(panelHelpBonus, Bind(this, &LineUpBasic::OnHideHelpBonus_Editor));
}

void LineUpBasic::OnHideHelpBonus_Editor() {
  PlayButtonSound();
  hidePanel(panelHelpBonus, Bind(this, &LineUpBasic::OnHideHelpBonus_Editor));
}

void LineUpBasic::OnClickTeam_Editor(const std::string& key) {
  MainGameController::Instance().ShowTooltipItem(GiftKey::LINE_UP, JsonMap{{key, key}}, "", {});
}

// The cards.

void LineUpBasic::settleCards() {
  // The list is emptied before the moves are ended, so a completion that starts or settles moves
  // does not disturb this loop.
  for (const Tween& move : std::exchange(cardMoves, {})) move.Kill(true);
}

bool LineUpBasic::placePet(const Ref<PetSupport>& listCard, const Ref<PetSupportSlot>& main, const Slots& supports) {
  settleCards();
  // A place can be free of pets and still be closed by its level, so both are checked.
  const auto isFree = [](const Ref<PetSupportSlot>& slot) { return slot->IsOpen && !slot->HasPet(); };
  const auto support = std::find_if(supports.begin(), supports.end(), isFree);
  if (main->HasPet() && support == supports.end()) {
    PopupController::Instance().ShowAlertBubble(Localised("full_hero_select"));
    return false;
  }
  // The main place is filled first. If it is taken and support 1 is too, the pet goes to support
  // 2, provided that is open and empty.
  const Ref<PetSupportSlot> target = main->HasPet() ? *support : main;
  target->UpdatePet(listCard->PetId());
  const Ref<Node> card = target->petView->GetNode();
  // UpdatePet puts the card at its resting point, so it is moved back onto the list card and
  // shrunk to nothing, from where it flies and grows into place.
  card->SetPosition(listCard->GetNode()->Position());
  card->SetScale(0);
  cardMoves.push_back(fly(target->petView, RestingPoint(*target), CardScale()));
  listCard->SetStageUse(true, usedMark());
  return true;
}

bool LineUpBasic::removeCard(const Ref<PetView>& card, Action<> onRemoved) {
  settleCards();
  const Ref<Node> listCard = GetTransformPetSupportById(card->CurrentPetId);
  // Settling can finish an earlier removal of this same card, as after a quick second tap, and the
  // card is then already destroyed.
  if (!listCard || card->IsDestroyed()) return false;
  const Ref<PetSupportSlot> slot = card->petSupportSlot;
  // The place keeps its pet until the flight ends; only then is it emptied and the caller told.
  cardMoves.push_back(fly(card, listCard->Position(), 0).OnComplete([slot, onRemoved] {
    slot->EmptySlot();
    onRemoved();
  }));
  listCard->Get<PetSupport>()->SetStageUse(false);
  return true;
}

bool LineUpBasic::isWithinReach(Vec2 dropped, Vec2 place) const {
  // Positions are divided by the canvas scale so that the reach is the same at every resolution.
  // At scale 2, an offset of 90 by 120 becomes 45 by 60 and is within reach, while 110 across
  // becomes 55 and is not.
  const Vec2 offset = (dropped - place) / Screen::CanvasScale();
  return std::abs(offset.x) <= kDropReach.x && std::abs(offset.y) <= kDropReach.y;
}

Ref<PetSupportSlot> LineUpBasic::supportUnder(const Ref<PetSupportSlot>& source, const Slots& supports) const {
  for (const Ref<PetSupportSlot>& slot : supports) {
    // The first match in the order of `supports` wins if several places are within reach.
    if (slot != source && slot->IsOpen && isWithinReach(source->GetPositionPet(), RestingPoint(*slot))) return slot;
  }
  return {};
}

bool LineUpBasic::isOverMain(const Ref<PetSupportSlot>& source, const Ref<PetSupportSlot>& main) const {
  // Measured against the main place's card where it has one, not against the resting point as for
  // the supports.
  return source != main && isWithinReach(source->GetPositionPet(), main->GetPositionPet());
}

void LineUpBasic::dropCard(const Ref<PetSupportSlot>& source, const Ref<PetSupportSlot>& target, Action<> onExchanged) {
  // An empty source yields a blank tween here, and nothing moves.
  if (!target) return cardMoves.push_back(source->TweenPetToPos(RestingPoint(*source)));
  target->SetPetViewToTop();
  source->SetPetViewToTop();
  cardMoves.push_back(target->TweenPetToPos(RestingPoint(*source)));
  // The exchange hangs on the dragged card's move, because an empty target has no card and its
  // tween would run no action. With such a target the exchange amounts to a plain move.
  cardMoves.push_back(source->TweenPetToPos(RestingPoint(*target), [source, target, onExchanged] {
    // Only the cards are swapped; ReApplyData then brings each place's pet id and the card's link
    // back to its place into line.
    std::swap(source->petView, target->petView);
    source->ReApplyData();
    target->ReApplyData();
    onExchanged();
  }));
}

std::vector<int> LineUpBasic::petIdsOf(const Slots& slots) {
  std::vector<int> ids;
  // An empty place adds 0, so an id's position in the result still tells which place it belongs
  // to.
  for (const Ref<PetSupportSlot>& slot : slots) ids.push_back(slot->PetId);
  return ids;
}

}  // namespace vorn
