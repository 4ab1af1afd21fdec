/*
 * Drives two paid package screens through one flow, with HeroPackageKind supplying what differs.
 * Init fills the screen from the server's answer whether or not it is to be shown, and OnShow
 * brings a prepared one to the front. The status steers the rest: None offers the purchase, Claim
 * sends the claim request, and Done lets closing discard the screen. After a purchase, isGetGift
 * keeps the screen open until the claim is answered.
 */
#include "rewards/offers/hero_package_controller.h"

#include "app/main_game_controller.h"
#include "app/reload.h"
#include "app/sound_controller.h"
#include "boot/asset_url_helper.h"
#include "boot/localised.h"
#include "core/config/guardian_model.h"
#include "core/config/pet_model.h"
#include "core/game_utilities.h"
#include "core/player/user_info.h"
#include "core/player/user_pet.h"
#include "core/timer_controller.h"
#include "core/utilities/scene.h"
#include "engine/base/log.h"
#include "engine/scene/layout.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "home/back_component.h"
#include "home/info_user.h"
#include "rewards/offers/lethal_heroes_controller.h"
#include "rewards/offers/offer_expiry.h"
#include "rewards/offers/super_heroes_controller.h"
#include "ui/rewards/gift_manager.h"

namespace vorn {

REGISTER_COMPONENT(HeroPackageController)
REGISTER_COMPONENT(LethalHeroesController)
REGISTER_COMPONENT(SuperHeroesController)
ON_RELOAD(LethalHeroesController::DisposeEvent)
ON_RELOAD(SuperHeroesController::DisposeEvent)

using enum Enums::StatusReceive;

namespace {

constexpr int kTopBarOrder = 100;
constexpr int kBackBarOrder = 15;

}  // namespace

const HeroPackageKind HeroPackageKind::LethalHeroes{.claim = &ServiceHelper::OnReceiveGiftLethalHeroes,
                                                    .module = "event_lethal_heroes",
                                                    .type = "lethal_heroes",
                                                    .nameKey = "lethal_heroes_name_event_home",
                                                    .replacesPets = true,
                                                    .hasBackBar = false,
                                                    .loadsOnRouter = true,
                                                    .discard = &MainGameController::DestroyLethalHeroes};

const HeroPackageKind HeroPackageKind::SuperHeroes{.claim = &ServiceHelper::OnReceiveGiftSuperHeroes,
                                                   .module = "event_super_heroes",
                                                   .type = "super_heroes",
                                                   .nameKey = "super_heroes_name_event_home",
                                                   .replacesPets = false,
                                                   .hasBackBar = true,
                                                   .loadsOnRouter = false,
                                                   .discard = &MainGameController::DestroySuperHeroes};

namespace {

Enums::StatusReceive statusOf(const std::string& text) {
  return static_cast<Enums::StatusReceive>(GameUtilities::GetStatusReceived(text));
}

// Labels are shown and hidden through their parent, so that whatever surrounds the text goes with
// it.
Ref<Node> holderOf(const Ref<Text>& text) { return text->GetNode()->Parent(); }

}  // namespace

void LethalHeroesController::DisposeEvent() {
  OnComplete.Clear();
  OnClose.Clear();
  IsLoadComplete = false;
}

void SuperHeroesController::DisposeEvent() {
  OnComplete.Clear();
  OnClose.Clear();
}

void HeroPackageController::OnCreate() {
  btnBuy->OnClick += Bind(this, &HeroPackageController::OnBuyHandle);
  // The close button is an optional field and may be null; a kind with the back bar closes through
  // that instead, with the same handler.
  if (btnClose) btnClose->OnClick += Bind(this, &HeroPackageController::onClickClose);
  if (kind().hasBackBar) {
    backComponent = GameUtilities::CreateBackComponent(GetNode());
    if (backComponent) backComponent->InitData(Bind(this, &HeroPackageController::onClickClose), {}, kBackBarOrder);
  }
}

void HeroPackageController::Init(const JsonMap& dataInit, bool isShow) {
  // The home's hidden preparation must not take the package away from a player who has it open.
  isShow = isShow || (isInFront && GetNode()->ActiveInTree());
  // Active while it is being filled, even for a hidden preparation; the SetActive near the end
  // gives the final state.
  SetActive(true);
  const JsonMap data = dataInit.GetDictionary("data");
  status = statusOf(data.GetString("status"));
  idPurchase = data.GetString("id_purchase");
  vipPoint = data.GetInt("vip_point");
  popupTime = data.GetInt("popup_time").Value();
  ID_PET = data.ContainsKey("pet_event") ? data.GetInt("pet_event").Value() : kDefaultPet;

  holderOf(txtVipPoint)->SetActive(vipPoint >= 1);
  if (vipPoint >= 1) txtVipPoint->SetText(Localised("vip_exp", vipPoint));

  // Hidden until the status and the store's answer are known; showButtons then decides.
  btnBuy->SetActive(false);
  package = {idPurchase, kind().type, kind().nameKey};
  isAvailableToPurchase = package.IsSold();
  txtCost->SetText(package.PriceText());
  // Bought earlier but not yet claimed, so no tap is needed. This path does not set isGetGift, so
  // the player may close the screen while the answer is awaited.
  if (status == Claim) claim();

  GameUtilities::ClearTransform(transGiftContainer);
  GiftManager::Instance().ShowItemHaveFrame(data.GetDictionary("gift"), transGiftContainer, Alignment::Right);
  showCreature();
  showButtons();
  if (isShow) enterForeground();

  // Hidden first, so that an end time of zero or less shows no label and starts no countdown.
  holderOf(txtTimeEvent)->SetActive(false);
  const ClampedInt seconds = data.GetInt("end_time");
  if (seconds > 0) startCountdown(seconds.Value());

  const std::string picture = data.GetString("name_texture");
  Routine load = AssetURLHelper::LoadTextureEventPNG(picture, Bind(this, &HeroPackageController::showPicture));
  if (kind().loadsOnRouter) {
    MainGameController::Instance().StartRoutine(std::move(load));
  } else {
    StartRoutine(std::move(load));
  }

  // A hidden preparation leaves the hook untouched, for OnShow to run when the player really sees
  // the screen.
  if (isShow) onComplete().Take()();
  SetActive(isShow);
  markLoadComplete();
}

void HeroPackageController::OnShow() {
  SetActive(true);
  enterForeground();
  onComplete().Take()();
}

// The top bar and the back key belong to the screen only while it is in front.
void HeroPackageController::enterForeground() {
  isInFront = true;
  InfoUser::ClearAction();
  MainGameController::Instance().ShowInfoUserVer2(kTopBarOrder, false);
  const Action<> close = Bind(this, &HeroPackageController::onClickClose);
  // Removed before it is added, so that coming to the front twice leaves one back action and not
  // two.
  removeActionBack(close);
  AddActionBack(close);
}

void HeroPackageController::showCreature() {
  std::string name, element;
  // Ids below the base are pets and the others are guardians: 3054 is looked up as a pet, 1000012
  // as guardian 12.
  if (ID_PET < kGuardianBase) {
    if (const Shared<PetModel> pet = GameUtilities::GetPetModelById(ID_PET)) {
      name = pet->Name;
      element = pet->Branch;
    }
  } else if (const Shared<GuardianModel> guardian = GameUtilities::GetGuardianModelById(ID_PET - kGuardianBase)) {
    name = guardian->Name;
    element = guardian->Branch;
  }
  // An unknown id is not fatal: the name is blanked and the branch icon hidden.
  if (name.empty()) Log::Warning("hero package: no creature {}", ID_PET);
  txtName->SetText(name);
  imgBranch->SetActive(!element.empty());
  if (!element.empty()) {
    imgBranch->SetSprite(GameUtilities::GetSpriteBranch(element));
    imgBranch->SetNativeSize();
  }
}

void HeroPackageController::showButtons() {
  btnBuy->SetActive(status == None && isAvailableToPurchase);
  // The VIP points are a promise of the purchase, so they show only beside a visible buy button.
  holderOf(txtVipPoint)->SetActive(vipPoint >= 1 && btnBuy->ActiveSelf());
}

void HeroPackageController::startCountdown(int seconds) {
  holderOf(txtTimeEvent)->SetActive(true);
  // Created once and then reused, so filling the screen again restarts the same timer and does not
  // add a second.
  if (!timerControllerEndEvent) timerControllerEndEvent = GameUtilities::CreateTimer(GetNode());
  timerControllerEndEvent->InitTimer(
      seconds,
      [label = txtTimeEvent](int left) {
        label->SetText(Localised("package_ends_in", GameUtilities::ConverSecondToDays(left)));
      },
      Bind(this, &HeroPackageController::onTimeEnd));
}

void HeroPackageController::onTimeEnd() { ShowOfferExpired(Bind(this, &HeroPackageController::onClickClose)); }

void HeroPackageController::showPicture(const Sprite& picture) {
  // Exactly one of the two backgrounds is on; an empty picture falls back to the default.
  imgBgEvent->SetActive(static_cast<bool>(picture));
  imgBgDefault->SetActive(!picture);
  if (!picture) return;
  imgBgEvent->SetSprite(picture);
  imgBgEvent->SetNativeSize();
}

void HeroPackageController::OnBuyHandle() {
  if (!isAvailableToPurchase) return;
  PlayButtonSound();
  package.Buy(vipPoint.Value(), Bind(this, &HeroPackageController::onBought));
}

void HeroPackageController::onBought() {
  btnBuy->SetActive(false);
  holderOf(txtVipPoint)->SetActive(false);
  // Moves on before the claim is sent, so that a refused claim leaves the package bought and the
  // buy button stays away.
  status = Claim;
  // Set before the request, because onClaim clears it; in the other order an immediate answer
  // would leave the screen unable to close.
  isGetGift = true;
  claim();
}

// The request is called through the kind's member pointer, so both packages share one answer
// handler.
void HeroPackageController::claim() {
  (ServiceHelper::Instance().Waited().*kind().claim)(Bind(this, &HeroPackageController::onClaim));
}

void HeroPackageController::onClaim(const std::string& result) {
  // A refused claim must not hold the screen open: the next opening claims again.
  isGetGift = false;
  const JsonMap answer = GameUtilities::ParseStringToDictionary(result);
  if (answer.GetInt("code") != 1) return;
  const JsonMap data = answer.GetDictionary("data");
  GiftManager::Instance().ShowGiftReceive(data.GetDictionary("gift"), kind().module, "", true);
  // Must come before showButtons, which reads it.
  status = Done;
  showButtons();
  if (kind().replacesPets) replaceOwnedPets(data.GetList("pet"));
  MainGameController::Instance().GetAllEventsOngoing();
}

void HeroPackageController::replaceOwnedPets(const JsonList& records) {
  if (!records) return;
  for (const JsonMap& record : records.Maps()) {
    const Shared<UserPet> pet = MakeShared<UserPet>(record);
    // Taken by reference, so the assignment replaces the entry in the player's own list. Code that
    // kept the old pointer still sees the old pet, and a record that matches no owned pet is
    // ignored.
    for (Shared<UserPet>& owned : UserInfo::UserPets) {
      if (owned->Id == pet->Id) owned = pet;
    }
  }
}

void HeroPackageController::onClickClose() {
  // While a bought gift is awaited the screen stays, and the back action is added again so that
  // the next press still finds a handler.
  if (isGetGift) return AddActionBack(Bind(this, &HeroPackageController::onClickClose));
  isInFront = false;
  SetActive(false);
  RemoveBasicModule();
  onClose().Take()();
  // Comes last because it asks the router to destroy this screen. A package that is unsold or
  // unclaimed is only hidden and can be shown again.
  if (status == Done) (MainGameController::Instance().*kind().discard)();
}

}  // namespace vorn
