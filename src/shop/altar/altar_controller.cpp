/*
 * Moves pet and guardian pieces between a scrolling list and a fixed set of slots, previews what
 * the slotted ones are worth, and sends them off in a single request. InitData rebuilds the list
 * from UserInfo; taps and holds then shift quantities between a listed item and its slot, and each
 * move ends in showTextSoulGem. onDecay locks the altar through canDecay. A refused request lifts
 * the lock at once, an accepted one when the first fairy of the effect lands. Until then taps move
 * no pieces and onClose does nothing.
 */
#include "shop/altar/altar_controller.h"

#include <algorithm>
#include <cmath>

#include <fmt/format.h>

#include "app/main_game_controller.h"
#include "app/reload.h"
#include "boot/asset_bundle_helper.h"
#include "boot/vorn_sdk_controller.h"
#include "core/config/guardian_model.h"
#include "core/config/pet_model.h"
#include "core/constants/name_prefab_constant.h"
#include "core/game_config.h"
#include "core/game_utilities.h"
#include "core/player/user_guardian.h"
#include "core/player/user_info.h"
#include "core/player/user_pet.h"
#include "core/timer_controller.h"
#include "core/utilities/scene.h"
#include "core/whole_numbers.h"
#include "engine/assets/bundle.h"
#include "engine/base/random.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/scroll_view.h"
#include "engine/ui/text.h"
#include "engine/ui/toggle.h"
#include "home/back_component.h"
#include "net/http/service_helper.h"
#include "rewards/achievement_helper.h"
#include "ui/lists/hold_button_event.h"
#include "ui/lists/object_moving.h"
#include "ui/rewards/general_item.h"
#include "ui/rewards/gift_manager.h"
#include "ui/widgets/effect_scale_click.h"

