#include <optional>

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
#include "engine/ui/button.h"
#include "ui/popup_controller.h"

namespace vorn {
namespace {

bool standsOnBackStack(const Ref<BasicModule>& screen) {
  return std::ranges::find(MainGameController::QueueModule, screen) != MainGameController::QueueModule.end();
}

/// What the back key can reach: an open screen on the back stack, or a popup that counts as open without standing
/// there, which the key closes as its close button does.
struct Reachable {
  Ref<Node> node;
  /// Empty for a popup off the back stack.
  Ref<BasicModule> screen;

  Ref<Canvas> canvas() const { return screen ? screen->GetBasicCanvas() : node->Get<Canvas>(); }
};

/// The most recent of the open screens on the back stack, unless another stands in front of it. The popups that count
/// as open off the back stack come before all of them.
std::optional<Reachable> frontScreen(const std::vector<const ScreenSlot*>& counted) {
  std::vector<Reachable> open;
  for (const ScreenSlot* slot : counted) {
    if (!slot->IsOpen()) continue;
    const Ref<BasicModule> screen = slot->GetNode()->Get<BasicModule>();
    if (!screen || !standsOnBackStack(screen)) open.push_back({slot->GetNode(), nullptr});
  }
  for (const Ref<BasicModule>& screen : MainGameController::QueueModule) {
    if (screen && screen->ActiveInTree()) open.push_back({screen->GetNode(), screen});
  }
  if (open.empty()) return std::nullopt;
  Reachable front = open.back();
  if (const Ref<Canvas> frontCanvas = front.canvas()) {
    int order = frontCanvas->SortingOrder();
    for (const Reachable& other : open) {
      const Ref<Canvas> canvas = other.canvas();
      if (canvas && canvas->SortingOrder() > order) {
        front = other;
        order = canvas->SortingOrder();
      }
    }
  }
  return front;
}

/// The name that a screen's template gives its close button.
constexpr const char* kCloseButton = "btnClose";

void pressCloseButton(const Ref<Node>& popup) {
  for (const Ref<Button>& button : popup->GetAllInChildren<Button>()) {
    if (button->GetNode()->Name() == kCloseButton) return button->OnClick();
  }
  Log::Error("The back key finds no {} in {} to close it with", kCloseButton, popup->Name());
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
  if (const std::optional<Reachable> front = frontScreen(countedScreens())) {
    if (front->screen) {
      front->screen->ActionBackButton();
    } else {
      pressCloseButton(front->node);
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
