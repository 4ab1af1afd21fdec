/*
 * Runs the lobby for live matches: OnEnable opens the realtime connection, InitData fills the
 * screen and starts two countdowns, one for the lobby and one for the day's window. A start goes
 * through the line-up popup and a possible warning to a search request, which waits for the login
 * if need be. The server's answers come back through handleResponse, and a found match hands over
 * to the battle while the lobby stays alive behind it. Time that runs out in a battle is only
 * noted, and InitData acts on it when the lobby is filled again.
 */
#include "modes/arena/arena_pvp_controller.h"

#include <algorithm>

#include "app/main_game_controller.h"
#include "app/reload.h"
#include "app/scene_controller.h"
#include "app/sound_controller.h"
#include "boot/asset_url_helper.h"
#include "boot/localised.h"
#include "boot/sprite_atlas_helper.h"
#include "boot/vorn_sdk_controller.h"
#include "campaign/line_up/popup_line_up.h"
#include "campaign/line_up/team_record.h"
#include "core/constants/game_constants.h"
#include "core/constants/gift_key.h"
#include "core/constants/server_command.h"
#include "core/game_static.h"
#include "core/game_utilities.h"
#include "core/player/user_guardian.h"
#include "core/player/user_info.h"
#include "core/player/user_pet.h"
#include "core/timer_controller.h"
#include "core/utilities/elements.h"
#include "core/utilities/formatting.h"
#include "core/utilities/records.h"
#include "core/utilities/regions.h"
#include "core/utilities/scene.h"
#include "core/utilities/settings.h"
#include "core/utilities/views.h"
#include "core/vorn_logger.h"
#include "engine/render/pictures.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "engine/ui/toggle.h"
#include "home/back_component.h"
#include "home/info_user.h"
#include "modes/arena/arena_challenge_controller.h"
#include "modes/arena/arena_challenge_helper.h"
#include "modes/arena/arena_rows.h"
#include "modes/arena/game_main_arena_pvp.h"
#include "net/http/service_helper.h"
#include "net/realtime/mode_connections.h"
#include "social/chat/chat_controller.h"
#include "ui/popup_controller.h"
#include "ui/popups/popup_alert.h"
#include "ui/popups/popup_alert_buy.h"
#include "ui/rewards/gift_manager.h"
#include "ui/rewards/name_item_config.h"
#include "ui/widgets/lobby_search.h"
#include "ui/widgets/number_image.h"
#include "ui/widgets/user_avatar.h"

