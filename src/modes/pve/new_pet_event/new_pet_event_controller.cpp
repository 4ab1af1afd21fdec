/*
 * Runs the event's lobby from one server answer. Init fills the boss nodes, picks the current one,
 * starts the event countdown and loads the picture; the nodes then call back here for battles,
 * gifts and ended countdowns. A battle goes from onBattle through the line-up popup to
 * onStartGame, and a gift from onReceive through the server to onReceiveComplete. The table of
 * linked events maps server keys to screens, for the button that leaves for another event. Closing
 * runs the static OnClose, which is why the jump to a linked event clears it first.
 */
#include "modes/pve/new_pet_event/new_pet_event_controller.h"

#include "app/dev_modules.h"
#include "app/main_game_controller.h"
#include "app/reload.h"
#include "app/sound_controller.h"
#include "boot/asset_url_helper.h"
#include "boot/localised.h"
#include "campaign/line_up/popup_line_up.h"
#include "core/config/pet_model.h"
#include "core/player/user_info.h"
#include "core/player/user_pet.h"
#include "core/timer_controller.h"
#include "core/utilities/assets.h"
#include "core/utilities/formatting.h"
#include "core/utilities/parsing.h"
#include "core/utilities/records.h"
#include "core/utilities/scene.h"
#include "core/vorn_logger.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "events/minigames/earth_wheel_controller.h"
#include "events/minigames/event_santa_gift_controller.h"
#include "events/minigames/event_summon_chess_controller.h"
#include "events/minigames/event_yolo_controller.h"
#include "events/minigames/slot_machine_controller.h"
#include "home/back_component.h"
#include "home/home_controller.h"
#include "home/info_user.h"
#include "net/http/service_helper.h"
#include "rewards/checkin/check_in_anniversary_controller.h"
#include "rewards/offers/super_heroes_controller.h"
#include "rewards/wheels/fame_wheel_controller.h"
#include "shop/customizable_bundle_controller.h"
#include "shop/mall/mall_shop_manager.h"
#include "shop/special_offer_controller.h"
#include "ui/popup_controller.h"
#include "ui/popups/battle_tickets.h"
#include "ui/rewards/gift_manager.h"

