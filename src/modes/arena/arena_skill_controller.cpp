/*
 * Runs the arena-skill lobby from connection to battle and back. OnEnable hides the panels and
 * connects; the server's messages arrive in handleResponse, and fresh state goes through
 * onLoginComplete, which redraws the lobby. A search ends with the teams of both sides, which go
 * to the versus panel and to the battle. The track's slots never talk to the server: they report a
 * tap, the lobby sends the claim and then tells the slot to redraw. The last state is kept in
 * currentResponse so that the season can start without another request.
 */
#include "modes/arena/arena_skill_controller.h"

#include "app/main_game_controller.h"
#include "app/reload.h"
#include "app/scene_controller.h"
#include "app/sound_controller.h"
#include "battle/screen/fighter/pet_support.h"
#include "boot/localised.h"
#include "boot/vorn_sdk_controller.h"
#include "campaign/line_up/pet_view.h"
#include "core/constants/game_constants.h"
#include "core/constants/gift_key.h"
#include "core/constants/server_command.h"
#include "core/game_static.h"
#include "core/game_utilities.h"
#include "core/player/user_info.h"
#include "core/timer_controller.h"
#include "core/utilities/formatting.h"
#include "core/utilities/scene.h"
#include "engine/base/log.h"
#include "engine/render/pictures.h"
#include "engine/scene/canvas.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "home/back_component.h"
#include "home/home_controller.h"
#include "home/info_user.h"
#include "modes/arena/arena_rows.h"
#include "modes/arena/game_main_arena_pvp.h"
#include "net/http/service_helper.h"
#include "net/realtime/mode_connections.h"
#include "ui/popup_controller.h"
#include "ui/popups/popup_alert_buy.h"
#include "ui/rewards/gift_manager.h"
#include "ui/rewards/name_item_config.h"
#include "ui/widgets/lobby_search.h"

