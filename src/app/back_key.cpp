#include "app/basic_module.h"
#include "app/chat_notices.h"
#include "app/dev_modules.h"
#include "app/main_game_controller.h"
#include "boot/loading_controller.h"
#include "boot/localised.h"
#include "core/constants/game_constants.h"
#include "core/game_static.h"
#include "core/player/tutorial_state.h"
#include "engine/application.h"
#include "engine/assets/scenes.h"
#include "engine/base/log.h"
#include "engine/scene/canvas.h"
#include "engine/scene/input.h"
#include "ui/popup_controller.h"

namespace vorn {
namespace {

bool standsOnBackStack(const Ref<BasicModule>& screen) {
  return std::ranges::find(MainGameController::QueueModule, screen) != MainGameController::QueueModule.end();
}

/// The most recent of the open screens on the back stack, unless another stands in front of it. The popups that count
/// as open without standing on the back stack come before all of them.
Ref<BasicModule> frontScreen(const std::vector<const ScreenSlot*>& counted) {
  std::vector<Ref<BasicModule>> open;
  for (const ScreenSlot* slot : counted) {
    const Ref<BasicModule> screen = slot->IsOpen() ? slot->GetNode()->Get<BasicModule>() : nullptr;
    if (screen && !standsOnBackStack(screen)) open.push_back(screen);
  }
  std::ranges::copy(MainGameController::QueueModule, std::back_inserter(open));
  std::erase_if(open, [](const Ref<BasicModule>& screen) { return !screen || !screen->ActiveInTree(); });
  if (open.empty()) return {};
  Ref<BasicModule> front = open.back();
  if (front->GetBasicCanvas()) {
    for (const Ref<BasicModule>& screen : open) {
      const Ref<Canvas> canvas = screen->GetBasicCanvas();
      if (canvas && canvas->SortingOrder() > front->GetBasicCanvas()->SortingOrder()) front = screen;
    }
  }
  return front;
}

void askToQuit() {
  PopupController::Instance().ShowPopupAlert(
      Localised("quit_game"), {.Callback = Application::Quit, .VisibleBtnCancel = true}, PopupController::kSystemOrder);
}

}  // namespace

void MainGameController::Update() {
  if (IS_ANDROID_DEVICE && Input::KeyPressed(Key::Escape)) onBackKey();
}

void MainGameController::onBackKey() {
  if (TutorialState::STEP_TUTORIAL > 0 || LoadingController::Instance().CheckHaveLoading()) return;
  // A launched battle still stands on the town's back stack until its scene has loaded: the key would close the
  // lobby that the battle is about to play on, or open whatever lies below the loading view.
  if (LoadingController::Instance().CheckBattleLoading()) return;
  if (Scenes::ActiveName() != GameConstants::HOME_SCENE) return;
  if (const Ref<BasicModule> screen = frontScreen(countedScreens())) {
    if (standsOnBackStack(screen)) {
      screen->ActionBackButton();
    } else {
      screen->CloseWithItsButton();
    }
    Log::Debug("done");
  } else if (GameStatic::GameState == Enums::GameState::Home && !CheckHaveModuleActive()) {
    askToQuit();
  }
}

std::vector<const ScreenSlot*> MainGameController::countedScreens() const {
  // clang-format off
  return {
      &CheckInDaily, &CheckInDailyVer2, &Achievement, &profileController, &MailBox, &giftCodeController,
      &settingController, &BuyGold, &questDailyController, &bagItemManager, &RechargeContinuously, &NewPet,
      &checkInSevenDayController, &FirstPayment, &JoinGuild, &acientTreasureController, &petHouseController,
      &WishingWheel, &FirstPaymentGlobal, &videoAdsController, &CashShop, &MallShop, &EventRecharge, &SpecialOffer,
      &ratingController, &comebackOfferController, &worldBossController, &clubWarController, &boostPetController,
      &ExchangePet, &ArenaChallenge, &ArenaChallengePvp, &SummonChess, &SantaGift, &SpecialOfferNewbie, &NewbieMission,
      &SlotMachine, &TreasureHunting, &EventYolo, &Vip, &EarthWheel, &NewbieSuperWheel, &SuperHeroes,
      &CustomizableBundle, &CheckInAnniversary, &NewPetEvent, &SecretShopping, &SequentialOffer, &NewServerPromotion,
      &dev2Module->EventTournament, &dev2Module->PrizeRush, &dev2Module->FameWheel};
  // clang-format on
}

bool MainGameController::CheckHaveModuleActive() const {
  return ChatNotices::IsExpanded() || PopupController::Instance().IsNewsOpen() ||
         std::ranges::any_of(countedScreens(), [](const ScreenSlot* screen) { return screen->IsOpen(); });
}

void MainGameController::CloseAllModuleActive() {
  PopupController::Instance().HideResultEndGame();
  PopupController::Instance().HideLineUp();
  PopupController::Instance().HideLineUpTeam3();
  HideCampaign();
  HideTower();
  HideGuildHall(true);
  HideJoinGuild();
  QuitWorldBoss();
  HideAcientTreasure();
  HideNewPet();
  HidePetHouse();
}

}  // namespace vorn