namespace vorn {

REGISTER_COMPONENT(ArenaPVPController)
ON_RELOAD(ArenaPVPController::DisposeEvent)
ON_RELOAD(ArenaPVPController::ClearData)

namespace {

constexpr int kBackBarOrder = 10;
// Caps the shown elo at five digits; the value sent with a search is not capped.
constexpr int kMostElo = 99999;
constexpr float kEloSpacing = -5;
constexpr float kEloScale = 0.5f;
constexpr float kEntrance = 0.3f;
// How far the side panels are pushed outwards before they slide in to their places.
constexpr float kPanelShift = 100;
constexpr float kRewardRowScale = 0.95f;
constexpr const char* kHelp = "arena_pvp";
constexpr Color kFocus{1, 0.824f, 0.369f, 1};
constexpr Color kUnfocus{0.788f, 0.812f, 0.961f, 1};

MainGameController& game() { return MainGameController::Instance(); }

/// The first of the day's windows, in server seconds; both 0 without a schedule.
std::pair<ClampedLong, ClampedLong> todaysWindow() {
  const JsonList schedule = GameStatic::ARENA_PVP_TIME();
  if (schedule.IsNullOrEmpty()) return {};
  // Further entries of the schedule are not looked at, so the countdown, the start button and the
  // return from a battle all follow this one window.
  const JsonMap first = schedule[0].AsMap();
  return {first.GetLong("start"), first.GetLong("end")};
}

void showPopupZeroElo() {
  // The player can leave this popup only by its cancel button: a tap outside does not hide it and
  // there is no confirm button.
  PopupController::Instance().ShowPopupAlert(
      Localised("arena_time_out_zero_elo"), {.TapToHide = false, .VisibleBtnCancel = true, .VisibleBtnConfirm = false});
}

}  // namespace

void ArenaPVPController::DisposeEvent() {
  OnComplete.Clear();
  OnClose.Clear();
}

// The rewards are static and outlive a single lobby; once they are emptied here, the next
// onShowGift asks the server again.
void ArenaPVPController::ClearData() { dataReward = {}; }

// Null until OnEnable has run for the first time.
Ref<SmartFoxBasic> ArenaPVPController::GetSmartFoxBasic() const { return _SFSArena; }

void ArenaPVPController::OnCreate() {
  // On the content, which a battle hides while the lobby lives on.
  if (const Ref<BackComponent> bar = GameUtilities::CreateBackComponent(transformController)) {
    bar->InitData(Bind(this, &ArenaPVPController::onCloseArena), Bind(this, [] { game().ShowHelp(kHelp); }),
                  kBackBarOrder);
  }
  btnStart->OnClick += Bind(this, &ArenaPVPController::onShowTeam);
  btnCancelSearch->OnClick += Bind(this, &ArenaPVPController::onCancelSearch);
  effectButtonStart = btnStart->GetNode()->Find("EffectButtonStart");
  btnBuyTicket->OnClick += Bind(this, &ArenaPVPController::onBuyTicket);
  btnGift->OnClick += Bind(this, &ArenaPVPController::onShowGift);
  btnProgress->OnClick += Bind(this, &ArenaPVPController::onOpenChallenge);
  btnChat->OnClick += Bind(this, &ArenaPVPController::onShowChat);
  btnTopServer->OnClick += Bind(this, &ArenaPVPController::onShowTopServer);
  btnTopAll->OnClick += Bind(this, &ArenaPVPController::onShowTopAll);
  btnSunday->OnClick += Bind(this, &ArenaPVPController::onShowGiftX2);
  transformNotify->SetActive(false);
  StartRoutine(AssetURLHelper::LoadMap(BACKGROUND,
                                       Bind(this, [this](Sprite picture) { imageBG->SetSprite(std::move(picture)); })));
}

void ArenaPVPController::OnEnable() {
  // The connection component is kept in the field, so enabling the lobby again reuses it instead
  // of looking it up or adding one.
  if (!_SFSArena) _SFSArena = transformSFS->GetOrAdd<SFSArena>();
  // The listener goes in before the connection is opened, so that the login answer finds
  // handleResponse waiting. Without it, whatever whenLoggedIn has queued would stay unsent.
  _SFSArena->AddListenerResponse(Bind(this, &ArenaPVPController::handleResponse));
  _SFSArena->ConnectSmartFox();
}

void ArenaPVPController::handleResponse(const std::string& cmd, const RealtimeObject& params) {
  // Take empties the queue as it runs it, so a second login does not repeat requests from the
  // first. Commands other than these three are ignored.
  if (cmd == ServerCommand::LOGIN_OK) return onLoginComplete.Take()();
  if (cmd == ServerCommand::CLIENT_LOAD_ASSET) return onClientLoadAsset(params);
  if (cmd == ServerCommand::RIVAL_QUIT_GAME) return onRivalQuitGame();
}

void ArenaPVPController::whenLoggedIn(Action<> action) {
  // Runs the action at once on a live connection and otherwise queues it for LOGIN_OK. Callers
  // must therefore not count on the action having run when this returns, and what it reads must
  // still be valid later.
  if (_SFSArena && _SFSArena->IsConnectSuccess) return action();
  onLoginComplete += std::move(action);
}

// Filling.

void ArenaPVPController::InitData(const JsonMap& data) {
  inBattle = false;
  // The flag is cleared as it is read, so it closes the lobby once and the next visit opens
  // normally. This comes before any filling, since the screen is about to go away.
  if (std::exchange(closeAfterBattle, false)) {
    PopupController::Instance().ShowAlertBubble(Localised("arena_pvp_end"));
    return onCloseArena();
  }
  // At rest the Sunday panel waits below the screen's edge.
  panelSunday->SetAnchoredPosition({panelSunday->AnchoredPosition().x, 0});
  sundayOpen = false;
  // The Sunday offer shows only while the game holds data for its event.
  transformX2Weekend->SetActive(static_cast<bool>(game().GetDataEventByKey("arena_gift_sunday")));
  txtTabServer->SetText(GameUtilities::GetShortLeagueByServerId(UserInfo::ServerId));
  txtTabAll->SetText(Localised("win_streak"));

  panelReward->SetActive(false);
  // Seconds until the lobby itself closes, counted apart from the day's window; initTimer uses it
  // further down.
  timerReset = data.GetInt("time_reset").Value();
  timeToEnd = Localised("time_to_end");
  timeToStart = Localised("time_to_start");
  priceTicket = data.GetInt("price_ticket");
  transformController->SetActive(true);
  SetActive(true);

  const JsonMap info = data.GetDictionary("info");
  // Clamped for display: an elo of -20 shows as 0, and 120000 shows as 99999.
  eloPoint->ShowNumber(std::clamp<int>(UserInfo::ArenaEloPVP, 0, kMostElo), {}, "eloNumber-point", "", kEloSpacing,
                       NumberImage::TypeAlign::Center, kEloScale);
  txtPower->SetText(fmt::format("{}", info.GetInt("power_point")));
  txtName->SetText(UserInfo::DisplayName);
  txtTicket->SetText(std::to_string(UserInfo::ArenaTicketPVP.Value()));
  txtRank->SetText(fmt::format("{} {}", Localised("rank"), data.GetInt("rank")));
  // Kept only to be sent back with the next search request.
  recentRival = info.GetString("recent_rival");

  listTopServer = data.GetList("top");
  // Must be set before showTopList, which reads it to choose the list and the tab colours. A
  // refill thus returns to the server's ranking even if the other tab was open.
  currentTypeTop = 1;
  showTopList();
  userAvatar->InitData(UserInfo::AvatarId, std::to_string(UserInfo::Level), true);
  const std::string rankIcon = GameUtilities::GetNameSpriteEloIconPVP(UserInfo::ArenaEloPVP);
  const Sprite icon = SpriteAtlasHelper::GetSpriteByName(GameStatic::IconRank, rankIcon);
  // The rank icon comes from the atlas if it is there, and from the loose pictures otherwise.
  eloIcon->SetSprite(icon ? icon : Pictures::Find(rankIcon));
  onUpdateGUIProgress();

  // Each panel's present place is its goal: it is moved outwards first and then slid back. A left
  // panel resting at x = 40 jumps to -60 and returns to 40 within 0.3 seconds; the right one comes
  // from the other side.
  for (const auto& [panel, from] : {std::pair{leftPanel, -kPanelShift}, std::pair{rightPanel, kPanelShift}}) {
    const Vec2 at = panel->AnchoredPosition();
    panel->SetAnchoredPosition({at.x + from, at.y});
    Tweens::MoveAnchored(panel, at, kEntrance);
  }

  // Also runs when no search is under way. It brings the search panel and the back actions to
  // their resting state, and drops timed actions left from a battle, such as the popup that
  // onClientLoadAsset schedules.
  StopSearch();
  initTimer();
  const Action<> close = Bind(this, &ArenaPVPController::onCloseArena);
  // InitData runs again after a battle, so the old entry is removed first and the close action
  // stays registered once.
  removeActionBack(close);
  AddActionBack(close);
  OnComplete.Take()();
}

// The countdowns.

void ArenaPVPController::initTimer() {
  // onLobbyTimeUp destroys this timer and empties the field; a refill before that reuses the
  // running one with a new time.
  if (!timerController) timerController = GameUtilities::CreateTimer(GetNode());
  timerController->InitTimer(
      timerReset,
      Bind(this,
           [this](int seconds) {
             txtEndTime->SetText(FillPlaceholders(timeToEnd, {GameUtilities::ConvertSecondToHHMMSS(seconds)}));
           }),
      Bind(this, &ArenaPVPController::onLobbyTimeUp));

  if (!timerControllerDay) timerControllerDay = GameUtilities::CreateTimer(GetNode());
  // Three cases follow: before the window the start is greyed and the text counts down to the
  // opening, inside it the text counts down to the end, and after it the text is blank. Without a
  // schedule both bounds are 0, so the last case applies.
  const auto [start, end] = todaysWindow();
  const int64_t now = GameStatic::SERVER_TIME;
  if (now < start) {
    allowButtonStart(false);
    timerControllerDay->InitTimer(
        SecondsUntil(start.Value()),
        Bind(this,
             [this](int seconds) {
               txtDay->SetText(FillPlaceholders(timeToStart, {GameUtilities::ConvertSecondToHHMMSS(seconds)}));
             }),
        Bind(this, [this] {
          // This runs from the old timer's own end. A fresh timer is put in the field before the
          // old one is destroyed, so that initTimerEndDay starts its countdown on the new one and
          // not on the one that is ending.
          std::exchange(timerControllerDay, GameUtilities::CreateTimer(GetNode()))->DestroyTimer();
          initTimerEndDay();
        }));
  } else if (now < end) {
    initTimerEndDay();
  } else {
    txtDay->SetText("");
  }
}

void ArenaPVPController::initTimerEndDay() {
  const auto [start, end] = todaysWindow();
  allowButtonStart(true);
  // Expects timerControllerDay to exist; both callers see to that.
  timerControllerDay->InitTimer(
      SecondsUntil(end.Value()),
      Bind(this,
           [this](int seconds) {
             // The seconds left in the window are kept for others: onStartGame decides by them
             // whether to warn, and onClientLoadAsset schedules its popup by them. They change
             // only while this countdown ticks.
             currentRemainTimer = seconds;
             txtDay->SetText(FillPlaceholders(timeToEnd, {GameUtilities::ConvertSecondToHHMMSS(seconds)}));
           }),
      Bind(this, &ArenaPVPController::onWindowClosed));
}

/// In a battle the lobby only notes it, and closes when the battle is left.
void ArenaPVPController::onLobbyTimeUp() {
  // The field is emptied as the timer is destroyed, so the next initTimer sees null and creates a
  // new one.
  if (timerController) std::exchange(timerController, nullptr)->DestroyTimer();
  if (inBattle) {
    // Closing now would cut the connection that the battle is using. InitData reads this flag when
    // the player comes back.
    closeAfterBattle = true;
    return;
  }
  PopupController::Instance().ShowAlertBubble(Localised("arena_pvp_end"));
  onCloseArena();
}

void ArenaPVPController::onWindowClosed() {
  allowButtonStart(false);
  // The day's timer goes first, then the window's end is treated like the end of the lobby's own
  // time: closed at once, or noted if a battle is on.
  if (timerControllerDay) std::exchange(timerControllerDay, nullptr)->DestroyTimer();
  onLobbyTimeUp();
}

void ArenaPVPController::allowButtonStart(bool allow) {
  if (allow) {
    GameExtension::ToNormal(btnStart->GetNode());
  } else {
    GameExtension::ToGrey(btnStart->GetNode());
  }
  effectButtonStart->SetActive(allow);
}

bool ArenaPVPController::checkTimeBattle() const {
  // Outside the production servers the window does not hold back a start.
  if (!GameUtilities::IsServerProduct()) return true;
  const auto [start, end] = todaysWindow();
  // Here a missing schedule allows the start, unlike in ReLoadArena.
  if (start == 0 && end == 0) return true;
  // Both ends count as open: with a window from 1000 to 2000, a start at exactly 2000 still
  // passes.
  return start <= GameStatic::SERVER_TIME && GameStatic::SERVER_TIME <= end;
}

// The search.

void ArenaPVPController::onShowTeam() {
  PlayButtonSound();
  if (!checkTimeBattle()) return PopupController::Instance().ShowAlertBubble(Localised("not_time_arena_pvp"));
  VornSDKController::Instance().LogEvent("arena_pvp_start", {{"user_level", UserInfo::Level}});
  // The line-up popup hides and shows the lobby through these two. They look it up through the
  // game each time rather than hold this object, and showing checks that it still exists.
  PopupLineUp::SetLobby({.hide = [] { game().HideArenaPVP(false); },
                         .show =
                             [] {
                               if (game().arenaPVPController) game().arenaPVPController->ReshowArena();
                             }});
  // The team handed to the callback is ignored; confirmStartGame reads the current line-up itself.
  PopupController::Instance().ShowLineUp(Bind(this, [this](const JsonMap&) { onStartGame(); }), "team_attack", "fight",
                                         {}, PopupLineUp::kNoFilter, "", 0, -1, {}, {});
}

void ArenaPVPController::onStartGame() {
  // The main pet is checked before the time warning, so a player without one is not asked to
  // confirm a start that cannot happen.
  if (!GameUtilities::CheckHaveMainPet(PopupLineUp::kAllBranches)) {
    return PopupController::Instance().ShowAlertBubble(Localised("no_main_pet"));
  }
  // Starts without asking at 180 seconds or more, and also at 0, which means that no countdown has
  // ticked. From 179 down to 1 the player must confirm first.
  if (currentRemainTimer <= 0 || currentRemainTimer >= TIME_WARNING_ARENA_WILL_CLOSE) return confirmStartGame();
  const std::string left = UtilitiesLog::ToColor(GameUtilities::ConvertSecondToHHMMSS(currentRemainTimer), 0, 1, 1, 1);
  PopupController::Instance().ShowPopupAlert(
      Localised("arena_will_close_soon", left),
      {.Callback = Bind(this, &ArenaPVPController::confirmStartGame), .TapToHide = false, .VisibleBtnCancel = true});
}

// The search panel appears straight away, even if the login is still to come. Power and team are
// stored before whenLoggedIn is called, because sendSearch reads both and runs inside that call
// when the connection is ready.
void ArenaPVPController::confirmStartGame() {
  PopupController::Instance().HideLineUp();
  startSearch();
  GameStatic::CurrentPowerPointTeam = PopupController::Instance().GetCurrentPowerPointTeam();
  currentTeamSearch = CurrentTeamRecords();
  whenLoggedIn(Bind(this, &ArenaPVPController::sendSearch));
}

void ArenaPVPController::startSearch() {
  const Action<> cancel = Bind(this, &ArenaPVPController::StopSearch);
  // A search that is started again must not leave two copies of the same back action; StopSearch
  // takes out the one added here.
  removeActionBack(cancel);
  AddActionBack(cancel);
  searchBackAction = true;
  panelSearch->SetActive(true);
  // timeSearch is 120 unless the screen sets its own, and timeoutSearch ends the search as a
  // cancel does, without the button sound.
  LobbySearch::Of(*this)->Begin(imgTimeline, timeSearch, Bind(this, &ArenaPVPController::timeoutSearch));
}

void ArenaPVPController::timeoutSearch() { StopSearch(); }

void ArenaPVPController::onCancelSearch() {
  PlayButtonSound();
  StopSearch();
}

void ArenaPVPController::sendSearch() {
  // The elo goes out as it is held, without the clamping used for display. The team was stored by
  // confirmStartGame, so changes to the line-up made while waiting for the login are not sent.
  const RealtimeObject params{{"line_up", RealtimeObject::FromJson(currentTeamSearch)},
                              {"power_point", GameStatic::CurrentPowerPointTeam},
                              {"elo", static_cast<int>(UserInfo::ArenaEloPVP)},
                              {"avatar_id", UserInfo::AvatarId},
                              {"level", UserInfo::Level},
                              {"display_name", UserInfo::DisplayName},
                              {"recent_rival", recentRival}};
  _SFSArena->HandleClientRequest(ServerCommand::SEARCH_ARENA_PVP, params);
}

void ArenaPVPController::StopSearch() {
  removeActionBack(Bind(this, &ArenaPVPController::StopSearch));
  searchBackAction = false;
  panelSearch->SetActive(false);
  LobbySearch::Of(*this)->End();
  // Clears the whole table of timed actions, not just entries of this lobby, which is why a found
  // match must not end its search through here.
  GameStatic::DicTimerAction.clear();
  // If the login has not come yet, the cancel joins the queue behind the waiting search request
  // instead of being lost.
  whenLoggedIn(Bind(this, [this] { _SFSArena->HandleClientRequest(ServerCommand::CANCEL_SEARCH_ARENA_PVP); }));
}

/// The search is over without a word to the server, and nothing timed is cleared: the match stands.
void ArenaPVPController::onClientLoadAsset(const RealtimeObject& params) {
  game().HideHelp();
  // Set for the moment the window ends: with 600 seconds left at the last tick, the popup is due
  // 600 seconds from now, even if the battle is still on.
  GameUtilities::AddTimerAction(GameStatic::SERVER_TIME + currentRemainTimer, showPopupZeroElo);
  VornSDKController::Instance().LogEvent("arena_pvp_gameplay_start", {{"user_level", UserInfo::Level}});
  LobbySearch::Of(*this)->End();
  panelSearch->SetActive(false);
  // Done by hand because StopSearch would also send a cancel to the server. Left registered, the
  // back key could still cancel a match that has begun.
  removeActionBack(Bind(this, &ArenaPVPController::StopSearch));
  // From here until the next InitData, running out of time sets closeAfterBattle instead of
  // closing the lobby.
  inBattle = true;
  game().OnHandlePlayArenaPVP(params.GetArray("list_asset"));
}

/// The rival's leaving is the player's win, which the battle screen does not report: the lobby does, for the stock.
void ArenaPVPController::onRivalQuitGame() {
  ReportRivalQuit("arena_pvp");
  // Only the confirm button leads on, as the popup cannot be closed otherwise. The return to the
  // lobby is registered before the home scene starts to load, so that it is in place when loading
  // completes, and the lobby is looked up then because it may be gone.
  PopupController::Instance().ShowPopupAlert(Localised("rival_quit_game"),
                                             {.Callback =
                                                  [] {
                                                    game().AddEventLoadSceneHomeComplete([] {
                                                      if (game().arenaPVPController) {
                                                        game().arenaPVPController->ReLoadArena();
                                                      }
                                                    });
                                                    ServiceHelper::Instance().InsertLog("onRivalQuitGame load_home");
                                                    SceneController::Instance().LoadScene(GameConstants::HOME_SCENE, {},
                                                                                          Enums::TypeLoading::Slash);
                                                  },
                                              .TitleConfirm = "OK",
                                              .CanClose = false});
}

/// An empty schedule counts as closed here, on the production servers.
void ArenaPVPController::ReLoadArena() {
  const auto [start, end] = todaysWindow();
  const int64_t now = GameStatic::SERVER_TIME;
  // With no schedule both bounds are 0, and since the present time is past 0 the first test fails;
  // other environments still pass by the second.
  if ((start <= now && now <= end) || !GameUtilities::IsServerProduct()) {
    // The connection outlived the battle, so the lobby is joined again on it without a new login
    // before the screen is shown.
    _SFSArena->JoinLobby();
    game().HideHome();
    game().HideInfoUser();
    return game().ShowArenaPVP();
  }
  PopupController::Instance().ShowAlertBubble(Localised("not_time_arena_pvp"));
  game().QuitArenaPVP();
}

// Rankings.

void ArenaPVPController::showTopList() {
  const bool isWorld = currentTypeTop == 2;
  // The picture ending in 0002 marks the chosen tab, the one ending in 0001 the other.
  imgTabServer->SetSprite(Pictures::Find(isWorld ? "topServer0001" : "topServer0002"));
  imgTabAll->SetSprite(Pictures::Find(isWorld ? "topAll0002" : "topAll0001"));
  txtTabServer->SetColor(isWorld ? kUnfocus : kFocus);
  txtTabAll->SetColor(isWorld ? kFocus : kUnfocus);
  // The rows are TopItemPVP's: the all-server list ranks by the best win streak.
  rankingList->Show(isWorld ? listTopAll : listTopServer, isWorld, "elo_pvp", isWorld);
}

void ArenaPVPController::onShowTopServer() {
  // The list came with InitData, so switching back needs no request, and tapping the open tab does
  // nothing.
  if (currentTypeTop == 1) return;
  currentTypeTop = 1;
  showTopList();
}

void ArenaPVPController::onShowTopAll() {
  if (currentTypeTop == 2) return;
  currentTypeTop = 2;
  // The tab is marked as chosen before the answer comes, and the screen changes only with the
  // answer.
  ServiceHelper::Instance().Waited().GetTopStreakArenaPVP(Bind(this, [this](const std::string& result) {
    const JsonMap answer = GameUtilities::ParseStringToDictionary(result);
    if (answer.GetInt("code") != 1) return;
    listTopAll = answer.GetDictionary("data").GetList("top_all");
    // The player may have gone back to the server's ranking while waiting. The list is stored
    // either way, but drawn only if this tab is still the chosen one.
    if (currentTypeTop == 2) showTopList();
  }));
}

// Rewards.

void ArenaPVPController::onShowGift() {
  PlayButtonSound();
  // Asked for once and then kept until ClearData, so later openings show the panel without a
  // request.
  if (dataReward) return showRewardPanel();
  ServiceHelper::Instance().Waited().GetConfigArenaPVPReward(Bind(this, [this](const std::string& result) {
    dataReward = GameUtilities::ParseStringToDictionary(result).GetDictionary("data");
    showRewardPanel();
  }));
}

void ArenaPVPController::showRewardPanel() {
  panelReward->SetActive(true);
  toggleGame->SetIsOn(true);
  // The tab is filled directly, without the button sound of OnSelectRewardType_Editor. The node's
  // name decides the tab, so renaming it in the scene would open the weekly rewards instead.
  showRewardTab(toggleGame->GetNode()->Name());
  const Action<> hide = Bind(this, &ArenaPVPController::OnHideReward_Editor);
  removeActionBack(hide);
  AddActionBack(hide);
}

void ArenaPVPController::OnSelectRewardType_Editor(const std::string& toggleName) {
  PlayButtonSound();
  showRewardTab(toggleName);
}

void ArenaPVPController::showRewardTab(const std::string& toggleName) {
  // Any name other than "ToggleGame" means the weekly tab.
  const bool perBattle = toggleName == "ToggleGame";
  panelGame->SetActive(perBattle);
  panelWeek->SetActive(!perBattle);
  if (perBattle) {
    GameUtilities::ClearTransform(containerGame);
    // The rewards per battle come from the screen's own text field, not from the server's answer.
    return GiftManager::Instance().ShowItemGift(JsonValue::Parse(dataGiftGame).AsMap(), containerGame);
  }
  // Old rows are cleared first; otherwise each visit to the tab would add the list once more.
  GameUtilities::ClearTransform(containerReward);
  for (const JsonMap& row : dataReward.GetList("box_week").Maps()) {
    const Ref<Node> item = prefabReward->Clone(containerReward);
    item->SetScale(kRewardRowScale);
    item->Get<RewardItem>()->InitData(row);
  }
}

void ArenaPVPController::OnHideReward_Editor() {
  // Removed together with the panel, so that the back key does not spend a press on a panel that
  // is already hidden.
  removeActionBack(Bind(this, &ArenaPVPController::OnHideReward_Editor));
  panelReward->SetActive(false);
}

// Tickets.

void ArenaPVPController::onBuyTicket() {
  PlayButtonSound();
  // The popup passes the chosen quantity. The count and the text change only in onTicketsBought,
  // once the server has agreed.
  const auto buy = Bind(this, [this](int quantity) {
    ServiceHelper::Instance().Waited().BuyTicketArenaPVP(Bind(this, &ArenaPVPController::onTicketsBought), quantity);
  });
  PopupController::Instance().ShowPopupAlertBuy({.Title = Localised("title_buy_arena_ticket"),
                                                 .Callback = buy,
                                                 .TitleConfirm = Localised("buy"),
                                                 .ItemType = GiftKey::ARENA_TICKET,
                                                 .CostType = GiftKey::GEM,
                                                 .QuantityAvailable = ClampedLong(UserInfo::Gem.Read()),
                                                 .Cost = priceTicket});
}

/// The answer's "ticket_arena" is the new count of live tickets; the popup shows what was added.
void ArenaPVPController::onTicketsBought(const std::string& result) {
  const JsonMap answer = GameUtilities::ParseStringToDictionary(result);
  if (answer.GetInt("code") != 1) return;
  const JsonMap data = answer.GetDictionary("data");
  // Cloned because the count is overwritten below, and the parsed answer should keep the server's
  // total.
  const JsonMap gift = data.GetDictionary("gift").Clone();
  const HoldingCount total = ReadCount(gift, GiftKey::ARENA_TICKET);
  // Must come before SetHolding, while the old count is still held. With 3 tickets and an answer
  // of 8, the popup shows 5 and the holding becomes 8; in the other order the difference would be
  // 0.
  gift.Set(GiftKey::ARENA_TICKET, ClampedLong(total.Shown()) - UserInfo::ArenaTicketPVP.Value());
  SetHolding(UserInfo::ArenaTicketPVP, total, GiftKey::ARENA_TICKET);
  GiftManager::Instance().ShowGiftReceive(gift, "arena_pvp", "", false);
  txtTicket->SetText(std::to_string(UserInfo::ArenaTicketPVP.Value()));
}

// The milestones, the chat and the Sunday panel.

void ArenaPVPController::onOpenChallenge() {
  // Progress and the claim mark are redrawn when the milestones close, since a claim made there
  // changes them.
  ArenaChallengePvpController::OnClose += Bind(this, &ArenaPVPController::onUpdateGUIProgress);
  game().ShowArenaChallengePvP();
}

void ArenaPVPController::onUpdateGUIProgress() {
  // The helper gives a percentage and the fill takes a fraction of 1.
  imgProgressFill->SetFillAmount(ArenaChallengePvpHelper.ProgressPercent() / 100);
  const bool claimable = ArenaChallengePvpHelper.HaveChallengeClaim();
  imgProgressFrame->SetSprite(Pictures::Find(claimable ? "Accumulate-bg0002" : "Accumulate-bg0001"));
  progressGift->SetActive(claimable);
}

void ArenaPVPController::onShowChat() {
  // The notice goes away even if there is no chat to open.
  transformNotify->SetActive(false);
  if (game().chatController) {
    game().chatController->ExpandChat();
    game().chatController->SetActive(true);
  }
}

void ArenaPVPController::onShowGiftX2() {
  sundayOpen = !sundayOpen;
  const Vec2 at = panelSunday->AnchoredPosition();
  // The panel rises by its own height: one 240 high moves to y = 240 when opened and back to 0
  // when closed. Its x is left alone.
  Tweens::MoveAnchored(panelSunday, {at.x, sundayOpen ? panelSunday->Size().y : 0}, kEntrance);
}

// Closing.

void ArenaPVPController::HideArena() { transformController->SetActive(false); }

// Only the content node is switched, so the texts and lists filled by InitData are still there and
// nothing is loaded again.
void ArenaPVPController::ReshowArena() { transformController->SetActive(true); }

void ArenaPVPController::DisConnectSmartfox() {
  // Cleared first, so that a search still waiting for its login cannot be sent by a later
  // connection.
  onLoginComplete.Clear();
  if (!_SFSArena) return;
  // The listener is dropped before disconnecting, so that nothing arriving during the cut reaches
  // a lobby that is closing.
  _SFSArena->RemoveListenerResponse();
  _SFSArena->Disconnect();
}

void ArenaPVPController::onCloseArena() {
  game().HideArenaPVP(true);
  game().ShowHome();
  DisConnectSmartfox();
  RemoveBasicModule();
  // Runs last, after the screen is hidden and the connection cut, so listeners find the lobby
  // already closed. Take empties the list, so they must register again for the next visit.
  OnClose.Take()();
}

}  // namespace vorn