namespace vorn {

REGISTER_COMPONENT(ArenaSkillItemProgress)
REGISTER_COMPONENT(ArenaSkillController)
ON_RELOAD(ArenaSkillController::DisposeEvent)

using enum Enums::StatusReceive;

namespace {

constexpr int kBackBarOrder = 15;
constexpr int kTopBarOrder = 100;
constexpr float kDoneAlpha = 0.5f;
constexpr float kSupportShown = 5;
constexpr const char* kHelp = "arena_skill";
constexpr Color kGem{0.812f, 0.561f, 1, 1};
// The versus panel: where the left side's pets start, mirrored on the right, and how they move in.
constexpr Vec2 kVersusMainFrom{70, 60};
constexpr Vec2 kVersusSupportFrom{90, -110};
constexpr float kVersusSupportTo = 20;
constexpr float kVersusDelay = 0.1f;
constexpr float kVersusSlide = 0.3f;

MainGameController& game() { return MainGameController::Instance(); }

// An unknown or absent text counts as None. That does not block a claim, since CanClaimByTap
// refuses Done and otherwise goes by wins and lock.
Enums::StatusReceive statusOf(const std::string& text) {
  if (text == "claim") return Claim;
  return text == "done" ? Done : None;
}

// The card is for looking at: dragging is switched off and the info button hidden after the pet
// has been drawn.
void showCard(const Ref<PetView>& card, const RealtimeObject& pet) {
  card->ShowPetView(pet.GetInt("pet_id").Value(), pet.GetInt("level").Value(), pet.GetInt("star").Value(), {});
  card->AllowDrag = false;
  card->HideButtonInfo();
}

void addSupport(const Ref<Node>& prefab, const Ref<Node>& parent, const RealtimeObject& pet) {
  prefab->Clone(parent)->Get<PetSupport>()->InitData(pet.GetInt("pet_id").Value(), pet.GetInt("star").Value(),
                                                     pet.GetInt("level").Value(), 1);
}

}  // namespace

// A slot of the track.

void ArenaSkillItemProgress::OnCreate() { button->OnClick += Bind(this, &ArenaSkillItemProgress::onTap); }

// The unlocked flag is shared by the whole track: a slot can turn it on but not off, so after the
// last slot it tells showProgress whether some gift was already unlocked.
void ArenaSkillItemProgress::InitData(const RealtimeObject& gift, ClampedInt wins, bool& unlocked, int slot) {
  effect->SetActive(false);
  lockIcon->SetActive(false);
  index = slot;
  currentType = gift.GetString("type");
  currentRequireWin = gift.GetInt("win");
  currentUserWin = wins;
  status = statusOf(gift.GetString("status"));
  const bool isUnlocked = gift.GetBool("un_lock");
  unlocked = unlocked || isUnlocked;
  // OnLoadBg is called from here, so the owner must set it before calling InitData.
  OnLoadBg(currentType, imgBg, status);
  txtWin->SetText(fmt::format("{}", currentRequireWin));
  txtWin->SetAlpha(1);
  const bool ready = wins >= currentRequireWin;
  // Just "gem" slots can be locked. With 5 wins, a gem slot that requires 3 and is not unlocked
  // shows its lock, has no effect and ignores taps; a slot of another type with the same numbers
  // lights up and can be claimed.
  if (currentType == "gem") {
    txtWin->SetOutlineEnabled(false);
    txtWin->SetColor(kGem);
    currentLock = !isUnlocked;
    lockIcon->SetActive(currentLock);
    effect->SetActive(isUnlocked && ready);
  } else {
    currentLock = false;
    txtWin->SetOutlineEnabled(true);
    txtWin->SetColor(Color::White());
    effect->SetActive(ready);
  }
  // Comes after the branches above because a claimed gift must switch off the effect that they may
  // have lit.
  if (status == Done) {
    txtWin->SetAlpha(kDoneAlpha);
    effect->SetActive(false);
  }
  GameUtilities::ClearTransform(giftContainer);
  GiftManager::Instance().ShowItemGift(gift.GetObject("gift").ToDictionary(), giftContainer);
}

// Exactly the required number of wins is enough: 3 wins open a slot that asks for 3.
bool ArenaSkillItemProgress::CanClaimByTap() const {
  return status != Done && currentUserWin >= currentRequireWin && !currentLock;
}

void ArenaSkillItemProgress::onTap() {
  if (CanClaimByTap()) OnActionClick(index);
}

// Redraws the slot as claimed without waiting for new state from the server. Setting Done also
// makes CanClaimByTap refuse a second tap.
void ArenaSkillItemProgress::UpdateGUIAfterReceive() {
  effect->SetActive(false);
  status = Done;
  OnLoadBg(currentType, imgBg, status);
  txtWin->SetAlpha(kDoneAlpha);
}

// The unlock reaches slots of any type and status, so the wins and the Done test are checked
// again; otherwise a gift already claimed would light up.
void ArenaSkillItemProgress::UpdateGUIAfterUnlock() {
  lockIcon->SetActive(false);
  currentLock = false;
  effect->SetActive(currentUserWin >= currentRequireWin && status != Done);
}

// The lobby.

void ArenaSkillController::DisposeEvent() {
  // These events belong to the class and not to one lobby, so handlers left in them would outlive
  // the screen that they were meant for.
  OnGetDataComplete.Clear();
  OnComplete.Clear();
}

Ref<SmartFoxBasic> ArenaSkillController::GetSmartFoxBasic() const { return _SFSArenaSkill; }

void ArenaSkillController::OnCreate() {
  // The back bar may be missing, in which case the lobby goes on without it.
  if (const Ref<BackComponent> bar = GameUtilities::CreateBackComponent(transformController)) {
    bar->InitData(Bind(this, &ArenaSkillController::onCloseArenaSkill), Bind(this, [] { game().ShowHelp(kHelp); }),
                  kBackBarOrder);
  }
  btnStart->OnClick += Bind(this, &ArenaSkillController::onStart);
  btnCancelSearch->OnClick += Bind(this, &ArenaSkillController::onCancelSearch);
  btnUnlock->OnClick += Bind(this, &ArenaSkillController::onUnlockAll);
  OnShowLoading = Bind(this, [](int progress) { Log::Debug("OnShowLoading {}", progress); });
}

// Puts the screen in its state before the server has answered. The main content stays hidden until
// onLoginComplete shows it, so no values of an earlier visit are seen.
void ArenaSkillController::InitData() {
  for (const Ref<Node>& part : {transformController, panelVS, nextSeasonBanner, completePanel, supportPanelLeft,
                                supportPanelRight, panelSearch}) {
    part->SetActive(false);
  }
  btnStart->SetActive(true);
}

void ArenaSkillController::OnEnable() {
  InitData();
  // The connection component is created once and used again on later showings. The listener is
  // added before connecting, so that the login answer cannot arrive unheard.
  if (!_SFSArenaSkill) _SFSArenaSkill = transformSFS->GetOrAdd<SFSArenaSkill>();
  _SFSArenaSkill->AddListenerResponse(Bind(this, &ArenaSkillController::handleResponse));
  _SFSArenaSkill->ConnectSmartFox();
}

void ArenaSkillController::OnDisable() {
  // Removal works by building the same binding again, so object and method must match those in
  // OnEnable. The connection itself stays open; DisConnectSmartfox is what closes it.
  if (_SFSArenaSkill) _SFSArenaSkill->RemoveListenerResponse(Bind(this, &ArenaSkillController::handleResponse));
  timerDemoLeft.Stop();
  timerDemoRight.Stop();
  // The stopped timers were what would have hidden these panels, so they have to be hidden by hand
  // or they would still be open at the next showing.
  supportPanelLeft->SetActive(false);
  supportPanelRight->SetActive(false);
}

void ArenaSkillController::handleResponse(const std::string& cmd, const RealtimeObject& params) {
  // The login answer wraps the state in "init_data", whereas the answer to a refresh is the state
  // itself; both end in the same redraw.
  if (cmd == ServerCommand::LOGIN_OK) return onLoginComplete(params.GetObject("init_data"));
  if (cmd == ServerCommand::REQUEST_INIT_DATA_ARENA_SKILL) return onLoginComplete(params);
  if (cmd == ServerCommand::CLIENT_LOAD_ASSET) return onClientLoadAsset(params);
  // As in the live arena: without this notice a battle whose rival has gone would wait for ever, and the win that it
  // brings is reported here.
  if (cmd == ServerCommand::RIVAL_QUIT_GAME) {
    ReportRivalQuit("arena_skill");
    PopupController::Instance().ShowPopupAlert(
        Localised("rival_quit_game"),
        {.Callback =
             [] {
               // The return is hung before the scene starts to load, so it is there when the home
               // is complete. ReturnFromBattle is static and looks the lobby up itself, so nothing
               // from this screen is captured.
               game().AddEventLoadSceneHomeComplete(&ArenaSkillController::ReturnFromBattle);
               SceneController::Instance().LoadScene(GameConstants::HOME_SCENE, {}, Enums::TypeLoading::Slash);
             },
         .TitleConfirm = "OK",
         .CanClose = false});
  }
}

// Runs at login and again at a refresh, so its steps must bear repeating: the timer is replaced,
// the previews are cleared and the back action is removed before it is added.
void ArenaSkillController::onLoginComplete(const RealtimeObject& state) {
  panelVS->SetActive(false);
  currentResponse = state;
  transformController->SetActive(true);
  showTimeSeason(state);
  // Lives and prices are stored before drawing, because showLife and showProgress read them from
  // these fields.
  currentLife = state.GetInt("life");
  currentCostLife = state.GetInt("cost_life");
  currentCostUnlock = state.GetInt("cost_unlock");
  showLife();
  showProgress(state);
  showPetDemo(state);
  // The season number picks the picture: season 3 gives "Challenge3".
  CURRENT_BG = fmt::format("Challenge{}", state.GetInt("season"));
  imageBG->SetSprite(Pictures::Find(CURRENT_BG));
  SoundController::Instance().PlaySoundMusic("Arena_Skill_Home", true);
  // The handlers are taken out of the event as they are run, so a later refresh does not run them
  // again.
  OnComplete.Take()();
  const Action<> close = Bind(this, &ArenaSkillController::onCloseArenaSkill);
  removeActionBack(close);
  AddActionBack(close);
  showTopBar();
}

// Clears the bar's actions before adding the ticket button's, so repeated calls do not pile up
// handlers. It is called again after purchases, to show the new balance.
void ArenaSkillController::showTopBar() {
  InfoUser::ClearAction();
  InfoUser::AddAction(Enums::InfoUserView::BattleTicket, Bind(this, &ArenaSkillController::onBuyTicket));
  game().ShowInfoUserVer2(kTopBarOrder, false);
}

// The season.

void ArenaSkillController::showTimeSeason(const RealtimeObject& state) {
  GameStatic::SetClock(GameStatic::NOW_TIME_ARENA_SKILL, state.GetLong("time").Value());
  GameStatic::SetClock(GameStatic::START_TIME_ARENA_SKILL, state.GetLong("start_time").Value());
  GameStatic::SetClock(GameStatic::END_TIME_ARENA_SKILL, state.GetLong("end_time").Value());
  // The field is emptied before the old timer is destroyed, and the old one must go or two
  // countdowns would write to the same labels.
  if (timerController) std::exchange(timerController, nullptr)->DestroyTimer();
  timerController = GameUtilities::CreateTimer(transformController);
  const ClampedLong now = state.GetLong("time");
  const ClampedLong start = state.GetLong("start_time");
  const ClampedLong end = state.GetLong("end_time");
  txtStartLabel->SetText("");
  txtStartTimer->SetText("");
  txtEndLabel->SetText("");
  txtEndTimer->SetText("");
  // Chooses between waiting, running and over. With a start of 100 and an end of 500, a time of 40
  // counts down 60 seconds to the start and a time of 200 counts down 300 seconds to the end. At
  // 500 or later neither branch applies and the labels stay blank.
  if (now < start) {
    nextSeasonBanner->SetActive(true);
    typeTimer = Enums::TypeTimer::ToNext;
    txtStartLabel->SetText(Localised("time_to_start", ""));
    timerController->InitTimer(
        static_cast<int>(start - now),
        Bind(this, [this](int seconds) { txtStartTimer->SetText(GameUtilities::ConvertSecondToHHMMSS(seconds)); }),
        Bind(this, [this] {
          // Moves the stored time up to the start, so the second pass finds now equal to start and
          // takes the running branch without asking the server.
          currentResponse.PutLong("time", currentResponse.GetLong("start_time").Value());
          nextSeasonBanner->SetActive(false);
          showTimeSeason(currentResponse);
        }));
  } else if (now < end) {
    nextSeasonBanner->SetActive(false);
    typeTimer = Enums::TypeTimer::ToEnd;
    txtEndLabel->SetText(Localised("ends_in", ""));
    timerController->InitTimer(
        static_cast<int>(end - now),
        Bind(this, [this](int seconds) { txtEndTimer->SetText(GameUtilities::ConvertSecondToHHMMSS(seconds)); }),
        Bind(this, [this] { _SFSArenaSkill->HandleClientRequest(ServerCommand::REQUEST_INIT_DATA_ARENA_SKILL); }));
  }
}

// Lives fill the pictures from the first one: 2 lives on 3 pictures give two full and one empty.
// Lives beyond the number of pictures add nothing to the row.
void ArenaSkillController::showLife() {
  for (size_t i = 0; i < lifeImages.size(); ++i) {
    lifeImages[i]->SetSprite(Pictures::Find(static_cast<int>(i) < currentLife ? "life" : "life_empty"));
  }
}

/// Gifts beyond the screen's slots are not shown; with none the bar stays empty.
void ArenaSkillController::showProgress(const RealtimeObject& state) {
  // The slots are all hidden first, so a season with fewer gifts leaves none of the former ones on
  // screen.
  for (const Ref<ArenaSkillItemProgress>& slot : arenaSkillItemProgress) slot->SetActive(false);
  const RealtimeArray gifts = state.GetObject("progress").GetArray("list_gift");
  const ClampedInt wins = state.GetInt("win");
  bool unlocked = false;
  const int count = static_cast<int>(gifts.Count());
  for (int i = 0; i < count && i < static_cast<int>(arenaSkillItemProgress.size()); ++i) {
    const Ref<ArenaSkillItemProgress> slot = arenaSkillItemProgress[i];
    slot->SetActive(true);
    // Both callbacks are set before InitData, which already calls OnLoadBg.
    slot->OnLoadBg = &ArenaSkillController::onLoadBgItem;
    slot->OnActionClick = Bind(this, &ArenaSkillController::onReceiveItem);
    slot->InitData(gifts.GetObject(i), wins, unlocked, i);
  }
  txtProgress->SetText(fmt::format("{}/{}", wins, count));
  // 3 wins of 12 fill a quarter of the bar. More wins than gifts stop at a full bar, and the test
  // on count avoids dividing by zero.
  imgProgressFill->SetFillAmount(count > 0 ? std::min(1.f, static_cast<float>(wins) / static_cast<float>(count)) : 0);
  txtUnlockPrice->SetText(fmt::format("{}", currentCostUnlock));
  // The purchase opens the whole track, so a single unlocked gift is enough to take the button
  // away.
  btnUnlock->SetActive(!unlocked);
  // Completion is measured against the screen's slots, while the bar above is measured against the
  // number of gifts sent.
  const bool finished = wins >= static_cast<int>(arenaSkillItemProgress.size());
  btnStart->SetActive(!finished);
  completePanel->SetActive(finished);
}

// The season's teams.

void ArenaSkillController::showPetDemo(const RealtimeObject& state) {
  GameUtilities::ClearTransform(previewLeft);
  GameUtilities::ClearTransform(previewRight);
  const RealtimeArray teams = state.GetArray("config_team");
  // The first half of the list goes left and the rest right: 6 teams split into 3 and 3, and 5
  // teams into 2 and 3.
  const int half = static_cast<int>(teams.Count()) / 2;
  for (int i = 0; i < static_cast<int>(teams.Count()); ++i) {
    const RealtimeObject team = teams.GetObject(i);
    const bool left = i < half;
    const Ref<PetView> card = prefabPetCard->Clone(left ? previewLeft : previewRight)->Get<PetView>();
    showCard(card, team);
    // The support team is copied into the click handler, because the click comes long after this
    // loop has ended.
    const RealtimeObject support = team.GetObject("support");
    card->OnActionClick = Bind(this, [this, left, support](Ref<PetView>, JsonMap) { onClickPetDemo(left, support); });
  }
}

void ArenaSkillController::onClickPetDemo(bool left, const RealtimeObject& support) {
  const Ref<Node> panel = left ? supportPanelLeft : supportPanelRight;
  const Ref<Node> container = left ? supportLeft : supportRight;
  panel->SetActive(true);
  GameUtilities::ClearTransform(container);
  for (const RealtimeObject& pet : support.GetArray("list_pet").Objects()) addSupport(prefabSupport, container, pet);
  // A reference picks the side's own timer. Stopping it first gives a second click the full five
  // seconds; the older countdown would otherwise close the panel early.
  RoutineHandle& timer = left ? timerDemoLeft : timerDemoRight;
  timer.Stop();
  timer = StartRoutine(hideSupportLater(left));
}

// The side is passed by value, so it is still known when the wait is over. Whoever stops this
// routine early has to deal with the open panel.
Routine ArenaSkillController::hideSupportLater(bool left) {
  co_await Seconds(kSupportShown);
  (left ? supportPanelLeft : supportPanelRight)->SetActive(false);
}

// Searching.

void ArenaSkillController::onStart() {
  PlayButtonSound();
  if (currentLife > 0) {
    VornSDKController::Instance().LogEvent("arena_skill_start", {{"user_level", UserInfo::Level}});
    return startSearch();
  }
  const auto buy = Bind(this, [this](int) { buyLife(); });
  // One life is bought at a time, whatever the popup's quantity.
  PopupController::Instance().ShowPopupAlertBuy({.Title = Localised(NameItemConfig::GetKeyNameByType("heart")),
                                                 .Callback = buy,
                                                 .TitleConfirm = Localised("buy"),
                                                 .ItemType = "heart",
                                                 .CostType = GiftKey::BATTLE_TICKET,
                                                 .QuantityAvailable = ClampedLong(UserInfo::BattleTicket.Read()),
                                                 .Cost = currentCostLife,
                                                 .MaxValue = ClampedInt(1),
                                                 .CurrentValue = ClampedInt()});
}

void ArenaSkillController::onLoadBgItem(const std::string& type, const Ref<Image>& background,
                                        Enums::StatusReceive status) {
  // Done is tested before the type, so a claimed gift looks the same whether it was free or not.
  const char* picture =
      status == Done ? "bottom-item-bg0001" : (type == "free" ? "bottom-item-bg0002" : "bottom-item-bg0003");
  background->SetSprite(Pictures::Find(picture));
}

void ArenaSkillController::onCancelSearch() {
  PlayButtonSound();
  StopSearch();
}

// A balance equal to the price is enough; a smaller one ends here without a request. Neither lives
// nor tickets are changed before the server has answered.
void ArenaSkillController::buyLife() {
  if (UserInfo::BattleTicket.Value() < currentCostLife) return;
  ServiceHelper::Instance().Waited().BuyLifeArenaSkill(Bind(this, &ArenaSkillController::onLifeBought));
}

void ArenaSkillController::onLifeBought(const std::string& result) {
  const JsonMap answer = GameUtilities::ParseStringToDictionary(result);
  if (answer.GetInt("code") != 1) return;
  const JsonMap data = answer.GetDictionary("data");
  // The server's count wins when it is sent; without it one life is added, so 0 becomes 1.
  currentLife = data.ContainsKey("life") ? data.GetInt("life") : currentLife + 1;
  showTopBar();
  showLife();
  VornSDKController::Instance().LogEvent("arena_skill_start", {{"user_level", UserInfo::Level}});
  // The player pressed start to get here, so the search follows the purchase without a second
  // press.
  startSearch();
}

// While the search runs, the back action cancels it. The same StopSearch is given to LobbySearch,
// so that its way of ending also clears the panel, the back action and the request. Removing the
// action before adding it keeps a repeated start from leaving two.
void ArenaSkillController::startSearch() {
  const Action<> cancel = Bind(this, &ArenaSkillController::StopSearch);
  removeActionBack(cancel);
  AddActionBack(cancel);
  panelSearch->SetActive(true);
  LobbySearch::Of(*this)->Begin(imgTimeline, timeSearch, Bind(this, &ArenaSkillController::StopSearch));
  _SFSArenaSkill->HandleClientRequest(ServerCommand::SEARCH_ARENA_SKILL, {{"avatar_id", UserInfo::AvatarId},
                                                                          {"level", UserInfo::Level},
                                                                          {"display_name", UserInfo::DisplayName},
                                                                          {"recent_rival", recentRival}});
}

// The common end of a search, reached from the cancel button, the back action, LobbySearch, a
// found match and the closing of the lobby. It can therefore run when no search is going on, and
// its steps must allow for that.
void ArenaSkillController::StopSearch() {
  removeActionBack(Bind(this, &ArenaSkillController::StopSearch));
  panelSearch->SetActive(false);
  LobbySearch::Of(*this)->End();
  if (_SFSArenaSkill) _SFSArenaSkill->HandleClientRequest(ServerCommand::CANCEL_SEARCH_ARENA_SKILL);
}

// The versus panel and the battle receive the same list. The search is ended in between, so its
// clock and its back action are gone before the battle takes over; the versus panel stays up.
void ArenaSkillController::onClientLoadAsset(const RealtimeObject& params) {
  const RealtimeArray assets = params.GetArray("list_asset");
  showVS(assets);
  StopSearch();
  game().OnHandlePlayArenaSkill(assets);
}

void ArenaSkillController::showVS(const RealtimeArray& assets) {
  panelVS->SetActive(true);
  vsLeftGroup->SetAlpha(0);
  vsRightGroup->SetAlpha(0);
  // Entry 0 is drawn on the left and entry 1 on the right; further entries are ignored.
  for (int side = 0; side < assets.Count() && side < 2; ++side) {
    const RealtimeObject team = assets.GetObject(side);
    const bool left = side == 0;
    showCard(left ? vsLeftMain : vsRightMain, team.GetObject("main"));
    const Ref<Node> supports = left ? vsLeftSupports : vsRightSupports;
    GameUtilities::ClearTransform(supports);
    // Supports are recognised by exclusion: a slot named neither "main" nor "guardian" is drawn as
    // one, so a new kind of slot would show up here as a support.
    for (const auto& [slot, pet] : team) {
      if (slot != "main" && slot != "guardian") addSupport(prefabSupport, supports, pet.AsObject());
    }
  }
  // Both sides fade in while their pets slide towards the middle.
  for (const int sign : {-1, 1}) {
    // The sign mirrors the two sides: the left main pet slides from x -70 to 0 and the right one
    // from 70 to 0, both at height 60. Fade and slide run from 0.1 to 0.4 seconds.
    const bool left = sign < 0;
    Tweens::Fade(left ? vsLeftGroup : vsRightGroup, 1, kVersusSlide).SetDelay(kVersusDelay);
    const Ref<Node> main = (left ? vsLeftMain : vsRightMain)->GetNode();
    main->SetAnchoredPosition({sign * kVersusMainFrom.x, kVersusMainFrom.y});
    Tweens::MoveAnchored(main, {0, kVersusMainFrom.y}, kVersusSlide).SetDelay(kVersusDelay);
    const Ref<Node> supports = left ? vsLeftSupports : vsRightSupports;
    // Supports follow a little later, from 0.2 to 0.5 seconds, and stop short of the middle: the
    // left group goes from -90 to -20, the right one from 90 to 20.
    supports->SetAnchoredPosition({sign * kVersusSupportFrom.x, kVersusSupportFrom.y});
    Tweens::MoveAnchored(supports, {sign * kVersusSupportTo, kVersusSupportFrom.y}, kVersusSlide)
        .SetDelay(2 * kVersusDelay);
  }
}

// The track, the tickets and leaving.

void ArenaSkillController::onReceiveItem(int index) {
  // The claim is sent by slot index and the slot is remembered for the answer. It is marked as
  // claimed just for code 1, so a refused claim can be tapped again.
  curreintIndexReceive = index;
  ServiceHelper::Instance().Waited().OnReceiveItemArenaSkill(
      Bind(this,
           [this](const std::string& result) {
             const JsonMap answer = GameUtilities::ParseStringToDictionary(result);
             if (answer.GetInt("code") != 1) return;
             GiftManager::Instance().ShowGiftReceive(answer.GetDictionary("data").GetDictionary("gift"), "arena_skill",
                                                     "", true);
             arenaSkillItemProgress.at(curreintIndexReceive)->UpdateGUIAfterReceive();
           }),
      index);
}

void ArenaSkillController::onUnlockAll() {
  // Too few gems give a notice and no request; having exactly the price is enough.
  if (UserInfo::Gem.Value() < currentCostUnlock) {
    return PopupController::Instance().ShowAlertBubble(Localised("not_enough_gem"));
  }
  ServiceHelper::Instance().Waited().OnUnlockAllItemArenaSkill(Bind(this, [this](const std::string& result) {
    if (GameUtilities::ParseStringToDictionary(result).GetInt("code") != 1) return;
    // One purchase covers the whole track, so the slots are updated together and the button goes
    // without waiting for new state.
    for (const Ref<ArenaSkillItemProgress>& slot : arenaSkillItemProgress) slot->UpdateGUIAfterUnlock();
    btnUnlock->SetActive(false);
  }));
}

// Opens the ticket purchase with a handler for its answer. Nothing is added to the balance here:
// after an accepted purchase the gift is shown and the top bar drawn again.
void ArenaSkillController::onBuyTicket() {
  const auto bought = Bind(this, [this](const std::string& result) {
    const JsonMap answer = GameUtilities::ParseStringToDictionary(result);
    if (answer.GetInt("code") != 1) return;
    const JsonMap data = answer.GetDictionary("data");
    GiftManager::Instance().ShowGiftReceive(data.GetDictionary("gift"), "arena_skill", "", true);
    showTopBar();
  });
  game().ShowBuyBattleTicket(bought, [] { game().HideArenaSkill(true); }, Bind(this, &ArenaSkillController::showTopBar),
                             true, {});
}

// Hides the lobby's content alone; the component and its connection stay alive, in contrast to
// onCloseArenaSkill.
void ArenaSkillController::HideArenaSkill() { transformController->SetActive(false); }

void ArenaSkillController::ReturnFromBattle() {
  // The lobby may have no entry, an empty entry or no such component. It rejoins over its existing
  // connection when found, and ShowArenaSkill runs in either case.
  const auto found = MainGameController::DictionaryModule.find(Enums::Module::ArenaSkill);
  if (found != MainGameController::DictionaryModule.end() && found->second) {
    if (const Ref<ArenaSkillController> lobby = found->second->GetNode()->Get<ArenaSkillController>()) {
      lobby->GetSmartFoxBasic()->JoinLobby();
    }
  }
  game().HideHome();
  game().HideInfoUser();
  game().ShowArenaSkill();
}

void ArenaSkillController::DisConnectSmartfox() {
  if (!_SFSArenaSkill) return;
  // Listeners go first, so that nothing set off by the disconnection reaches a lobby that is being
  // left.
  _SFSArenaSkill->RemoveListenerResponse();
  _SFSArenaSkill->Disconnect();
}

void ArenaSkillController::onCloseArenaSkill() {
  // The order matters: StopSearch sends its cancel command over the connection, so it must run
  // before the disconnection. Removing the module comes last, because the steps before it still
  // use this object.
  StopSearch();
  game().HideArenaSkill(true);
  DisConnectSmartfox();
  game().ShowHome();
  if (game().homeController) game().homeController->CheckTimerArenaSkill();
  RemoveBasicModule();
}

}  // namespace vorn
