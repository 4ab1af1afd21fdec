// The panel itself: its login, its channels and its slide.

#include "social/chat/chat_controller.h"

#include "app/main_game_controller.h"
#include "app/sound_controller.h"
#include "core/game_static.h"
#include "core/player/tutorial_state.h"
#include "engine/assets/bundle.h"
#include "engine/base/log.h"
#include "engine/scene/canvas.h"
#include "engine/ui/image.h"
#include "engine/ui/scroll_view.h"
#include "engine/ui/text_input.h"
#include "engine/ui/toggle.h"
#include "guild/club_war_notices.h"
#include "home/home_controller.h"

namespace vorn {

REGISTER_COMPONENT(ChatController)

namespace {

// The panel's horizontal offset when closed; open, it rests at 0.
constexpr float POS_X = -755;
constexpr float kSlideSeconds = 0.3f;
// Closed, the panel leaves only its handle at the screen's left edge. It then ranks under every other screen and popup,
// whose backgrounds and dims cover the handle; open, it takes its own order, above the screen that opened it. Closed,
// it also names the town's layer, so that it lies under the screens that a camera draws, which take later layers.
constexpr std::string_view kClosedLayer = "Home";
constexpr int kClosedOrder = 1;
// In seconds, for the clock in the login reply: with the server clock at 1000, times from 997 to
// 1003 leave it alone and 1004 sets it.
constexpr int kClockTolerance = 3;
constexpr Enums::TypeChat TYPE_END_CLUB_WAR = Enums::TypeChat::ClubWar;

// Can be empty, so callers test it before use.
Ref<HomeController> home() { return MainGameController::Instance().homeController.Get(); }

void readSeason(const RealtimeObject& clock, int64_t& now, int64_t& start, int64_t& end) {
  GameStatic::SetClock(now, clock.GetLong("time").Value());
  GameStatic::SetClock(start, clock.GetLong("start_time").Value());
  GameStatic::SetClock(end, clock.GetLong("end_time").Value());
}

bool isOff(int64_t time) {
  return time > GameStatic::SERVER_TIME + kClockTolerance || time < GameStatic::SERVER_TIME - kClockTolerance;
}

void takeClubWarSeason(const RealtimeObject& clock) {
  readSeason(clock, GameStatic::NOW_TIME_CLUB_WAR, GameStatic::START_TIME_CLUB_WAR, GameStatic::END_TIME_CLUB_WAR);
  GameStatic::CURRENT_SEASON_CLUB_WAR = clock.GetInt("season").Value();
  // The season's times are stored even without a home screen; only the banner needs one.
  if (!home()) return;
  const int64_t now = GameStatic::NOW_TIME_CLUB_WAR;
  // The start belongs to the season and the end does not: for a season from 100 to 200, the banner
  // shows at 100, while at 200 the home screen makes its own check.
  if (GameStatic::START_TIME_CLUB_WAR <= now && now < GameStatic::END_TIME_CLUB_WAR) {
    home()->ShowBannerClubWar(GameStatic::CURRENT_SEASON_CLUB_WAR);
  } else {
    home()->CheckShowBannerClubWarInHome();
  }
}

// Each part of the reply is optional. A missing one leaves the matching clocks as they were.
void takeClocks(const RealtimeObject& reply) {
  const int64_t time = reply.GetLong("time").Value();
  if (reply.ContainsKey("time") && isOff(time)) GameStatic::SetClock(GameStatic::SERVER_TIME, time);

  if (const RealtimeObject clock = reply.GetObject("time_club_war")) takeClubWarSeason(clock);
  if (const RealtimeObject clock = reply.GetObject("time_arena_skill")) {
    readSeason(clock, GameStatic::NOW_TIME_ARENA_SKILL, GameStatic::START_TIME_ARENA_SKILL,
               GameStatic::END_TIME_ARENA_SKILL);
    GameStatic::CURRENT_SEASON_ARENA_SKILL = clock.GetInt("season").Value();
    if (home()) home()->CheckTimerArenaSkill();
  }
  if (const RealtimeObject clock = reply.GetObject("time_hell_gate")) {
    readSeason(clock, GameStatic::NOW_TIME_HELL_GATE, GameStatic::START_TIME_HELL_GATE, GameStatic::END_TIME_HELL_GATE);
    if (home()) home()->CheckTimerHellGate();
  }
}

void receivedSystemMessage(const RealtimeObject& record) {
  if (KindOf(record) == TYPE_END_CLUB_WAR) ClubWarNotices::OnReceiveMessageEndSeason(record);
}

void onSendResultGameClubWarToClub(const JsonMap& result) {
  if (result.IsNullOrEmpty()) return;
  Log::Debug("{}", result.ToJson());
  SFSChat::API->SendChat("", ChatChannel::Club, Enums::TypeChat::ResultGameClubWar, result.ToSFSObject());
}

}  // namespace

void ChatController::OnCreate() {
  // This assignment replaces earlier handlers, so it must come before the += below. Each message
  // then goes to the cards first and to the guild war notices second.
  OnReceivedMessage = Bind(this, &ChatController::receivedChat);
  OnReceivedMessage += receivedSystemMessage;
  OnUpdateChatStatus = Bind(this, &ChatController::receivedUpdateChatStatus);
  OnUpdateNotifyGuild = Bind(this, &ChatController::receivedUpdateNotifyChangeMemberGuild);
  OnSharePet = Bind(this, &ChatController::onSharePet);
  OnShareTeam = Bind(this, &ChatController::onShareTeam);
  OnSendResultGameClubWar = onSendResultGameClubWarToClub;
  OnRequestJoinClub = Bind(this, &ChatController::updateRequestJoinClub);
  inputField->OnSubmit = Bind(this, [this](const std::string&) {
    if (enableQuickSend) onSendMessage();
  });
  hideBadges();
  // Must be read before the panel first closes, since rankClosed overwrites the canvas's order.
  openOrder = GetBasicCanvas()->SortingOrder();
  tabs[static_cast<int>(StateChat::Club)]->SetActive(MainGameController::Instance().ENABLE_GUILD);
}

void ChatController::InitChat(const RealtimeObject& reply) {
  // Dropping the old history first keeps a second login from showing messages twice.
  dataChat = {};
  for (const char* history : {"list_public_chat", "list_club_chat"}) {
    for (const RealtimeObject& record : reply.GetArray(history).Objects()) dataChat.Add(record);
  }
  takeClocks(reply);

  // The panel stays hidden while the tutorial step is 0 or higher.
  ShowMenuChat(TutorialState::STEP_TUTORIAL < 0);
  slideOut(0);
  // Even a slide of 0 seconds sets the Close state only in its completion callback. Finishing it
  // here makes the panel closed, and ranked as closed, before the messages are loaded.
  slide.Kill(/*complete=*/true);
  // Set directly and not through showChannel, which would also ask for the server time that this
  // reply can bring.
  stateChat = StateChat::All;
  setGUIByStage();
  reloadMessage();
  // Messages loaded from the history do not count as unread.
  hideBadges();
}

void ChatController::hideBadges() {
  notifyNew->SetActive(false);
  for (const Ref<Node>& badge : dicNotifyChannel) badge->SetActive(false);
}

void ChatController::DispatchNotify(StateChat channel, bool show) {
  // The channel may come straight from a message. A negative number turns into a very large index
  // here, so the one test below rejects unknown channels at both ends.
  const auto index = static_cast<size_t>(channel);
  if (index < dicNotifyChannel.size()) dicNotifyChannel[index]->SetActive(show);
}

void ChatController::onChangeChannel(int channel) {
  const auto chosen = static_cast<StateChat>(channel);
  // Runs even when the system channel is already on show, whereas the reload below is skipped for
  // the current channel.
  if (chosen == StateChat::System) notifyNew->SetActive(false);
  if (chosen != stateChat) showChannel(chosen);
}

void ChatController::showChannel(StateChat channel) {
  // Stored before the tabs change: if SetIsOn calls back into onChangeChannel, the channel already
  // matches and the call ends there.
  stateChat = channel;
  SFSChat::API->GetServerTime();
  setGUIByStage();
  reloadMessage();
}

void ChatController::setGUIByStage() {
  tabs[static_cast<int>(stateChat)]->SetIsOn(true);
  // The system channel is for reading only, so its input row is hidden.
  transformInput->SetActive(stateChat != StateChat::System);
}

void ChatController::RemoveChatLogClub() {
  dataChat.Forget(static_cast<int>(StateChat::Club));
  // Rebuilds the list even if All was already on show, unlike a tap on its tab.
  showChannel(StateChat::All);
}

void ChatController::ExpandChat() {
  // Messages that arrived while the panel was closed were only stored, so their cards are made
  // now.
  reloadMessage();
  if (stateChat == StateChat::System && home()) home()->ShowChatNotify(false);
  // Until the slide ends, onColapseChat neither opens nor closes the panel.
  stateCollapse = StateCollapse::Running;
  rankOpen();
  imageArrow->SetSprite(Resources::LoadSprite("btnClose"));
  btnCollapse->SetActive(false);
  // Stops a slide still under way without completing it, so a closing slide cannot mark the panel
  // closed after it has begun to open.
  slide.Kill();
  slide = Tweens::MoveAnchored(transformPanel, {0, 0}, kSlideSeconds).OnComplete(Bind(this, [this] {
    stateCollapse = StateCollapse::Open;
    MainGameController::Instance().HideHandFocusHome();
    // The back action is added only once the panel is fully open; slideOut takes it away again.
    AddActionBack(Bind(this, &ChatController::onCloseChat));
  }));
}

void ChatController::onCloseChat() { slideOut(kSlideSeconds); }

// Every way of closing ends here. The input loses focus and the emoji picker is hidden at once,
// while the closed rank and the stop of the emoji animation wait for the end of the slide, when
// the cards are out of sight.
void ChatController::slideOut(float seconds) {
  RemoveBasicModule();
  inputField->Unfocus();
  transformEmoji->SetActive(false);
  stateCollapse = StateCollapse::Running;
  imageArrow->SetSprite(Resources::LoadSprite("btnOpen"));
  btnCollapse->SetActive(true);
  slide.Kill();
  slide = Tweens::MoveAnchored(transformPanel, {POS_X, 0}, seconds).OnComplete(Bind(this, [this] {
    stateCollapse = StateCollapse::Close;
    rankClosed();
    animateEmoji(false);
  }));
}

void ChatController::rankOpen() {
  const Ref<Canvas> canvas = GetBasicCanvas();
  // Undoes the layer that rankClosed set; the order from OnCreate is then put back.
  canvas->InheritSorting();
  canvas->SetSortingOrder(openOrder);
}

void ChatController::rankClosed() {
  const Ref<Canvas> canvas = GetBasicCanvas();
  canvas->SetSortingLayer(kClosedLayer);
  canvas->SetSortingOrder(kClosedOrder);
}

// The badge goes out on every tap, even one made during a slide, which otherwise does nothing.
void ChatController::onColapseChat() {
  notifyNew->SetActive(false);
  if (stateCollapse == StateCollapse::Open) {
    onCloseChat();
  } else if (stateCollapse == StateCollapse::Close) {
    ExpandChat();
  }
}

void ChatController::onOpenClub() {
  // Closes without a slide, so the panel is not still moving as the guild screen opens.
  CallCollapseChat();
  PlayButtonSound();
  MainGameController::Instance().ShowGuild();
}

}  // namespace vorn