namespace vorn {

REGISTER_COMPONENT(AltarController)
ON_RELOAD(AltarController::DisposeEvent)

namespace {

constexpr const char* kModule = "altar";
// isPet tells the two kinds apart by this key, so list and slot items have to be built with one of
// these two.
constexpr const char* kPetPieces = "piece";
constexpr const char* kGuardianPieces = "piece_guardian";
constexpr int kBackBarOrder = 10;
// A listed item carries its scale on the node and gives InitData 1. A slotted one does the
// reverse: its node stays at 1 and InitData gets kSlotScale.
constexpr float kListScale = 0.8f;
constexpr float kSlotScale = 0.75f;
constexpr float kEffectScale = 0.5f;
// The fairy sets off at 1.5 s and the effect is hidden at 2 s, so the two overlap for half a
// second.
constexpr float kEffectSeconds = 2;
constexpr float kFairyDelay = 1.5f;
constexpr float kFairySpeed = 4;
constexpr float kCanvasUnitsPerWorldUnit = 100;

// Node names of the branch toggles, matched whole, with the letter that is compared with a model's
// Branch. A toggle under another name yields "" and so filters nothing.
constexpr std::pair<const char*, const char*> kBranchSwitches[] = {
    {"btnFire", "f"}, {"btnEarth", "e"}, {"btnWater", "w"}, {"btnThunder", "t"}, {"btnLight", "l"}, {"btnDark", "d"}};

bool isPet(const GeneralItem& item) { return item.itemKey == kPetPieces; }

// The id comes from the record in CustomData, which must be exactly a Shared<UserPet> or a
// Shared<UserGuardian>. any_cast on a pointer gives null for another type, and the id then falls
// to 0.
int idOf(const GeneralItem& item) {
  if (const auto* pet = std::any_cast<Shared<UserPet>>(&item.CustomData)) return (*pet)->Id;
  if (const auto* guardian = std::any_cast<Shared<UserGuardian>>(&item.CustomData)) return (*guardian)->Id;
  return 0;
}

// A record without its model gives "", which matches no branch letter, so such an item shows only
// while no filter is on.
std::string branchOf(const GeneralItem& item) {
  if (const auto* pet = std::any_cast<Shared<UserPet>>(&item.CustomData)) {
    return (*pet)->PetMod ? (*pet)->PetMod->Branch : "";
  }
  if (const auto* guardian = std::any_cast<Shared<UserGuardian>>(&item.CustomData)) {
    return (*guardian)->guardianModel ? (*guardian)->guardianModel->Branch : "";
  }
  return "";
}

/// The rates of one piece: by the pet's type, or the guardians' own.
JsonMap rateOf(const JsonMap& rates, const GeneralItem& item) {
  // Guardians share one entry, whereas a pet of type 3 reads the entry "3".
  if (!isPet(item)) return rates.GetDictionary("guardian");
  const auto* pet = std::any_cast<Shared<UserPet>>(&item.CustomData);
  return pet && (*pet)->PetMod ? rates.GetDictionary(std::to_string((*pet)->PetMod->Type)) : JsonMap();
}

// Puts the pending gain in green behind the shortened balance. A gain of 0 leaves the bare
// balance, which is how the text looks with empty slots.
std::string withGain(int64_t balance, ClampedLong gain) {
  const std::string text = GameUtilities::ShortCutNumber(balance);
  return gain > 0 ? fmt::format("<color=#00FF00FF>{} +{}</color>", text, gain) : text;
}

void setRestScale(const GeneralItem& item, float scale) {
  if (const Ref<EffectScaleClick> feedback = item.GetNode()->Get<EffectScaleClick>()) feedback->SetOldScale(scale);
}

}  // namespace

// The hooks are static and outlive the screen, so a reload has to clear them or the old
// subscribers would stay on.
void AltarController::DisposeEvent() {
  OnClose.Clear();
  OnInitComplete.Clear();
}

std::string AltarController::btnNameToBranch(const std::string& name) {
  for (const auto& [switchName, letter] : kBranchSwitches) {
    if (name == switchName) return letter;
  }
  return "";
}

// Does what is needed once per component. The handlers are added with +=, so whatever must be
// repeated at each showing belongs in InitData instead.
void AltarController::OnCreate() {
  backComponent = GameUtilities::CreateBackComponent(GetNode());
  backComponent->InitData(Bind(this, &AltarController::onClose), Bind(this, &AltarController::onShowHelp),
                          kBackBarOrder);
  altarConfig = GameConfig::AltarConfig();
  exchangeRate = altarConfig.GetDictionary("exchange_rate_by_type");
  btnClose->OnClick += Bind(this, &AltarController::onClose);
  btnHelp->OnClick += Bind(this, &AltarController::onShowHelp);
  btnDecay->OnClick += Bind(this, &AltarController::onDecay);
  scrollPiece->OnBeginDragging += Bind(this, &AltarController::OnBeginDragScrollView_Editor);
  scrollPiece->OnEndDragging += Bind(this, &AltarController::OnEndDragScrollView_Editor);
  // The template's root is the altar's canvas.
  if (const Ref<Node> slots = GetNode()->Find("Left/ContainerSlot")) transformsSlots = slots->Children();
  // The event passes only a bool, so each handler captures its own toggle; the filter needs the
  // node's name to find the branch.
  for (const Ref<Toggle>& toggle : toggleBranches) {
    toggle->OnValueChanged += Bind(this, [this, toggle](bool) { OnFilterBranch_Editor(toggle); });
  }
  const Shared<Bundle> home = AssetBundleHelper::Instance().GetAssetBundleByName("home");
  prefabItem = home ? home->LoadTemplate(NamePrefabConstant::GeneralItem) : nullptr;
}

// Runs at each showing. Clearing the containers removes the item nodes, while emptyAllSlot merely
// drops the references to them, so both steps are needed.
void AltarController::InitData() {
  GameUtilities::ClearTransform(transformContainer);
  GameUtilities::ClearTransform(containerPieceDecay);
  // Must come before showTextSoulGem below, or the balances would open with the gain of the
  // previous showing.
  emptyAllSlot();
  hideAllEffectSlot();
  for (const Ref<Toggle>& toggle : toggleBranches) toggle->SetIsOn(false);
  showListPiece();
  showTextSoulGem();
  // Take empties the hook as it hands it over, so a subscriber runs for one showing and has to be
  // added again for the next.
  OnInitComplete.Take()();
  AddActionBack(Bind(this, &AltarController::onClose));
}

// Lists the pets that have pieces, by type, and after them the guardians, by model id. The vectors
// are copied before sorting, so UserInfo keeps its own order, and the stable sort leaves pets of
// one type in that order.
void AltarController::showListPiece() {
  canDecay = true;
  listPiece.clear();
  std::vector<Shared<UserPet>> pets = UserInfo::UserPets;
  std::stable_sort(pets.begin(), pets.end(), [](const auto& a, const auto& b) {
    return (a->PetMod ? a->PetMod->Type : 0) < (b->PetMod ? b->PetMod->Type : 0);
  });
  for (const Shared<UserPet>& pet : pets) {
    if (pet->Piece() > 0) addListedItem(kPetPieces, pet->Id, pet->Piece(), pet);
  }
  std::vector<Shared<UserGuardian>> guardians = UserInfo::UserGuardians;
  // A guardian without its model is sorted by its own id instead, just as a pet without one counts
  // as type 0 above.
  std::stable_sort(guardians.begin(), guardians.end(), [](const auto& a, const auto& b) {
    return (a->guardianModel ? a->guardianModel->Id : a->Id) < (b->guardianModel ? b->guardianModel->Id : b->Id);
  });
  for (const Shared<UserGuardian>& guardian : guardians) {
    if (guardian->Piece > 0) addListedItem(kGuardianPieces, guardian->Id, guardian->Piece.Value(), guardian);
  }
}

void AltarController::addListedItem(const std::string& key, int id, int pieces, std::any record) {
  const Ref<GeneralItem> item = prefabItem->Clone(transformContainer)->Get<GeneralItem>();
  item->GetNode()->SetScale(kListScale);
  item->InitData(key, JsonMap{{std::to_string(id), pieces}}, pieces, 1, false);
  // idOf, branchOf and rateOf read the record from here; without it the item would have id 0 and
  // no branch.
  item->CustomData = std::move(record);
  const Ref<HoldButtonEvent> hold = item->GetNode()->GetOrAdd<HoldButtonEvent>();
  // The first handler moves pieces at the present step, the second raises the step while the press
  // is held, and the third puts it back to 1.
  hold->AddEventListener(Bind(this, [this, item](const JsonValue&) { onPrepareToDecay(item); }), {},
                         Bind(this, [this, item](const JsonValue&) { onPrepareToDecayHaveAcceleration(item); }), {},
                         Bind(this, [this](const JsonValue&) { onResetAcceleration(); }));
  setRestScale(*item, kListScale);
  listPiece.push_back(item);
}

// Sums quantity times rate over the filled slots: 3 pieces at a gem_soul rate of 10 preview a gain
// of 30. The balances themselves are not changed here. Call it after any change to the slots.
void AltarController::showTextSoulGem() {
  ClampedLong gems{}, elixir{};
  for (const Ref<GeneralItem>& slot : generalItemSlots) {
    if (!slot) continue;
    const JsonMap rate = rateOf(exchangeRate, *slot);
    gems += int64_t{slot->Quantity} * rate.GetInt("gem_soul");
    elixir += int64_t{slot->Quantity} * rate.GetInt("elixir");
  }
  txtSoulGem->SetText(withGain(UserInfo::GemSoul.Value(), gems));
  txtElixir->SetText(withGain(UserInfo::Elixir.Value(), elixir));
}

// Looks for the piece's own slot first and for a free one second. If slot 0 is free and the piece
// already lies in slot 2, the answer is 2; a single pass would spread one piece over two slots.
// The key is compared along with the id, since a pet and a guardian may have the same number. -1
// means that other pieces hold all the slots.
int AltarController::getIndexSlotByPetId(const std::string& key, int id) const {
  for (int index = 0; index < kSlots; ++index) {
    const Ref<GeneralItem>& slot = generalItemSlots[index];
    if (slot && slot->itemKey == key && idOf(*slot) == id) return index;
  }
  for (int index = 0; index < kSlots; ++index) {
    if (!generalItemSlots[index]) return index;
  }
  return -1;
}

// Finds items that the branch filter has hidden too, because they stay in listPiece. An item whose
// pieces are all slotted also stays there, at 0, ready to take them back.
Ref<GeneralItem> AltarController::getGeneralItemFromList(int id, bool pet) const {
  for (const Ref<GeneralItem>& item : listPiece) {
    if (isPet(*item) == pet && idOf(*item) == id) return item;
  }
  return nullptr;
}

// The step rises before the move, so repeated calls starting from 1 move 2, 3, 4 pieces and so on,
// up to maxAcceleration.
void AltarController::onPrepareToDecayHaveAcceleration(const Ref<GeneralItem>& item) {
  if (isDragging || !canDecay) return;
  if (acceleration < maxAcceleration) ++acceleration;
  onPrepareToDecay(item);
}

void AltarController::onPrepareToDecay(const Ref<GeneralItem>& item) {
  // A swipe of the list can start on an item, so a press during a drag must not move pieces.
  if (isDragging || !canDecay) return;
  const int id = idOf(*item);
  const int index = getIndexSlotByPetId(item->itemKey, id);
  // Stops when no slot is left or the item has run out. The second check also keeps the cap below
  // from bringing the step down to 0.
  if (index < 0 || item->Quantity < 1) return;
  // The cap keeps the quantity from going below 0. With 10 pieces held down, steps of 2, 3 and 4
  // leave 1, and the next step of 5 is cut to 1. The cut is stored, so the step would climb again
  // from there.
  acceleration = static_cast<int>(std::min<int64_t>(acceleration, item->Quantity));
  const int step = acceleration;
  item->Quantity -= step;
  item->UpdateQuantity();

  // Taken by reference, so that the assignment below fills the array itself.
  Ref<GeneralItem>& slot = generalItemSlots[index];
  if (!slot) {
    slot = prefabItem->Clone(containerPieceDecay)->Get<GeneralItem>();
    slot->GetNode()->SetScale(1);
    slot->GetNode()->SetLocalPosition(transformsSlots.at(index)->LocalPosition());
    slot->InitData(item->itemKey, JsonMap{{std::to_string(id), 1}}, 1, kSlotScale, false);
    setRestScale(*slot, kSlotScale);
    // Sharing the record gives the slotted item the same id, by which the next press finds this
    // slot and a revert finds the listed item.
    slot->CustomData = item->CustomData;
    // The handlers need a Ref of their own: slot refers to a place in the array, which may later
    // be emptied or hold another item.
    const Ref<GeneralItem> placed = slot;
    slot->GetNode()->GetOrAdd<HoldButtonEvent>()->AddEventListener(
        Bind(this, [this, placed](const JsonValue&) { onRevertToList(placed); }), {},
        Bind(this, [this, placed](const JsonValue&) { onRevertToListHaveAcceleration(placed); }), {},
        Bind(this, [this](const JsonValue&) { onResetAcceleration(); }));
    // Set rather than added to, because InitData was given 1: a first step of 4 has to show 4, not
    // 5.
    slot->Quantity = step;
  } else {
    slot->Quantity += step;
  }
  slot->UpdateQuantity();
  showTextSoulGem();
}

// The way back ignores isDragging, which follows the list's scroll view alone.
void AltarController::onRevertToListHaveAcceleration(const Ref<GeneralItem>& item) {
  if (!canDecay) return;
  if (acceleration < maxAcceleration) ++acceleration;
  onRevertToList(item);
}

void AltarController::onRevertToList(const Ref<GeneralItem>& item) {
  // Pieces that are being dissolved stay where they are.
  if (!canDecay || !item) return;
  // Capped like the way in: a step of 7 on a slot with 5 pieces returns 5 and so empties the slot.
  acceleration = static_cast<int>(std::min<int64_t>(acceleration, item->Quantity));
  const int step = acceleration;
  item->Quantity -= step;
  if (const Ref<GeneralItem> listed = getGeneralItemFromList(idOf(*item), isPet(*item))) {
    listed->Quantity += step;
    listed->UpdateQuantity();
  }
  if (item->Quantity < 1) {
    // The slot is let go before the node is destroyed, so that the array keeps no dead item and
    // getIndexSlotByPetId can give the place to another piece.
    for (Ref<GeneralItem>& slot : generalItemSlots) {
      if (slot == item) slot = nullptr;
    }
    item->GetNode()->Destroy();
    // No release comes from a press whose item has gone.
    acceleration = 1;
  } else {
    item->UpdateQuantity();
  }
  showTextSoulGem();
}

void AltarController::OnFilterBranch_Editor(const Ref<Toggle>& toggle) {
  const std::string filter = toggle->IsOn() ? btnNameToBranch(toggle->GetNode()->Name()) : "";
  // Changing from one toggle to another reports twice, once for each. The report of the one going
  // off is skipped if another is already on, so the new filter stands whichever report comes
  // first. With all toggles off, the whole list shows again.
  if (!toggle->IsOn() && std::any_of(toggleBranches.begin(), toggleBranches.end(),
                                     [](const Ref<Toggle>& other) { return other->IsOn(); })) {
    return;
  }
  for (const Ref<GeneralItem>& item : listPiece) item->SetActive(filter.empty() || branchOf(*item) == filter);
}

// The one condition behind both onDecay and WhyTapInertBelow. A filled slot holds at least one
// piece, since onRevertToList frees it at 0.
bool AltarController::decays() const {
  return canDecay && std::any_of(generalItemSlots.begin(), generalItemSlots.end(),
                                 [](const Ref<GeneralItem>& slot) { return static_cast<bool>(slot); });
}

// An empty answer means that the tap has an effect or concerns another control. The lock is looked
// at before the slots, because both reasons hold between an accepted answer and the first fairy's
// landing, when the slots are empty as well.
std::string_view AltarController::WhyTapInertBelow(const Node& control) const {
  if (&control != btnDecay->GetNode().Get() || decays()) return {};
  if (!canDecay) return "an offer is on its way, and the altar takes one at a time";
  return "the altar decays only the pieces that the player has put in its slots";
}

void AltarController::onDecay() {
  if (!decays()) return;
  // Ids are the keys and quantities the values, so 3 pieces of pet 12 become "12": 3. Pets and
  // guardians go in separate maps, as their ids may coincide.
  const JsonMap pets = JsonMap::New(), guardians = JsonMap::New();
  for (const Ref<GeneralItem>& slot : generalItemSlots) {
    if (!slot) continue;
    (isPet(*slot) ? pets : guardians).Set(std::to_string(idOf(*slot)), slot->Quantity);
  }
  // Locked before the request leaves, so that a second tap cannot offer the same pieces and the
  // slots stay as they were sent.
  canDecay = false;
  ServiceHelper::Instance().Waited().CallDecayPiece(Bind(this, &AltarController::onDecayPieceComplete), pets.ToJson(),
                                                    guardians.ToJson());
}

// On a refusal the pieces stay in their slots and the lock is lifted, so the player can try again.
// On success the slots are emptied and the effects played; the list needs no update, since its
// quantities fell when the pieces were slotted.
void AltarController::onDecayPieceComplete(const std::string& result) {
  const JsonMap answer = GameUtilities::ParseStringToDictionary(result);
  if (answer.GetInt("code") != 1) {
    canDecay = true;
    return;
  }
  const JsonMap data = answer.GetDictionary("data");
  const JsonMap gift = data.GetDictionary("gift");
  VornSDKController::Instance().LogEventWithLevel(
      "disassemble_pet", {{"soul_stone", gift.GetInt("gem_soul").Value()}, {"elixir", gift.GetInt("elixir").Value()}});
  GiftManager::Instance().ShowGiftReceive(gift, kModule, "", true);

  // Frees the slots at once but keeps the items on screen for the effect. When the first fairy
  // lands, showTextSoulGem therefore finds no pending gain.
  std::vector<Ref<GeneralItem>> taken;
  for (Ref<GeneralItem>& slot : generalItemSlots) {
    if (slot) taken.push_back(std::exchange(slot, nullptr));
  }
  // Reset for this round of fairies; canDecay stays false until the first of them lands.
  fairyArrived = false;
  for (size_t index = 0; index < taken.size(); ++index) {
    const Ref<GeneralItem>& item = taken[index];
    // Effects are numbered by the order of the taken items, not by slot: pieces from slots 0 and 5
    // use effects 0 and 1. That is why the position is copied from the item.
    const Ref<Node> effect = getEffectByIndex(static_cast<int>(index));
    effect->SetLocalPosition(item->GetNode()->LocalPosition());
    effect->SetActive(true);
    GameExtension::Wait(this, kEffectSeconds, [effect] {
      if (effect) effect->SetActive(false);
    });
    // The item is hidden, not destroyed; its node stays in containerPieceDecay until InitData
    // clears that.
    GameExtension::Wait(this, kFairyDelay, Bind(this, [this, item, effect] {
                          if (item) item->SetActive(false);
                          showEffectFairy(effect->LocalPosition(), Bind(this, &AltarController::onFirstFairyArrived));
                        }));
  }
  AchievementHelper::UpdateQuest("achievement_altar", data.GetInt("total_quantity_pet").Value(), -1);
}

// Each landing fairy calls this, but the first one does the work: exchange returns the old flag
// and turns the later ones away.
void AltarController::onFirstFairyArrived() {
  if (std::exchange(fairyArrived, true)) return;
  showTextSoulGem();
  canDecay = true;
}

// Clones an effect on first use and keeps it for later rounds. It is handed out switched off, so
// that the caller's SetActive(true) is a real change even if the effect was still showing.
Ref<Node> AltarController::getEffectByIndex(int index) {
  Ref<Node>& effect = effectItemSlots.at(index);
  if (!effect) {
    effect = prefabEffect->Clone(containerEffectDecay);
    effect->SetScale(kEffectScale);
  }
  effect->SetActive(false);
  return effect;
}

// Unlike the effects, a fairy is made for a single flight and destroyed on landing, just before
// the callback runs. The start is a local position in containerEffectDecay, while the target is
// the icon's world position.
void AltarController::showEffectFairy(Vec2 start, Action<> callback) {
  const Ref<Node> fairy = prefabFairy->Clone(containerEffectDecay);
  fairy->SetScale(1);
  fairy->SetLocalPosition(start);
  fairy->SetActive(true);
  fairy->SetRotation(static_cast<float>(Random::Global().Range(-360, 360)));
  // The speed is in world units, which an overlay canvas has as many of as screen pixels.
  const float worldPerCanvasUnit = std::sqrt(std::abs(containerEffectDecay->WorldMatrix().Determinant()));
  // The determinant is the product of both scales, so its root is the scale along one axis. A
  // canvas scaled by 0.5 has a determinant of 0.25 and a root of 0.5, which gives 4 * 100 * 0.5 =
  // 200.
  const float speed = kFairySpeed * kCanvasUnitsPerWorldUnit * worldPerCanvasUnit;
  const Ref<ObjectMoving> flight = fairy->GetOrAdd<ObjectMoving>();
  flight->MovingToTarget(iconSoul->GetNode()->Position(), fairy, speed, [fairy, callback] {
    if (fairy) fairy->Destroy();
    callback();
  });
}

void AltarController::emptyAllSlot() { generalItemSlots.fill(nullptr); }

void AltarController::hideAllEffectSlot() {
  for (const Ref<Node>& effect : effectItemSlots) {
    if (effect) effect->SetActive(false);
  }
}

// Refuses while an offer is pending or its first fairy is in the air. The OnClose hooks run from
// HideAltar, not from here.
void AltarController::onClose() {
  if (!canDecay) return;
  RemoveBasicModule();
  MainGameController::Instance().HideAltar();
}

void AltarController::onShowHelp() { MainGameController::Instance().ShowHelp(kModule); }

}  // namespace vorn
