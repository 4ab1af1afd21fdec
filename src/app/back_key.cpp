#include <optional>

#include "app/basic_module.h"
#include "app/chat_notices.h"
#include "app/main_game_controller.h"
#include "app/screen_registry.h"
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

bool standsOnBackStack(const Ref<Node>& node) {
  return std::ranges::any_of(MainGameController::QueueModule, [&](const Ref<BasicModule>& screen) {
    return screen && screen->GetNode()->IsInside(node);
  });
}

/// What the back key can reach: an open screen on the back stack, or a counted screen that is open without standing
/// there, which the key closes with the back action of its role.
struct Reachable {
  Ref<Node> node;
  /// Empty for a screen off the back stack.
  Ref<BasicModule> screen;
  const ScreenRegistry::Entry* entry = nullptr;

  Ref<Canvas> canvas() const { return screen ? screen->GetBasicCanvas() : node->Get<Canvas>(); }
};

/// The most recent of the open screens on the back stack, unless another stands in front of it. The counted screens
/// that are open off the back stack come before all of them.
std::optional<Reachable> frontScreen() {
  std::vector<Reachable> open;
  for (const ScreenRegistry::Entry& entry : ScreenRegistry::All()) {
    if (!entry.role.counted || !entry.slot->IsOpen()) continue;
    if (!standsOnBackStack(entry.slot->GetNode())) open.push_back({entry.slot->GetNode(), nullptr, &entry});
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
  if (const std::optional<Reachable> front = frontScreen()) {
    if (front->screen) {
      front->screen->ActionBackButton();
    } else {
      front->entry->Back();
    }
    Log::Debug("done");
  } else if (GameStatic::GameState == Enums::GameState::Home && !CheckHaveModuleActive()) {
    askToQuit();
  }
}

bool MainGameController::CheckHaveModuleActive() const {
  return ChatNotices::IsExpanded() || PopupController::Instance().IsNewsOpen() || ScreenRegistry::AnyCountedOpen();
}

void MainGameController::CloseAllModuleActive() { ScreenRegistry::CloseMain(); }

}  // namespace vorn