namespace vorn {

REGISTER_COMPONENT(NewPetEventController)
ON_RELOAD(NewPetEventController::DisposeEvent)

namespace {

constexpr const char* kModule = "new_pet_event";
constexpr int kBackBarOrder = 15;
constexpr int kTopBarOrder = 100;
constexpr int kCashShopEventTab = 10;

MainGameController& game() { return MainGameController::Instance(); }

/// A linked event's screen, and whether it can tell when it has opened. Screens that cannot are not offered.
struct LinkedEvent {
  // Compared with the entries of the answer's "link_event" list and must match them exactly.
  const char* key;
  void (*open)(Action<> onOpened);
};

void openRecharge(int tab, Action<> onOpened) { game().ShowEventRecharge(tab, std::move(onOpened)); }
void openMall(int tab, Action<> onOpened) {
  // The handler is stored before the screen is asked for, so it is in place however soon the
  // screen opens. The entries below that set an OnComplete keep the same order.
  MallShopManager::OnComplete = std::move(onOpened);
  game().ShowMallShop(tab, Bind(&game(), &MainGameController::ShowHome));
}

constexpr LinkedEvent kLinkedEvents[] = {
    {"yolo",
     [](Action<> onOpened) {
       EventYoloController::OnComplete = std::move(onOpened);
       game().ShowEventYolo();
     }},
    {"first_payment_v2",
     [](Action<> onOpened) {
       SuperHeroesController::OnComplete = std::move(onOpened);
       game().ShowSuperHeroes();
     }},
    {"roll_dice",
     [](Action<> onOpened) {
       EventSantaGiftController::OnComplete = std::move(onOpened);
       game().ShowEventSantaGift();
     }},
    {"chess_master",
     [](Action<> onOpened) {
       EventSummonChessController::OnComplete += std::move(onOpened);
       game().ShowEventSummonChess();
     }},
    {"slot_machine",
     [](Action<> onOpened) {
       SlotMachineController::OnComplete = std::move(onOpened);
       game().ShowEventSlotMachine();
     }},
    {"cashshop_event",
     [](Action<> onOpened) {
       game().ShowCashShop(kCashShopEventTab, Bind(&game(), &MainGameController::ShowHome), std::move(onOpened), false);
     }},
    {"accumulate_arena", [](Action<> onOpened) { openRecharge(11, std::move(onOpened)); }},
    {"accumulate_payment", [](Action<> onOpened) { openRecharge(12, std::move(onOpened)); }},
    {"accumulate_turn_silver_gold", [](Action<> onOpened) { openRecharge(13, std::move(onOpened)); }},
    {"accumulate_summon", [](Action<> onOpened) { openRecharge(15, std::move(onOpened)); }},
    {"shop_ocean", [](Action<> onOpened) { openMall(5, std::move(onOpened)); }},
    {"shop_anniversary", [](Action<> onOpened) { openMall(6, std::move(onOpened)); }},
    {"first_birthday_anniversary",
     [](Action<> onOpened) {
       CheckInAnniversaryController::OnComplete = std::move(onOpened);
       game().ShowHome();
       game().ShowCheckInAnniversary();
     }},
    {"payment_super_sale",
     [](Action<> onOpened) {
       CustomizableBundleController::OnComplete = std::move(onOpened);
       game().ShowCustomizableBundle();
     }},
    {"special_offer",
     [](Action<> onOpened) {
       SpecialOfferController::OnComplete = std::move(onOpened);
       game().ShowSpecialOffer(true);
     }},
    {"ancient_chest",
     [](Action<> onOpened) {
       EarthWheelController::OnComplete = std::move(onOpened);
       game().ShowEarthWheel();
     }},
    {"turn_fame",
     [](Action<> onOpened) {
       FameWheelController::OnComplete = std::move(onOpened);
       if (game().dev2Module) game().dev2Module->ShowFameWheel();
     }},
};

// Gives null for an unknown key and for the empty one that runningLink returns when nothing runs.
const LinkedEvent* linkedEvent(const std::string& key) {
  for (const LinkedEvent& event : kLinkedEvents) {
    if (key == event.key) return &event;
  }
  return nullptr;
}

}  // namespace

// The two actions are static and outlive any lobby, so a reload has to drop handlers left from
// before it.
void NewPetEventController::DisposeEvent() {
  OnComplete.Clear();
  OnClose.Clear();
}

void NewPetEventController::OnCreate() {
  btnGetNow->OnClick += Bind(this, &NewPetEventController::onGetNow);
  btnGetTicket->OnClick += Bind(this, &NewPetEventController::onGetTicket);
  // The nodes get their handlers once, here; Init only refreshes their data, so it can run again
  // without binding twice.
  for (const Ref<NewPetEventNodeBossItem>& node : listNodeBoss) {
    node->OnBattle = Bind(this, &NewPetEventController::onBattle);
    node->OnReceive = Bind(this, &NewPetEventController::onReceive);
    node->OnTimerEnd = Bind(this, &NewPetEventController::onNodeTimerEnd);
  }
  backComponent = GameUtilities::CreateBackComponent(GetNode());
  if (backComponent) backComponent->InitData(Bind(this, &NewPetEventController::close), {}, kBackBarOrder);
}

void NewPetEventController::Init(const JsonMap& answer) {
  SetActive(true);
  // Hiding the nodes first leaves those without a record hidden: with 3 records and 5 nodes, the
  // last two stay off and the loops that test ActiveSelf pass over them. Records beyond the last
  // node are ignored.
  for (const Ref<NewPetEventNodeBossItem>& node : listNodeBoss) node->SetActive(false);

  const JsonMap data = answer.GetDictionary("data");
  const std::vector<JsonMap> progress = data.GetList("progress").Maps();
  for (size_t i = 0; i < progress.size() && i < listNodeBoss.size(); ++i) listNodeBoss[i]->InitData(progress[i]);
  ID_PET = data.GetInt("pet_id");
  keyLinkEvents = data.GetList("link_event").ToStrings();
  curNodeBoss = ClampedInt();
  // The current boss is the first shown node that is neither claimable nor done. With the statuses
  // Done, Claim, None, None it is the third, so an unclaimed gift doesn't hold up the chain. When
  // no node qualifies, curNodeBoss keeps its default value.
  for (const Ref<NewPetEventNodeBossItem>& node : listNodeBoss) {
    if (!node->GetNode()->ActiveSelf() || node->GetStatus() != Enums::StatusReceive::None) continue;
    // Has no effect while the node still counts down; it is current all the same, and
    // onNodeTimerEnd opens it later.
    node->ActiveNode(true);
    curNodeBoss = node->GetID();
    break;
  }

  strTime = Localised("ends_in");
  const int endTime = data.GetInt("end_time").Value();
  txtTimeEvent->GetNode()->Parent()->SetActive(endTime > 0);
  // Init may run again on the same lobby, and a countdown left from the last answer would keep
  // writing to the same text and end the event at the old time.
  if (timerControllerEndEvent) std::exchange(timerControllerEndEvent, nullptr)->DestroyTimer();
  if (endTime > 0) {
    const auto tick = [this](int seconds) {
      txtTimeEvent->SetText(FillPlaceholders(strTime, {GameUtilities::ConverSecondToDays(seconds)}));
    };
    // Fills the text at once instead of leaving it stale until the timer first reports.
    tick(endTime);
    timerControllerEndEvent = GameUtilities::CreateTimer(GetNode());
    timerControllerEndEvent->InitTimer(endTime, Bind(this, tick), Bind(this, &NewPetEventController::onEventEnd));
  }

  // The background stays hidden while the picture loads, so an earlier one isn't shown meanwhile;
  // if none arrives it remains hidden.
  imgBgEvent->SetActive(false);
  StartRoutine(
      AssetURLHelper::LoadTextureEventPNG(data.GetString("name_texture"), Bind(this, [this](const Sprite& picture) {
                                            if (!picture) return;
                                            imgBgEvent->SetSprite(picture);
                                            imgBgEvent->SetActive(true);
                                          })));
  // A pet number missing from the configuration gives an empty name and the picture for an empty
  // branch.
  const Shared<PetModel> pet = GameUtilities::GetPetModelById(ID_PET.Value());
  txtName->SetText(pet ? pet->Name : "");
  imgBranch->SetSprite(GameUtilities::GetSpriteBranch(pet ? pet->Branch : ""));
  imgBranch->SetNativeSize();

  showTopBar();
  btnGetNow->SetActive(!runningLink().empty());
  AddActionBack(Bind(this, &NewPetEventController::close));
  updateRedDot();
  // Comes last, so the handler finds the lobby fully laid out. Take empties the action before it
  // runs, which keeps it to a single run.
  OnComplete.Take()();
}

// A node whose opening countdown has ended can be fought, if it is the current one.
void NewPetEventController::onNodeTimerEnd() {
  for (const Ref<NewPetEventNodeBossItem>& node : listNodeBoss) {
    // ActiveNode itself passes over nodes that still count down, so one ended countdown doesn't
    // open the others. A node that has ended its own but isn't current gets the lock.
    if (node->GetStatus() == Enums::StatusReceive::None) node->ActiveNode(node->GetID() == curNodeBoss);
  }
}

void NewPetEventController::onBattle(const Ref<NewPetEventNodeBossItem>& node) {
  if (node->GetID() != curNodeBoss) {
    return PopupController::Instance().ShowAlertBubble(Localised("need_to_pass_previous_boss"));
  }
  PlayButtonSound();
  // The line-up hides and reshows this lobby through these handlers. They look the lobby up when
  // they run and test it, because it may be gone by then.
  PopupLineUp::SetLobby({.hide =
                             [] {
                               if (game().NewPetEvent) game().NewPetEvent->SetActive(false);
                             },
                         .show =
                             [] {
                               if (game().NewPetEvent) game().NewPetEvent->SetActive(true);
                             },
                         .leaveForShop = [] { game().HideNewPetEvent(); },
                         .reshowTopBar = Bind(this, &NewPetEventController::showTopBar)});
  PopupLineUp::OnActionClose += Bind(this, &NewPetEventController::showTopBar);
  // Remembered because onStartGame receives only the team and needs this node's record to start
  // the fight.
  currentBossItem = node;
  // The node's ticket price, star limit and allowed branches go along as the popup's conditions.
  PopupController::Instance().ShowLineUp(Bind(this, &NewPetEventController::onStartGame), "team_attack", "fight", {},
                                         "none", "new_boss_event", node->GetRequireTicket().Value(),
                                         node->GetLimitStar().Value(), node->GetRestrictBranch(), {});
}

void NewPetEventController::onStartGame(const JsonMap& team) {
  // A null team, a main pet the player doesn't own and one whose Stat isn't 1 all end in the same
  // bubble, and no battle starts.
  const Shared<UserPet> main = team ? GameUtilities::GetUserPetById(team.GetInt("main").Value()) : nullptr;
  if (!main || main->Stat != 1) {
    return PopupController::Instance().ShowAlertBubble(Localised("no_main_pet"));
  }
  game().OnHandlePlayNewPetEvent(currentBossItem->DataItem, team);
}

void NewPetEventController::onReceive(int node) {
  // The node number is kept here because onReceiveComplete doesn't take it from the answer.
  curReceive = node;
  ServiceHelper::Instance().Waited().OnGetGiftNewPetEvent(Bind(this, &NewPetEventController::onReceiveComplete), node);
}

void NewPetEventController::onReceiveComplete(const std::string& result) {
  const JsonMap answer = GameUtilities::ParseStringToDictionary(result);
  // On any other code the node stays claimable, so the player can press again.
  if (answer.GetInt("code") != 1) return;
  GiftManager::Instance().ShowGiftReceive(answer.GetDictionary("data").GetDictionary("gift"), kModule, "", true);
  for (const Ref<NewPetEventNodeBossItem>& node : listNodeBoss) {
    if (node->GetID() == curReceive) node->SetClaimed();
  }
  // Must follow SetClaimed: the dot counts nodes in the Claim state, and this one would still be
  // among them.
  updateRedDot();
}

std::string NewPetEventController::runningLink() const {
  // The server's order decides: if the list is "yolo", "shop_ocean" and only the second runs, the
  // result is "shop_ocean".
  for (const std::string& key : keyLinkEvents) {
    if (game().CheckEventIsRunning(key)) return key;
  }
  return "";
}

// The return home is dropped only once the linked screen has opened, so that one that never opens leaves it in place.
void NewPetEventController::onGetNow() {
  // Looked up again at the press, since the event that ran when the lobby was laid out may have
  // ended. Without a matching entry nothing happens.
  const LinkedEvent* event = linkedEvent(runningLink());
  if (!event) return;
  PlayButtonSound();
  event->open([] {
    // close runs OnClose, so clearing must come first; otherwise the return home would run over
    // the screen just opened.
    NewPetEventController::OnClose.Clear();
    if (game().NewPetEvent) game().NewPetEvent->close();
  });
}

void NewPetEventController::onGetTicket() {
  game().ShowBuyBattleTicket(Bind(this, &NewPetEventController::onBuyTicketComplete),
                             Bind(this, &NewPetEventController::close), Bind(this, &NewPetEventController::showTopBar),
                             true, {});
}

void NewPetEventController::onBuyTicketComplete(const std::string& result) {
  // When the purchase isn't accepted, the ticket count on screen stays as it was.
  if (!TakeBoughtTickets(result, kModule)) return;
  txtQuantityTicket->SetText(GameUtilities::ShortCutNumber(UserInfo::BattleTicket.Value()));
}

void NewPetEventController::onEventEnd() {
  std::string text = Localised("event_time_has_expired_press_close");
  // toupper is defined only for unsigned char values and EOF, so a negative char has to be cast
  // first. The empty check guards the access to the first character.
  if (!text.empty()) text[0] = static_cast<char>(std::toupper(static_cast<unsigned char>(text[0])));
  PopupController::Instance().ShowPopupAlert(text, {.Callback = Bind(this,
                                                                     [this] {
                                                                       // The lobby closes first, then the list of running
                                                                       // events is fetched again, now that this one has
                                                                       // ended.
                                                                       close();
                                                                       game().GetAllEventsOngoing();
                                                                     }),
                                                    .TitleConfirm = "OK"});
}

void NewPetEventController::showTopBar() {
  // Clears the actions set on the bar by whoever used it before. The ticket count is read afresh
  // below, because this also runs on return from the line-up and the ticket shop.
  InfoUser::ClearAction();
  game().ShowInfoUserVer2(kTopBarOrder, false);
  txtQuantityTicket->SetText(GameUtilities::ShortCutNumber(UserInfo::BattleTicket.Value()));
}

void NewPetEventController::updateRedDot() const {
  bool claimable = false;
  for (const Ref<NewPetEventNodeBossItem>& node : listNodeBoss) {
    // Hidden nodes are left out because they may still hold the status of an earlier answer.
    claimable = claimable || (node->GetNode()->ActiveSelf() && node->GetStatus() == Enums::StatusReceive::Claim);
  }
  HomeController::DispatchNotify(Enums::RedDotNotify::NewPetEvent, claimable, true);
}

void NewPetEventController::close() {
  SetActive(false);
  // The module is removed before OnClose runs, so a handler that shows another screen no longer
  // finds this one in the way. OnClose is static and doesn't depend on the lobby's own fields.
  RemoveBasicModule();
  OnClose.Take()();
}

}  // namespace vorn
