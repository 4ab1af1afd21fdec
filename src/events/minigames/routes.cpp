// The router's operations for the mini-game events.

#include "app/main_game_controller.h"
#include "app/screen_opener.h"
#include "app/sound_controller.h"
#include "boot/asset_url_helper.h"
#include "core/constants/name_asset_bundle.h"
#include "core/constants/name_prefab_constant.h"
#include "core/game_utilities.h"
#include "events/minigames/earth_wheel_controller.h"
#include "events/minigames/event_santa_gift_controller.h"
#include "events/minigames/event_summon_chess_controller.h"
#include "events/minigames/event_treasure_hunting_controller.h"
#include "events/minigames/event_yolo_controller.h"
#include "events/minigames/slot_machine_controller.h"
#include "net/http/service_helper.h"

namespace vorn {
namespace {

// The pet whose bundle is loaded when the reply lists none.
constexpr int kSlotMachinePet = 3047;

void playMusic(const char* name) { SoundController::Instance().PlaySoundMusic(name, true); }

}  // namespace

// The screen opens only from inside the reply's callback, so until WhenAccepted lets a reply
// through, the home screen stays as it is. The handlers are static members of the screen's class
// and can therefore be set before any screen exists; they are set ahead of OpenScreen so that they
// are in place when the screen calls them.
void MainGameController::ShowEarthWheel() {
  ServiceHelper::Instance().Waited().OnGetDataEarthWheel(WhenAccepted(Bind(this, [this](const JsonMap& reply) {
    // Plain assignment leaves exactly one handler on each action, however often the wheel is
    // opened. The other events in this file append with += instead, because several of them need
    // more than one handler on an action.
    EarthWheelController::OnComplete = Bind(this, &MainGameController::HideHome);
    EarthWheelController::OnClose = Bind(this, &MainGameController::ShowHome);
    OpenScreen(EarthWheel, {{NameAssetBundle::EARTH_WHEEL}, "EarthWheelLayout"},
               [reply](EarthWheelController& wheel, bool) { wheel.Init(reply); });
  })));
}

void MainGameController::ShowEventSlotMachine() {
  ServiceHelper::Instance().Waited().OnGetDataEventSlotMachine(WhenAccepted(Bind(this, [this](const JsonMap& reply) {
    // The handlers come in pairs: completion hides the home screen and starts the event's music,
    // and closing shows the home screen and brings back the home music. A handler added to one
    // side usually needs its opposite on the other.
    SlotMachineController::OnClose += Bind(this, &MainGameController::ShowHome);
    SlotMachineController::OnClose += [] { playMusic("intro_0"); };
    SlotMachineController::OnComplete += Bind(this, &MainGameController::HideHome);
    SlotMachineController::OnComplete += [] { playMusic("EventAsgard"); };
    SlotMachineController::OnComplete += Bind(this, &MainGameController::HideHandFocusHome);
    const JsonList pets = reply.GetDictionary("data").GetList("pet_event");
    // Only the first listed pet matters. An empty list falls back to 3047, whereas a list that
    // starts with 0 means no pet, and then only the slot machine's own bundle is loaded.
    const int pet = pets.Count() == 0 ? kSlotMachinePet : pets[0].ToInt().Value();
    std::vector<std::string> bundles{NameAssetBundle::SLOT_MACHINE};
    if (pet != 0) bundles.push_back(AssetURLHelper::GetNameAssetPet(pet, 1));
    OpenScreen(SlotMachine, {bundles, NamePrefabConstant::SlotMachineLayout},
               [reply](SlotMachineController& machine, bool) { machine.Init(reply); });
  })));
}

void MainGameController::ShowEventSummonChess() {
  // This request hands over the raw text instead of going through WhenAccepted, so the callback
  // has to check the code itself.
  ServiceHelper::Instance().Waited().OnGetDataEventSummonChess(
      Bind(this, &MainGameController::getInfoSummonChessComplete));
}

void MainGameController::getInfoSummonChessComplete(const std::string& text) {
  // Any code but 1 ends here, before a handler is added or a screen opened. The text is parsed
  // only for this check; the screen's Init takes the unparsed text and reads it again.
  if (GameUtilities::ParseStringToDictionary(text).GetInt("code") != 1) return;
  showSummonChess(text);
}

void MainGameController::showSummonChess(const std::string& text) {
  EventSummonChessController::OnClose += Bind(this, &MainGameController::ShowHome);
  EventSummonChessController::OnComplete += Bind(this, &MainGameController::HideHome);
  OpenScreen(SummonChess, {{NameAssetBundle::SUMMON_CHESS}, "EventSummonChessLayout"},
             [text](EventSummonChessController& chess, bool) { chess.Init(text); });
  // Runs as soon as opening has been requested, not on completion as for the slot machine and the
  // yolo event.
  HideHandFocusHome();
}

void MainGameController::ShowEventTreasureHunting() {
  ServiceHelper::Instance().Waited().OnGetDataEventTreasureHunting(
      Bind(this, &MainGameController::getInfoTreasureHuntingComplete));
}

void MainGameController::getInfoTreasureHuntingComplete(const std::string& text) {
  if (GameUtilities::ParseStringToDictionary(text).GetInt("code") != 1) return;
  showTreasureHunting(text);
}

// Adds the closing music as well as the home screen's return, but starts no music on completion,
// unlike the slot machine.
void MainGameController::showTreasureHunting(const std::string& text) {
  EventTreasureHuntingController::OnClose += Bind(this, &MainGameController::ShowHome);
  EventTreasureHuntingController::OnClose += [] { playMusic("intro_0"); };
  EventTreasureHuntingController::OnComplete += Bind(this, &MainGameController::HideHome);
  OpenScreen(TreasureHunting, {{NameAssetBundle::TREASURE_HUNTING}, "EventTreasureHuntingLayout"},
             [text](EventTreasureHuntingController& hunt, bool) { hunt.InitData(text); });
  HideHandFocusHome();
}

// Both the home screen and its hand focus are hidden by OnComplete, so they stay visible until the
// screen reports that it is ready. No music handler is added here, so this route neither starts
// nor restores any.
void MainGameController::ShowEventYolo() {
  ServiceHelper::Instance().Waited().OnGetDataEventYolo(WhenAccepted(Bind(this, [this](const JsonMap& reply) {
    EventYoloController::OnClose += Bind(this, &MainGameController::ShowHome);
    EventYoloController::OnComplete += Bind(this, &MainGameController::HideHome);
    EventYoloController::OnComplete += Bind(this, &MainGameController::HideHandFocusHome);
    OpenScreen(EventYolo, {{NameAssetBundle::EVENT_YOLO}, "EventYoloLayout"},
               [reply](EventYoloController& yolo, bool) { yolo.Init(reply); });
  })));
}

void MainGameController::ShowEventSantaGift() {
  ServiceHelper::Instance().Waited().OnGetDataEventSantaGift(Bind(this, &MainGameController::getInfoSantaGiftComplete));
}

void MainGameController::getInfoSantaGiftComplete(const std::string& text) {
  // The same gate as for the other raw-text replies: showSantaGift is reached only with code 1, so
  // it does not check again.
  if (GameUtilities::ParseStringToDictionary(text).GetInt("code") != 1) return;
  showSantaGift(text);
}

// Follows the order of the treasure hunt: handlers first, then the opening, then the hand focus
// hidden without waiting for completion.
void MainGameController::showSantaGift(const std::string& text) {
  EventSantaGiftController::OnClose += Bind(this, &MainGameController::ShowHome);
  EventSantaGiftController::OnClose += [] { playMusic("intro_0"); };
  EventSantaGiftController::OnComplete += Bind(this, &MainGameController::HideHome);
  OpenScreen(SantaGift, {{NameAssetBundle::SANTA_GIFT}, "EventSantaGiftLayout"},
             [text](EventSantaGiftController& board, bool) { board.Init(text); });
  HideHandFocusHome();
}

// Each route runs the matching Show method, so entering by route makes the same request and the
// same checks as a direct call. Instance() is looked up when the route is used, not when it is
// registered. A route's name may differ from the one given to OpenScreen: EventSlotMachine opens
// SlotMachine.
SCREEN_ROUTE(EarthWheel, EarthWheelController, [] { MainGameController::Instance().ShowEarthWheel(); })
SCREEN_ROUTE(EventSlotMachine, SlotMachineController, [] { MainGameController::Instance().ShowEventSlotMachine(); })
SCREEN_ROUTE(EventSummonChess, EventSummonChessController,
             [] { MainGameController::Instance().ShowEventSummonChess(); })
SCREEN_ROUTE(EventTreasureHunting, EventTreasureHuntingController,
             [] { MainGameController::Instance().ShowEventTreasureHunting(); })
SCREEN_ROUTE(EventYolo, EventYoloController, [] { MainGameController::Instance().ShowEventYolo(); })
SCREEN_ROUTE(EventSantaGift, EventSantaGiftController, [] { MainGameController::Instance().ShowEventSantaGift(); })

}  // namespace vorn
