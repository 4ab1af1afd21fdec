/*
 * Drives the club war lobby: the season's countdown, the rankings, the search for a rival and the
 * rewards. OnEnable resets the panels and connects; the server's messages then come in through
 * handleResponse, and the login answer fills the state that the buttons read later, above all
 * lastCode, currentState and the line-up. From the start button control passes to the line-up
 * popup, then to the search, and on to the battle once the server sends its asset list. The
 * battle's summary goes back through sendResult, and onClose takes the lobby down and returns
 * home.
 */
#include "guild/club_war/club_war_controller.h"

#include <algorithm>

#include "app/main_game_controller.h"
#include "app/reload.h"
#include "app/sound_controller.h"
#include "boot/asset_bundle_helper.h"
#include "boot/localised.h"
#include "boot/prefabs_helper.h"
#include "boot/sprite_atlas_helper.h"
#include "boot/vorn_sdk_controller.h"
#include "campaign/line_up/popup_line_up.h"
#include "core/constants/server_command.h"
#include "core/game_utilities.h"
#include "core/player/user_info.h"
#include "core/timer_controller.h"
#include "core/utilities/formatting.h"
#include "core/utilities/parsing.h"
#include "core/utilities/scene.h"
#include "engine/assets/bundle.h"
#include "engine/base/log.h"
#include "engine/scene/canvas.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "guild/club_war/club_war_rows.h"
#include "guild/club_war_notices.h"
#include "guild/logo_guild.h"
#include "home/back_component.h"
#include "net/http/service_helper.h"
#include "net/realtime/mode_connections.h"
#include "social/chat/chat_controller.h"
#include "ui/popup_controller.h"
#include "ui/widgets/lobby_search.h"
#include "ui/widgets/number_image.h"
#include "ui/widgets/star_sprite.h"

