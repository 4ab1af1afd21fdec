/*
 * Shows three purchase tiers as tabs, with the gift, art and recharge text of the chosen one. Init
 * takes the data it is given or fetches it, UpdateDataInit stores it, and ShowEvent then picks the
 * first tier not yet received and hands it to showTab, so the data must be stored first. A gift
 * without pet pieces is drawn at once. One with pieces waits for an asset bundle, and wantedPet
 * together with callbackAfterLoadPet decides whether a late arrival still counts.
 */
#include "rewards/offers/first_payment_manager.h"

#include <algorithm>

#include "app/main_game_controller.h"
#include "app/sound_controller.h"
#include "battle/screen/pet/pet_controller.h"
#include "boot/asset_bundle_helper.h"
#include "boot/asset_url_helper.h"
#include "boot/localised.h"
#include "core/constants/gift_key.h"
#include "core/game_static.h"
#include "core/game_utilities.h"
#include "core/utilities/scene.h"
#include "core/utilities/views.h"
#include "engine/scene/canvas.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/scroll_view.h"
#include "engine/ui/text.h"
#include "home/home_controller.h"
#include "net/http/service_helper.h"
#include "ui/rewards/gift_manager.h"

namespace vorn {

REGISTER_COMPONENT(FirstPaymentManager)

namespace {

constexpr int kReceived = 1;
constexpr int kSkin = 1;
constexpr int kShownStar = 1;
constexpr float kPetScale = 0.9f;
constexpr float kHighlightAlpha = 0.6f;
constexpr float kReceivedTabAlpha = 0.8f;
/// Fewer items than this lie still beside the pet; more scroll.
constexpr int kItemsThatScroll = 4;
constexpr float kStillListRight = -97;
constexpr int kCashShopTab = 2;
constexpr const char* kShownToday = "first_payment";

// Indexed by tab minus one, in step with kAmountOfTab: tab 2 reads tier "500" and the amount 500.
const char* const kTierOfTab[] = {FirstPaymentManager::keyPackage20k, FirstPaymentManager::keyPackage50k,
                                  FirstPaymentManager::keyPackage100k};
/// What tabs 2 and 3 ask to have been paid in all.
constexpr int kAmountOfTab[] = {0, 500, 1000};

/// The panel that shows or hides a gift list as a whole: its list's parent, three levels up.
Ref<Node> panelOf(const Ref<Node>& list) { return list->Parent()->Parent()->Parent(); }

// Can be null, so callers test it before use.
Ref<HomeController> town() { return MainGameController::Instance().homeController.Get(); }

}  // namespace

void FirstPaymentManager::OnCreate() {
  btn20k->OnClick += Bind(this, &FirstPaymentManager::OnClickToggle20k);
  btn50k->OnClick += Bind(this, &FirstPaymentManager::OnClickToggle50k);
  btn100k->OnClick += Bind(this, &FirstPaymentManager::OnClickToggle100k);
  btnPayment->OnClick += Bind(this, &FirstPaymentManager::OnGotoPayment);
  btnClose->OnClick += Bind(this, &FirstPaymentManager::onClickClose);
  GameExtension::SetAlpha(transEffect, kHighlightAlpha);
}

void FirstPaymentManager::Init(const JsonMap& data) {
  if (data.IsNullOrEmpty()) {
    // Nothing is shown yet: the answer comes later to onInfo, which stores it and opens the
    // window.
    return ServiceHelper::Instance().Waited().GetInfoFirstPayment(Bind(this, &FirstPaymentManager::onInfo));
  }
  UpdateDataInit(data);
  ShowEvent();
}

void FirstPaymentManager::onInfo(const std::string& result) {
  const JsonMap answer = GameUtilities::ParseStringToDictionary(result);
  // A refusal leaves the stored data and the window as they were.
  if (answer.GetInt("code") != 1) return;
  UpdateDataInit(answer.GetDictionary("data"));
  ShowEvent();
}

void FirstPaymentManager::UpdateDataInit(const JsonMap& data) {
  dataProgress = data.GetDictionary("progress");
  curPayment = data.GetInt("payment");
  dataGift = data.GetDictionary("gift_config");
}

bool FirstPaymentManager::isReceived(const std::string& tier) const {
  // A tier missing from the progress counts as not received, and so does every tier while there is
  // no progress.
  return dataProgress && dataProgress.ContainsKey(tier) && dataProgress.GetInt(tier) == kReceived;
}

void FirstPaymentManager::ShowEvent() {
  if (const Ref<HomeController> home = town()) home->CallHideHandFocus();
  for (const Ref<Node>& list : {transGiftCon, transGiftCon2}) panelOf(list)->SetActive(false);
  transGiftPet->SetActive(false);

  std::vector<int> tiers;
  if (dataProgress) {
    // The tiers are text keys, so they become numbers before the sort; as text, "1000" would come
    // before "500".
    for (const auto& [tier, state] : dataProgress) tiers.push_back(JsonValue(tier).ToInt().Value());
  }
  std::stable_sort(tiers.begin(), tiers.end());
  for (const Ref<Node>& highlight : {effBtn20k, effBtn50k, effBtn100k, transEffect}) highlight->SetActive(false);

  // Forgets the last tab, because showTab returns early for an unchanged one and a reopened window
  // would keep its old contents.
  currentTab = -1;
  // The first tier in rising order that is still open: with 0 received and 500 not, the position
  // below becomes 2 and tab 2 opens.
  const auto open =
      std::find_if(tiers.begin(), tiers.end(), [this](int tier) { return !isReceived(std::to_string(tier)); });
  // With every tier received, or no progress at all, tab 1 opens.
  const int position = open == tiers.end() ? 1 : static_cast<int>(open - tiers.begin()) + 1;
  if (position <= 3) showTab(position);

  const Ref<Button> tabs[] = {btn20k, btn50k, btn100k};
  for (int tab = 0; tab < 3; ++tab) {
    if (const Ref<FadeGroup> group = tabs[tab]->GetNode()->Get<FadeGroup>()) {
      group->SetAlpha(isReceived(kTierOfTab[tab]) ? kReceivedTabAlpha : 1);
    }
  }
  GameUtilities::SaveDataPref(kShownToday, std::to_string(GameStatic::SERVER_TIME), true);
}

void FirstPaymentManager::showTab(int tab) {
  if (tab == currentTab || tab < 1 || tab > 3) return;
  currentTab = tab;
  const std::string tier = kTierOfTab[tab - 1];
  btnPayment->SetActive(!isReceived(tier));
  // Packages count from 0 and tabs from 1. Without gift data an empty map is passed, so the art is
  // still drawn.
  SetImageByPackage(tab - 1, dataGift ? dataGift.GetDictionary(tier) : JsonMap());

  for (const Ref<Node>& highlight : {effBtn20k, effBtn50k, effBtn100k, transEffect}) highlight->SetActive(false);
  const Ref<Node> own[] = {effBtn20k, effBtn50k, effBtn100k};
  own[tab - 1]->SetActive(true);
  transEffect->SetActive(tab > 1);

  if (tab == 1) {
    // The first tier is reached by any payment, so its prompt shows only while nothing has been
    // paid.
    txtRecharge->SetText(curPayment <= 0 ? Localised("recharge_any_amount") : "");
  } else {
    // What is left to pay: with 300 paid, tab 2 gives 500 - 300 = 200 and shows it. From 500 on,
    // the rest is below 1 and the text is empty.
    const ClampedInt rest = kAmountOfTab[tab - 1] - curPayment;
    txtRecharge->SetText(rest < 1 ? "" : Localised("recharge_to_receive_immediately", rest));
  }
}

void FirstPaymentManager::SetImageByPackage(int package, const JsonMap& tierGift) {
  const auto art = std::find_if(resourceGift.begin(), resourceGift.end(),
                                [package](const ResourcePackage& entry) { return entry.package == package; });
  // A package without art of its own borrows the first entry; with no entries at all this is null
  // and the image keeps its sprite.
  const ResourcePackage* chosen = art != resourceGift.end() ? &*art : resourceGift.empty() ? nullptr : &resourceGift[0];

  // The gift is a shared record: taking the pieces out must not change the offer's data.
  const JsonMap gift = tierGift ? tierGift.Clone() : JsonMap::New();
  const JsonMap pieces = JsonMap::New();
  int petId = 0;
  if (gift.ContainsKey(GiftKey::PIECE)) {
    const JsonMap byPet = gift.GetDictionary(GiftKey::PIECE);
    pieces.Set(GiftKey::PIECE, byPet);
    // Taken out of the copy because the pieces get a container of their own and would otherwise be
    // passed on again with the rest.
    gift.Remove(GiftKey::PIECE);
    // Only the first pet in the map is featured. The id stays 0 without pieces, which selects the
    // plain picture below.
    if (byPet && byPet.Count() > 0) petId = JsonValue(byPet.ListKey()[0]).ToInt().Value();
  }

  // Drops whatever the previous tab was waiting for, so that its bundle, arriving late, finds
  // neither a layout to build nor a matching pet.
  callbackAfterLoadPet.Clear();
  wantedPet = 0;
  imgPet->SetActive(false);
  transPetContainer->SetActive(false);
  for (const Ref<Node>& list : {transGiftCon, transGiftCon2}) panelOf(list)->SetActive(false);
  transGiftPet->SetActive(false);

  if (petId == 0) {
    imgPet->SetActive(true);
    if (chosen) imgPet->SetSprite(chosen->sprImagePet);
    imgPet->SetNativeSize();
    panelOf(transGiftCon2)->SetActive(true);
    GameUtilities::ClearTransform(transGiftCon2);
    GiftManager::Instance().ShowItemGift(gift, transGiftCon2);
    return;
  }
  showPet(petId, pieces, gift);
}

void FirstPaymentManager::showPet(int petId, const JsonMap& pieces, const JsonMap& rest) {
  transPetContainer->SetActive(true);
  GameUtilities::ClearTransform(transPetContainer);
  // Set before the load starts, since the load's callback compares its own id with this one.
  wantedPet = petId;
  const std::string bundleName = AssetURLHelper::GetNameAssetPet(petId, kSkin);
  callbackAfterLoadPet = Bind(this, &FirstPaymentManager::createPet, petId, bundleName, pieces, rest);
  // A bundle that arrives after the tab has changed builds nothing.
  AssetBundleHelper::Instance().LoadAssetBundle({bundleName}, Enums::TypeLoading::None, false,
                                                Bind(this, [this, petId] {
                                                  // Take empties the action, so when a player leaves a
                                                  // tab and returns while its bundle loads, two
                                                  // arrivals for one pet build the layout once.
                                                  if (petId == wantedPet) callbackAfterLoadPet.Take()();
                                                }));
}

void FirstPaymentManager::createPet(int petId, const std::string& bundleName, const JsonMap& pieces,
                                    const JsonMap& rest) {
  // The window may have been hidden while the bundle was loading.
  if (!transPetContainer->ActiveInTree()) return;
  const std::string previous = std::exchange(recentAssetNamePet, bundleName);
  // On iOS only one pet's bundle is kept here: the previous one is released, unless it is the very
  // bundle about to be used.
  if (MainGameController::IS_IOS && !previous.empty() && previous != bundleName) {
    AssetBundleHelper::Instance().DestroyAssetByName(previous);
  }
  GameUtilities::ClearTransform(transPetContainer);
  if (const Ref<PetController> pet = PetController::Create(petId, kSkin, transPetContainer, kPetScale)) {
    pet->UpdateSkin(kShownStar);
    pet->SortingLayer("Pet");
  }
  transGiftPet->SetActive(true);
  GameUtilities::ClearTransform(transGiftPet);
  GiftManager::Instance().ShowItemGift(pieces, transGiftPet);
  layOutBesidePet(rest);
}

void FirstPaymentManager::layOutBesidePet(const JsonMap& rest) {
  const Ref<Node> panel = panelOf(transGiftCon);
  panel->SetActive(true);
  GameUtilities::ClearTransform(transGiftCon);
  GiftManager::Instance().ShowItemGift(rest, transGiftCon);
  // Counted after the list is filled: three items give false and lie still, four give true and
  // scroll.
  const bool scrolls = static_cast<int>(transGiftCon->Children().size()) >= kItemsThatScroll;
  Placement placement = transGiftCon->GetPlacement();
  placement.fitWidth = scrolls;
  transGiftCon->SetPlacement(placement);
  const Ref<Node> list = transGiftCon->Parent()->Parent();
  if (const Ref<ScrollView> scroll = list->Get<ScrollView>()) scroll->SetHorizontal(scrolls);
  if (!scrolls) GameExtension::SetRight(list, kStillListRight);
}

void FirstPaymentManager::OnGotoPayment() {
  MainGameController& router = MainGameController::Instance();
  const Ref<HomeController> home = town();
  Action<> onShopClosed;
  // Bound only when the home is on screen at this moment, so closing the shop does not bring up a
  // home the player was not in.
  if (home && home->IsShowHome()) onShopClosed = Bind(&router, &MainGameController::ShowHome);
  router.ShowCashShop(kCashShopTab, onShopClosed, {}, false);
  CallCloseFirstPayment();
}

void FirstPaymentManager::onClickClose() { CallCloseFirstPayment(); }

void FirstPaymentManager::CallCloseFirstPayment() {
  // The window is only hidden, so a pending layout must be dropped or a late bundle could still
  // run it.
  callbackAfterLoadPet.Clear();
  SetActive(false);
}

}  // namespace vorn
