/*
 * Shows gifts in two ways: as pop-ups that float by one after another, and as item cards placed
 * under a container. Both split a gift into single-item entries and read each through GiftEntry,
 * whose row tells whether the kind is known. Pop-ups wait in a queue that a routine drains while
 * isRun is set; cards are taken from a pool of hidden nodes, which AddPool refills, or cloned when
 * it is empty. OnCreate has to run first, since it makes the pool and fills the item table. A gift
 * that is also to be added is added before it is shown.
 */
#include "ui/rewards/gift_manager.h"

#include "core/config/pet_model.h"
#include "core/constants/gift_key.h"
#include "core/constants/name_asset_bundle.h"
#include "core/constants/name_prefab_constant.h"
#include "core/constants/server_key.h"
#include "core/game_static.h"
#include "core/utilities/records.h"
#include "engine/anim/tween.h"
#include "engine/base/faults.h"
#include "engine/base/log.h"
#include "engine/scene/canvas.h"
#include "ui/popup_controller.h"
#include "ui/popups/popup_gift_alert.h"
#include "ui/rewards/general_item.h"
#include "ui/rewards/gift_entry.h"
#include "ui/rewards/shared_templates.h"

namespace vorn {

REGISTER_COMPONENT(GiftManager)

namespace {

constexpr double kSecondsBetweenPopups = 0.8;
constexpr int kPopupOrder = 1500;
constexpr float kPopupScale = 0.9f;
constexpr Vec2 kCardSize{100, 100};
constexpr const char* kFreeCardName = "PoolWaiter";
// Misspelt, and known by that spelling to `GameUtilities::ClearTransform`.
constexpr const char* kCardName = "GerenalItem";

constexpr float kGlowScale = 1.3f;
constexpr const char* kRedGlow = NamePrefabConstant::EffectGiftBehind1;
constexpr const char* kPurpleGlow = NamePrefabConstant::EffectGiftBehind2;
constexpr const char* kYellowGlow = NamePrefabConstant::EffectGiftBehind3;
constexpr const char* kGreenGlow = NamePrefabConstant::EffectGiftBehind4;
constexpr const char* kRedLightning = NamePrefabConstant::EffectGiftFront1;
constexpr const char* kLight = NamePrefabConstant::EffectGiftFront2;
constexpr const char* kFire = NamePrefabConstant::EffectGiftFront3;
constexpr const char* kPurpleLightning = NamePrefabConstant::EffectGiftFront4;
constexpr Vec2 kFirePosition{0, -10};

constexpr int kLowest = std::numeric_limits<int>::min();
constexpr int kHighest = std::numeric_limits<int>::max();

/// The effects around a newly received item whose grade lies in a range. The first match counts.
struct Glow {
  std::string_view kind;
  int fromGrade;
  int toGrade;
  const char* behind;
  const char* front;
};

// An item that matches no row gets no effect, such as a pet piece of grade 4. The SUMMON_BALL row
// for all grades has to stay below those for 2 and 3, or it would hide them; ball 1 falls through
// to it.
constexpr Glow kGlows[] = {
    {GiftKey::PIECE, 5, 5, kRedGlow, kLight},
    {GiftKey::PIECE, 6, kHighest, kPurpleGlow, kLight},
    {GiftKey::PIECE_SUPER, kLowest, kHighest, kRedGlow, kLight},
    {GiftKey::PIECE_GENERAL, 4, 4, kYellowGlow, kLight},
    {GiftKey::PIECE_GENERAL, 5, 5, kRedGlow, kLight},
    {GiftKey::PIECE_GENERAL, 6, kHighest, kPurpleGlow, kLight},
    {GiftKey::PET_EQUIP, 15, kHighest, kRedGlow, kFire},
    {GiftKey::PET_EQUIP, 10, 14, kYellowGlow, kFire},
    {GiftKey::PET_EQUIP, 6, 9, kPurpleGlow, kFire},
    {GiftKey::SUMMON_BALL, 2, 2, kPurpleGlow, kPurpleLightning},
    {GiftKey::SUMMON_BALL, 3, 3, kRedGlow, kRedLightning},
    {GiftKey::SUMMON_BALL, kLowest, kHighest, kGreenGlow, nullptr},
};

int gradeOf(const GiftEntry& item) {
  if (item.Kind == GiftKey::PIECE_GENERAL) return item.Value.GetInt(ServerKey::TYPE).Value();
  const int id = GiftEntry::IdOf(item.Value);
  // The grade is the last two digits of the id: 1214 gives 14, which lies in the row from 10 to
  // 14.
  if (item.Kind == GiftKey::PET_EQUIP) return id % 100;
  if (item.Kind != GiftKey::PIECE) return id;
  const Shared<PetModel> pet = GameUtilities::GetPetModelById(id);
  return pet ? pet->Type : 0;
}

void addEffect(const char* name, const Ref<Node>& holder) {
  const Ref<Node> effect = name ? CloneFromBundle(NameAssetBundle::MAIN_ASSET, name, holder) : nullptr;
  if (!effect) return;
  // Compared as text, because == on two `const char*` would compare addresses.
  effect->SetLocalPosition(std::string_view(name) == kFire ? kFirePosition : Vec2{});
  effect->SetScale(kGlowScale);
}

void addGlow(const GiftEntry& item, const GeneralItem& card) {
  const int grade = gradeOf(item);
  for (const Glow& glow : kGlows) {
    if (glow.kind != item.Kind || grade < glow.fromGrade || grade > glow.toGrade) continue;
    addEffect(glow.behind, card.transBehind);
    addEffect(glow.front, card.transFront);
    return;
  }
}

}  // namespace

void GiftManager::OnCreate() {
  Singleton::OnCreate();
  transformPool = Node::Create("Pool", GetNode());
  // The table is static, so rows from an earlier creation could still be in it; it is emptied
  // before the two calls that fill it, not after.
  GameStatic::ConfigItemData.clear();
  initDataAllItem();
  initDataSeasonItem();
}

void GiftManager::ShowGiftReceive(const JsonMap& gift, const std::string& nameModule, const std::string& keyBroadCast,
                                  bool isAddGift, Action<> showComplete) {
  if (isAddGift) AddGifts(gift, nameModule, keyBroadCast);
  for (const JsonMap& entry : ConvertTolistGift(gift)) listGiftQueue.push_back({entry, Asking::Now()});
  // A routine that is already playing picks up the new entries in its own loop; a second one would
  // show pop-ups in between and break the spacing.
  if (!isRun) StartRoutine(playQueue(std::move(showComplete), Asking::Now()));
}

// Does not stop the routine: it ends after its current wait, finding the queue empty, and still
// runs its showComplete.
void GiftManager::ClearQueue() { listGiftQueue.clear(); }

Routine GiftManager::playQueue(Action<> showComplete, Asking asking) {
  isRun = true;
  co_await NextFrame();
  while (!listGiftQueue.empty()) {
    // Copied and removed before it is shown, so that each entry is tried once and `next` stays
    // valid if showing it changes the queue.
    const Queued next = listGiftQueue.front();
    listGiftQueue.pop_front();
    Guarded("a reward pop-up", [&] {
      // Lives only as long as the lambda, so one entry's asking is not held across the wait that
      // follows.
      const AnsweringAsAsked asked(next.asking);
      showPopup(next.entry);
    });
    // Waits after the last pop-up too: with three entries, showComplete runs about 2.4 seconds
    // after the first one appears.
    co_await Seconds(kSecondsBetweenPopups);
  }
  // Cleared before showComplete, so that a callback which shows another gift starts a new routine;
  // otherwise its entries would stay in the queue with nothing playing them.
  isRun = false;
  const AnsweringAsAsked asked(asking);
  showComplete();
}

void GiftManager::showPopup(const JsonMap& entry) {
  const GiftEntry item(entry);
  if (!item.Row) return;
  const Ref<Canvas> canvas = PopupController::Instance().canvas;
  canvas->SetSortingOrder(kPopupOrder);
  const Ref<Node> popup =
      CloneFromBundle(NameAssetBundle::MAIN_ASSET, NamePrefabConstant::PopupGift, canvas->GetNode());
  if (!popup) return;
  popup->SetLocalPosition({0, static_cast<float>(posY)});
  popup->SetScale(kPopupScale);
  popup->SetActive(false);
  popup->Get<PopupGiftAlert>()->ShowGift(item.Kind, item.Value, item.Count.Shown(), 1);
}

void GiftManager::ShowItemGift(const JsonMap& gift, const Ref<Node>& parent, bool addGift,
                               const std::string& nameModule, const std::string& keyBroadCast) {
  if (!addGift) {
    for (const JsonMap& entry : ConvertTolistGift(gift)) AddGiftToParent(entry, parent);
    return;
  }
  // Added as a whole, in one trial. Adding through AddGiftToParent would give each entry a trial
  // of its own, and part of a gift could be taken while the rest is refused.
  AddGifts(gift, nameModule, keyBroadCast);
  ShowItemReceived(gift, parent);
}

void GiftManager::ShowItemReceived(const JsonMap& gift, const Ref<Node>& parent) {
  for (const JsonMap& entry : ConvertTolistGift(gift)) showCard(entry, parent, /*glow=*/true);
}

void GiftManager::ShowItemNoFrame(const JsonMap& gift, const Ref<Node>& parent, Alignment align) {
  for (const JsonMap& entry : ConvertTolistGift(gift)) AddGiftToParent(entry, parent, false, "", "", false, align);
}

void GiftManager::ShowItemHaveFrame(const JsonMap& gift, const Ref<Node>& parent, Alignment align,
                                    std::optional<Color> color) {
  for (const JsonMap& entry : ConvertTolistGift(gift))
    AddGiftToParent(entry, parent, false, "", "", true, align, color);
}

Ref<Node> GiftManager::AddGiftToParent(const JsonMap& entry, const Ref<Node>& parent, bool isAdd,
                                       const std::string& nameEvent, const std::string& keyBroadCast, bool haveFrame,
                                       Alignment align, std::optional<Color> color) {
  if (isAdd) AddGift(entry, nameEvent, keyBroadCast);
  return showCard(entry, parent, isAdd, haveFrame, align, color);
}

Ref<Node> GiftManager::showCard(const JsonMap& entry, const Ref<Node>& parent, bool glow, bool haveFrame,
                                Alignment align, std::optional<Color> color) {
  const Ref<Node> node = GetGeneralItem(parent);
  if (node) node->SetActive(false);
  const GiftEntry item(entry);
  if (!item.Row) Log::Warning("No card for the unknown gift {}", item.Kind);
  // `node` is null when no card could be cloned, so callers have to expect a null result.
  if (!item.Row || !node) return node;

  const Ref<GeneralItem> card = node->Get<GeneralItem>();
  card->HAVE_FRAME = haveFrame;
  card->InitData(item.Kind, item.Value, item.Count.Shown());
  if (glow) addGlow(item, *card);
  card->SetTextAlign(align);
  card->SetTextColor(color);
  return node;
}

Ref<Node> GiftManager::GetGeneralItem(const Ref<Node>& parent) {
  Ref<Node> card = transformPool->Child(0);
  if (card) {
    // A pooled card still has what its last user set, so its size and frame flag are put back
    // here. Moving it to the new parent also takes it out of the pool, and the next call finds
    // another first child.
    card->SetPlacement({.sizeDelta = kCardSize});
    card->SetParent(parent);
    card->Get<GeneralItem>()->HAVE_FRAME = true;
    card->SetActive(true);
  } else {
    card = CloneFromBundle(NameAssetBundle::HOME, NamePrefabConstant::GeneralItem, parent);
  }
  if (card) card->SetName(kCardName);
  return card;
}

void GiftManager::AddPool(const Ref<Node>& item) {
  // Tweens go first; one left running would go on changing the card in the pool or under its next
  // parent.
  Tweens::KillOf(item);
  item->SetActive(false);
  item->SetName(kFreeCardName);
  item->SetParent(transformPool);
}

}  // namespace vorn