namespace vorn {

REGISTER_COMPONENT(ClubWarController)
ON_RELOAD(ClubWarController::DisposeEvent)

namespace {

constexpr int kBackBarOrder = 15;
constexpr float kSlide = 100;
constexpr float kSlideTime = 0.3f;
constexpr int kLastSeasonLook = 3;
constexpr int kNoticesBeforeRefresh = 4;
constexpr const char* kRewardBundle = "wb_cw_reward";

MainGameController& router() { return MainGameController::Instance(); }

void bubble(const std::string& key) { PopupController::Instance().ShowAlertBubble(Localised(key)); }

}  // namespace

// Runs on a reload too, so a callback still waiting for a login is dropped there.
void ClubWarController::DisposeEvent() { OnComplete.Clear(); }

// Finds the first limit that is not below the rank, so a limit belongs to its own tier: rank 1
// gives 1, 10 gives 2, 11 gives 3, 100 gives 4, and 101 or more gives 5. The limits must stay in
// rising order.
int ClubWarController::TierOfRank(int rank) {
  static constexpr int kLastRankOfTier[] = {1, 10, 50, 100};
  return 1 + static_cast<int>(std::lower_bound(std::begin(kLastRankOfTier), std::end(kLastRankOfTier), rank) -
                              std::begin(kLastRankOfTier));
}

void ClubWarController::ShowImageRank(const Ref<Image>& image, int rank, const Ref<NumberImage>& number,
                                      const std::vector<Sprite>& sprites, const std::string& prefix) {
  ClubWarNotices::ShowImageRank(image, rank, number, sprites, prefix);
}

void ClubWarController::OnCreate() {
  // This hook and the next are assigned, not added to, so each has one receiver and a newly
  // created controller replaces the one before.
  OnSendResultGameClubWar = Bind(this, &ClubWarController::sendResult);
  ClubWarNotices::OnReceiveMessageEndSeason = Bind(this, &ClubWarController::onEndSeason);
  if (const Ref<BackComponent> back = GameUtilities::CreateBackComponent(transformController)) {
    back->InitData(
        Bind(this, &ClubWarController::onClose), [] { router().ShowHelp("club_war"); }, kBackBarOrder);
  }
  btnStart->OnClick = Bind(this, &ClubWarController::onClickStart);
  btnReward->OnClick = Bind(this, &ClubWarController::onClickReward);
  btnCancelSearch->OnClick = Bind(this, [this] {
    PlayButtonSound();
    StopSearch();
  });
  btnChat->OnClick = Bind(this, &ClubWarController::onClickChat);
  // The glow stands behind the button, beside it.
  effectButtonStart = btnStart->GetNode()->Parent()->Find("EffectButtonStart");
  // All buttons inside a panel get the same handler, so whichever is tapped closes that panel and
  // none needs a field of its own.
  for (const auto& [panel, close] : {std::pair{transformNewseason, &ClubWarController::OnHideNewSeason_Editor},
                                     std::pair{transformEndSeason, &ClubWarController::OnHideEndSeason_Editor}}) {
    for (const Ref<Button>& button : panel->GetAllInChildren<Button>(true)) button->OnClick = Bind(this, close);
  }
  if (const Shared<Bundle> bundle = AssetBundleHelper::Instance().GetAssetBundleByName("clubwar")) {
    SoundController::Instance().AddSoundFromBundle(bundle);
  }
}

void ClubWarController::OnEnable() {
  // Has to come before the connection, because onLoginOk shows again what this hides.
  initData();
  if (!_SFSClubWar) _SFSClubWar = transformSFS->GetOrAdd<SFSClubWar>();
  // Registered before connecting, so that the login answer finds its listener.
  _SFSClubWar->AddListenerResponse(Bind(this, &ClubWarController::handleResponse));
  _SFSClubWar->ConnectSmartFox();
}

void ClubWarController::OnDisable() {
  // Only the listener goes here. The connection itself is closed by DisConnectSmartfox, which
  // onClose calls.
  if (_SFSClubWar) _SFSClubWar->RemoveListenerResponse(Bind(this, &ClubWarController::handleResponse));
}

Ref<SmartFoxBasic> ClubWarController::GetSmartFoxBasic() const { return _SFSClubWar; }

int ClubWarController::TopClubCount() const { return topClubScroller->Count(); }

void ClubWarController::initData() {
  timeToStart = Localised("time_to_start");
  // The side groups wait 100 units outwards and transparent until onLoginOk slides them to 0 and
  // fades them in.
  for (const auto& [group, x] : {std::pair{canvasGroupLeftUI, -kSlide}, std::pair{canvasGroupRightUI, kSlide}}) {
    group->SetAlpha(0);
    group->GetNode()->SetLocalPosition({x, 0});
  }
  transformSearch->SetActive(false);
  transformNewseason->SetActive(false);
  transformEndSeason->SetActive(false);
  transformController->SetActive(false);
}

// The end of the season does not come this way but through the hook in ClubWarNotices. Commands
// not named here are ignored.
void ClubWarController::handleResponse(const std::string& cmd, const RealtimeObject& params) {
  if (cmd == ServerCommand::LOGIN_OK) return onLoginOk(params);
  if (cmd == ServerCommand::CLIENT_LOAD_ASSET) return onClientLoadAsset(params);
  if (cmd == ServerCommand::NOTIFY_END_GAME_CLUB_WAR) return onResultNotice(params);
  if (cmd == ServerCommand::GET_NEW_TOP_CLUB_WAR) return onNewTop(params);
}

void ClubWarController::onLoginOk(const RealtimeObject& params) {
  countGetNewData = 0;
  transformController->SetActive(true);
  // A login can follow an earlier one, so a search screen left open is closed first; this also
  // sends the cancel command.
  StopSearch();
  currentResponse = params.GetObject("data");
  // An empty object takes the place of missing data, so the reads below need no test of their own.
  if (!currentResponse) currentResponse = RealtimeObject::New();
  lineUp = currentResponse.GetObject("line_up");
  dataTurn = currentResponse.GetObject("turn");
  limitStar = currentResponse.GetInt("max_star");
  MAX_TURN_ATTACK = currentResponse.GetInt("max_limit_turn").Value();
  // There are three looks: season 7 uses the third, and 0 or less the first.
  const int season = std::clamp(currentResponse.GetInt("season").Value(), 1, kLastSeasonLook);
  CURRENT_BG = fmt::format("club_war_{}", season);
  rawImageBG->SetSprite(SpriteAtlasHelper::GetSpriteByName(textures, fmt::format("{}_Home", season)));
  lastCode = currentResponse.GetInt("code");
  recentRival = currentResponse.GetString("recent_rival");
  // Sets currentState, which the lines below change for a player of another club and
  // showButtonStart reads, so it must run before them.
  showSeason(currentResponse);
  showTopClub(currentResponse.GetArray("list_top_club"));
  if (lastCode == 0 || lastCode == ANOTHER_CLUB) {
    // Stored before showClubInfo, whose own row takes the elo from UserInfo.
    SetHolding(UserInfo::EloClubWar, ReadCount(currentResponse, "elo"), "elo");
    showClubInfo(currentResponse.GetObject("info_club"));
    for (const Ref<FadeGroup>& group : {canvasGroupLeftUI, canvasGroupRightUI}) {
      Tweens::MoveLocalX(group->GetNode(), 0, kSlideTime);
      Tweens::Fade(group, 1, kSlideTime);
    }
    // Only a running season is replaced, so that NotStart and End stay visible to onClickStart.
    if (lastCode == ANOTHER_CLUB && currentState == State::InTime) currentState = State::AnotherClub;
    showButtonStart();
  } else if (lastCode == NOT_HAVE_CLUB) {
    currentState = State::NotClub;
    bubble("not_join_club");
  }
  // The action is taken out as it is called, so a later login does not run it again.
  OnComplete.Take()();
  SoundController::Instance().PlaySoundMusic("Guild_War_Home", true);
  AddActionBack(Bind(this, &ClubWarController::onClose));
}

// Grey is only a look here: the button still takes taps, and onClickStart tells the player why
// nothing starts.
void ClubWarController::showButtonStart() {
  const bool live = currentState == State::InTime;
  btnStart->GetNode()->Get<Image>()->SetGrey(!live);
  if (effectButtonStart) effectButtonStart->SetActive(live);
}

// One timer serves both the wait for the season and the season itself. The old one is destroyed
// first, or a second login would leave two of them writing their texts. Negative seconds count as
// 0.
void ClubWarController::startCountdown(int seconds, Action<int> tick, Action<> end) {
  if (timerController) std::exchange(timerController, nullptr)->DestroyTimer();
  timerController = GameUtilities::CreateTimer(GetNode());
  timerController->InitTimer(std::max(seconds, 0), std::move(tick), std::move(end));
}

// Both ends belong to the season: with start 100 and end 200, 99 is NotStart, 100 and 200 are
// InTime, and 201 is End. The two countdowns run to the start and to the end respectively.
void ClubWarController::showSeason(const RealtimeObject& data) {
  const ClampedLong start = data.GetLong("start_time");
  const ClampedLong end = data.GetLong("end_time");
  const ClampedLong now = data.GetLong("time");
  if (now < start) {
    currentState = State::NotStart;
    txtTimeSeason->SetText("");
    transformNewseason->SetActive(true);
    starLimit->ShowNumber(data.GetInt("max_star").Value());
    txtNextSeasonName->SetText(Localised(fmt::format("club_war_season_name_{}", data.GetInt("season"))));
    startCountdown(
        static_cast<int>(start - now),
        Bind(this,
             [this](int seconds) {
               txtTimeNewSeason->SetText(FillPlaceholders(
                   timeToStart, {"<color=#00FFFF>" + GameUtilities::ConvertSecondToHHMMSS(seconds) + "</color>"}));
             }),
        Bind(this, [this] {
          transformNewseason->SetActive(false);
          if (timerController) std::exchange(timerController, nullptr)->DestroyTimer();
        }));
  } else if (end < now) {
    currentState = State::End;
  } else {
    currentState = State::InTime;
    startCountdown(
        static_cast<int>(end - now),
        Bind(this, [this](int seconds) { txtTimeSeason->SetText(GameUtilities::ConvertSecondToHHMMSS(seconds)); }),
        Bind(this, [this] {
          txtTimeSeason->SetText("");
          if (timerController) std::exchange(timerController, nullptr)->DestroyTimer();
        }));
  }
}

void ClubWarController::showClubInfo(const RealtimeObject& info) {
  // The name and the three flag values are kept in fields because onStartSearch sends them with
  // the search request.
  clubName = info.GetString("name");
  txtClubName->SetText(clubName);
  txtClubMember->SetText(std::to_string(info.GetInt("quantity").Value()));
  txtClubElo->SetText(std::to_string(info.GetInt("elo").Value()));
  flagIcon = info.GetInt("flag_icon");
  flagPattern = info.GetInt("flag_pattern");
  flagColor = info.GetInt("flag_color");
  logoClub->Init(flagIcon, flagPattern, flagColor);
  showTopMember(info.GetArray("list_member"));
  showOwnRow(info.GetString("rank"));
}

// Everything but the rank comes from the player's own UserInfo, so onNewTop can refresh the row
// with a rank alone.
void ClubWarController::showOwnRow(const std::string& rank) {
  userInClub->InitData(RealtimeObject{{"elo", static_cast<int>(UserInfo::EloClubWar)},
                                      {"full_name", UserInfo::DisplayName},
                                      {"avatar_id", UserInfo::AvatarId},
                                      {"exp", static_cast<int64_t>(UserInfo::Exp)}},
                       rank);
}

void ClubWarController::showTopClub(const RealtimeArray& list) {
  topClubScroller->InitData(prefabTopClub, ClubWarTopClubScroller::kRowHeight);
  // A missing list gives an empty table. The callback holds its own copy of the sprites and so
  // does not reach back into this controller.
  topClubScroller->SetRows(list ? list.Objects() : std::vector<RealtimeObject>{},
                           [sprites = sprites](const Ref<Image>& image, int rank, const Ref<NumberImage>& number) {
                             ShowImageRank(image, rank, number, sprites, "");
                           });
  topClubScroller->Scroller->ReloadData(0);
}

void ClubWarController::showTopMember(const RealtimeArray& list) {
  // Cleared before the list is tested, so a missing list leaves the panel empty instead of showing
  // old rows. The rank is the place in the list: entry 0 shows as 1.
  GameUtilities::ClearTransform(transformContentMember);
  if (!list) return;
  const std::vector<RealtimeObject> members = list.Objects();
  for (size_t i = 0; i < members.size(); ++i) {
    PrefabsHelper::CloneGameObject(prefabTopMember, transformContentMember)
        ->Get<ClubWarTopMember>()
        ->InitData(members[i], std::to_string(i + 1));
  }
}

// The code comes before the season: a player who changed guilds hears so even before the season begins.
void ClubWarController::onClickStart() {
  PlayButtonSound();
  if (lastCode == ANOTHER_CLUB) return bubble("cant_attack_cause_another_club");
  if (currentState == State::NotStart || currentState == State::End) return bubble("not_time_arena_pvp");
  VornSDKController::Instance().LogEvent("club_war_start", {{"user_level", UserInfo::Level}});
  // Both hooks look the controller up when they run instead of holding on to this one, since it
  // may be gone by then; hence the null tests.
  PopupLineUp::OnActionWhenOpenUpgrade = [] {
    if (router().clubWarController) router().clubWarController->SetActive(false);
    PopupController::Instance().HideLineUpTeam3();
  };
  PopupLineUp::OnActionWhenCloseUpgrade = [] {
    if (router().clubWarController) router().clubWarController->SetActive(true);
    PopupController::Instance().ReshowLineUpTeam();
  };
  PopupController::Instance().ShowLineUpTeam3(Bind(this, &ClubWarController::onStartSearch), lineUp, dataTurn,
                                              limitStar.Value());
}

void ClubWarController::onStartSearch(const RealtimeObject& team, int index) {
  PopupController::Instance().HideLineUpTeam3();
  const Action<> stop = Bind(this, &ClubWarController::StopSearch);
  // The same handler may still be registered from an earlier search. Removing it first keeps a
  // single entry, added last.
  removeActionBack(stop);
  AddActionBack(stop);
  transformSearch->SetActive(true);
  // The search gets the same stop handler as the back action, so running out of time and going
  // back both end in StopSearch.
  LobbySearch::Of(*this)->Begin(imageTimelineSearch, timeSearch, stop);
  const RealtimeObject params = RealtimeObject::New();
  params.PutObject("line_up", team)
      .PutInt("avatar_id", UserInfo::AvatarId)
      .PutInt("level", UserInfo::Level)
      .PutInt("team", index)
      .PutInt("flag_icon", flagIcon.Value())
      .PutInt("flag_pattern", flagPattern.Value())
      .PutInt("flag_color", flagColor.Value())
      .PutString("display_name", UserInfo::DisplayName)
      .PutString("club_name", clubName)
      .PutString("recent_rival", recentRival);
  _SFSClubWar->HandleClientRequest(ServerCommand::SEARCH_CLUB_WAR, params);
}

// Serves the cancel button, the back action, the end of the search's time and each login. The back
// action is taken off here, so it does not linger after the search has closed.
void ClubWarController::StopSearch() {
  removeActionBack(Bind(this, &ClubWarController::StopSearch));
  transformSearch->SetActive(false);
  LobbySearch::Of(*this)->End();
  if (_SFSClubWar) _SFSClubWar->HandleClientRequest(ServerCommand::CANCEL_SEARCH_CLUB_WAR);
}

// The search's countdown runs on through the battle, and its end still cancels.
void ClubWarController::onClientLoadAsset(const RealtimeObject& params) {
  router().OnHandlePlayClubWar(params.GetArray("list_asset"));
}

void ClubWarController::sendResult(const JsonMap& summary) {
  // An empty summary is not sent, nor is one that comes before OnEnable has set up the connection
  // object.
  if (!summary || summary.IsNullOrEmpty() || !_SFSClubWar) return;
  // The same command is used both ways: here it reports the battle, while in handleResponse it
  // brings the server's notice of the result.
  _SFSClubWar->HandleClientRequest(ServerCommand::NOTIFY_END_GAME_CLUB_WAR,
                                   GameUtilities::NewFromJsonData(summary.ToJson()));
}

void ClubWarController::onResultNotice(const RealtimeObject& params) {
  // The counter is raised before the test, so four notices only show their result; the fifth sets
  // it back to 0 and asks for new rankings as well. A login also starts the count again.
  if (++countGetNewData > kNoticesBeforeRefresh) {
    countGetNewData = 0;
    _SFSClubWar->HandleClientRequest(
        ServerCommand::GET_NEW_TOP_CLUB_WAR,
        {{"same_club", currentState != State::AnotherClub}, {"elo", static_cast<int>(UserInfo::EloClubWar)}});
  }
  clubWarResultEndGame->SetActive(true);
  clubWarResultEndGame->InitData(params);
}

void ClubWarController::onNewTop(const RealtimeObject& params) {
  showTopClub(params.GetArray("list_top_club"));
  showTopMember(params.GetArray("list_member"));
  // Without a rank in the message, the player's row keeps what it shows.
  if (params.ContainsKey("rank")) showOwnRow(params.GetString("rank"));
}

void ClubWarController::onClickReward() {
  PlayButtonSound();
  ServiceHelper::Instance().Waited().GetConfigAwardClubWar(Bind(this, &ClubWarController::onAwardAnswered));
}

void ClubWarController::onAwardAnswered(const std::string& result) {
  const JsonMap answer = GameUtilities::ParseStringToDictionary(result);
  if (answer.GetInt("code") != 1) return;
  const JsonMap award = answer.GetDictionary("data");
  // The panel is cloned on the first opening and kept; later openings only show it again and fill
  // it with the new award.
  if (clubWarReward) {
    canvasReward->SetActive(true);
    return showReward(award);
  }
  // The award is captured by value because the load may finish after this method has returned.
  AssetBundleHelper::Instance().LoadAssetBundle(
      {kRewardBundle}, Enums::TypeLoading::Waiting, true, Bind(this, [this, award] {
        const Shared<Bundle> bundle = AssetBundleHelper::Instance().GetAssetBundleByName(kRewardBundle);
        // Both fields stay unset when the bundle is missing, so the next tap on the button tries
        // the load again.
        if (!bundle) return;
        canvasReward = PrefabsHelper::CloneGameObject(bundle->LoadTemplate("ClubWarReward"), transformController);
        clubWarReward = canvasReward->Get<ClubWarReward>();
        showReward(award);
      }));
}

void ClubWarController::showReward(const JsonMap& award) {
  clubWarReward->OnShowImageRank = [sprites = sprites](const Ref<Image>& image, int rank,
                                                       const Ref<NumberImage>& number) {
    ShowImageRank(image, rank, number, sprites, "");
  };
  // The panel gets the last login answer along with the award, so currentResponse must have been
  // filled by onLoginOk.
  clubWarReward->InitData(currentResponse, award);
}

void ClubWarController::onEndSeason(const RealtimeObject& message) {
  const ClampedInt rank = message.GetObject("data").GetInt("rank");
  transformEndSeason->SetActive(true);
  std::string text = Localised("your_reward_in_mailbox");
  // Line breaks in the translated text become spaces, so that the message runs on as one
  // paragraph.
  std::ranges::replace(text, '\n', ' ');
  txtYourReward->SetText(text);
  // The prefix selects this panel's own rank pictures; the two ranking lists pass an empty one.
  ShowImageRank(imageRankEndSeason, rank.Value(), numberRankEndSeason, sprites, "EndSeason-");
}

void ClubWarController::onClickChat() {
  PlayButtonSound();
  if (!router().chatController) return;
  router().chatController->ExpandChat();
  router().chatController->SetActive(true);
}

void ClubWarController::OnHideNewSeason_Editor() { transformNewseason->SetActive(false); }

void ClubWarController::OnHideEndSeason_Editor() { transformEndSeason->SetActive(false); }

// Hides the controls only: the listener and the connection stay as they are.
void ClubWarController::HideClubWar() { transformController->SetActive(false); }

void ClubWarController::DisConnectSmartfox() {
  if (!_SFSClubWar) return;
  // The listener is dropped before the connection closes, so the lobby hears nothing of the
  // closing.
  _SFSClubWar->RemoveListenerResponse();
  _SFSClubWar->Disconnect();
}

// Leaving for good closes the connection here and not in OnDisable, because the lobby is also
// hidden for a while when an upgrade is opened from the line-up.
void ClubWarController::onClose() {
  router().HideClubWar(true);
  DisConnectSmartfox();
  router().ShowHome();
  RemoveBasicModule();
}

}  // namespace vorn
