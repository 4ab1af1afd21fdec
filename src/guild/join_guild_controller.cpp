/*
 * Shows the guilds a player may ask to join and keeps the ids of pending requests in step with the
 * server's answers. The loaded records stay in listData, while listShown holds what is on view, so
 * a search can narrow the list and an answer can redraw it without losing the search. The creation
 * box shares the screen and swaps places with the list. A realtime connection opens on enabling
 * and drops on closing; a "join_guild" push on it shuts the screen and opens the guild.
 */
#include "guild/join_guild_controller.h"

#include <algorithm>

#include "app/chat_notices.h"
#include "app/main_game_controller.h"
#include "app/reload.h"
#include "app/sound_controller.h"
#include "boot/localised.h"
#include "core/constants/server_command.h"
#include "core/game_utilities.h"
#include "core/utilities/formatting.h"
#include "core/utilities/scene.h"
#include "core/utilities/text.h"
#include "engine/base/log.h"
#include "engine/ui/button.h"
#include "engine/ui/recycling_list.h"
#include "engine/ui/text_input.h"
#include "guild/guild_hall_manager.h"
#include "guild/hall/create_new_guild.h"
#include "guild/hall/join_guild_item.h"
#include "home/home_controller.h"
#include "net/http/service_helper.h"
#include "net/realtime/mode_connections.h"
#include "ui/popup_controller.h"

namespace vorn {

REGISTER_COMPONENT(JoinGuildController)
ON_RELOAD(JoinGuildController::DisposeEvent)

namespace {

MainGameController& router() { return MainGameController::Instance(); }

}  // namespace

void JoinGuildController::DisposeEvent() { OnComplete.Clear(); }

void JoinGuildController::OnCreate() {
  btnClose->OnClick = Bind(this, &JoinGuildController::onClickClose);
  btnCreate->OnClick = Bind(this, &JoinGuildController::onClickCreate);
  btnFind->OnClick = Bind(this, &JoinGuildController::onClickFind);
  // The creation box's events are added to, while the hooks of JoinGuildItem below belong to the
  // class and are overwritten, so taps on rows go to the controller that was created last.
  CreateGuild->OnCreateNewGuildComplete += Bind(this, &JoinGuildController::onCreateGuildComplete);
  CreateGuild->OnClose += Bind(this, &JoinGuildController::onCloseCreateGuild);
  JoinGuildItem::OnClickJoin = Bind(this, &JoinGuildController::onClickJoinGuild);
  JoinGuildItem::OnClickCancel = Bind(this, &JoinGuildController::onCancelJoinGuild);
}

void JoinGuildController::OnEnable() {
  if (!_SFSGuild) _SFSGuild = transformSFS->Add<SFSGuild>();
  const SmartFoxBasic::ResponseListener listener = Bind(this, &JoinGuildController::handleReponse);
  // _SFSGuild outlives a disabling, so the listener is taken off before it is added; otherwise a
  // second enabling could leave it registered twice.
  _SFSGuild->RemoveListenerResponse(listener);
  _SFSGuild->AddListenerResponse(listener);
  _SFSGuild->ConnectSmartFox();
}

void JoinGuildController::OnShow() {
  SetActive(true);
  // The list stays hidden until initItemNew() shows it, so rows from an earlier visit are not seen
  // while the call runs or after it fails.
  optimizeScrollView->SetActive(false);
  onCloseCreateGuild();
  listData.clear();
  ServiceHelper::Instance().Waited().OnGetDataAllGuild(Bind(this, &JoinGuildController::getDataAllGuildComplete));
  AddActionBack(Bind(this, &JoinGuildController::onClickClose));
}

void JoinGuildController::getDataAllGuildComplete(const std::string& result) {
  const JsonMap answer = GameUtilities::ParseStringToDictionary(result);
  if (answer.GetInt("code") != 1) return;
  const JsonMap data = answer.GetDictionary("data");
  listData = data.GetList("clubs").Maps();
  // Both lists are replaced whole: the server's answer overrides requests noted locally since the
  // last load.
  listIDRequest.clear();
  for (const JsonValue& id : data.GetList("requests")) listIDRequest.push_back(id.ToString());
  initItemNew(listData);
  OnComplete.Take()();
}

void JoinGuildController::initItemNew(const std::vector<JsonMap>& list) {
  listShown = list;
  optimizeScrollView->SetActive(true);
  optimizeScrollView->SetRows(listShown, listIDRequest);
  optimizeScrollView->InitData(prefabItem, JoinGuildScroller::kRowHeight);
  // Position 0 starts a new list at its top; reloadRows() passes the current position instead, so
  // that a join or cancel does not make the list jump.
  optimizeScrollView->Scroller->ReloadData(0);
}

void JoinGuildController::reloadRows() {
  // Draws listShown rather than listData, so a search result stays narrowed after a join or
  // cancel.
  optimizeScrollView->SetRows(listShown, listIDRequest);
  optimizeScrollView->Scroller->ReloadData(optimizeScrollView->Scroller->ScrollPosition());
}

void JoinGuildController::onClickJoinGuild(const std::string& id) {
  // The answer handler receives only the reply text, so the guild's id waits here for it.
  idInteract = id;
  Log::Debug("onClickJoinGuild {}", id);
  ServiceHelper::Instance().Waited().OnRequestJoinGuild(Bind(this, &JoinGuildController::onJoinGuildComplete), id);
}

void JoinGuildController::onJoinGuildComplete(const std::string& result) {
  Log::Debug("onJoinGuildComplete {}", result);
  if (GameUtilities::ParseStringToDictionary(result).GetInt("code") != 1) return;
  ChatNotices::OnRequestJoinClub(idInteract, true);
  // The check keeps an id from being listed twice.
  if (std::ranges::find(listIDRequest, idInteract) == listIDRequest.end()) listIDRequest.push_back(idInteract);
  reloadRows();
}

void JoinGuildController::onCancelJoinGuild(const std::string& id) {
  idInteract = id;
  ServiceHelper::Instance().Waited().OnCancelJoinGuild(Bind(this, &JoinGuildController::onCancelJoinGuildComplete), id);
}

void JoinGuildController::onCancelJoinGuildComplete(const std::string& result) {
  Log::Debug("onCancelJoinGuildComplete {}", result);
  if (GameUtilities::ParseStringToDictionary(result).GetInt("code") != 1) return;
  ChatNotices::OnRequestJoinClub(idInteract, false);
  std::erase(listIDRequest, idInteract);
  reloadRows();
}

std::string JoinGuildController::soughtName() const { return Utf8::ToLower(inputFind->GetText()); }

// A search only narrows the list, so a list as long as the whole one is the whole one; and it shows its rows from the
// top.
bool JoinGuildController::findListsWhatIsShown() const {
  return soughtName().empty() && listShown.size() == listData.size() &&
         optimizeScrollView->Scroller->ScrollPosition() == 0;
}

std::string_view JoinGuildController::WhyTapInertBelow(const Node& control) const {
  // Nodes are compared by address. An empty answer means that the tap does something, or that the
  // control is not the search button.
  if (&control != btnFind->GetNode().Get() || !findListsWhatIsShown()) return {};
  return "with nothing typed, a search lists every guild from the top, as the list does";
}

void JoinGuildController::onClickFind() {
  if (findListsWhatIsShown()) return PlayButtonSound();
  const std::string sought = soughtName();
  if (sought.empty()) {
    initItemNew(listData);
  } else {
    std::vector<JsonMap> found;
    for (const JsonMap& record : listData) {
      // Both sides are in lower case and the match may sit anywhere in the name: typing "RAG"
      // finds "Dragons".
      if (Utf8::ToLower(record.GetString("name")).find(sought) != std::string::npos) found.push_back(record);
    }
    if (found.empty()) PopupController::Instance().ShowAlertBubble(Localised("guild_not_found"));
    // With no match the empty result is still shown, so the list goes blank beside the notice.
    initItemNew(found);
  }
  PlayButtonSound();
}

void JoinGuildController::onClickCreate() {
  CreateGuild->OnShow();
  transAllGuild->SetActive(false);
  PlayButtonSound();
}

void JoinGuildController::onCloseCreateGuild() {
  transAllGuild->SetActive(true);
  CreateGuild->SetActive(false);
}

void JoinGuildController::onCreateGuildComplete() {
  GuildHallManager::NOTIFY_RAID = true;
  HomeController::DispatchNotify(Enums::RedDotNotify::Guild, true, true);
  // With the creation box still open this only steps back to the list and does not disconnect,
  // hence the explicit disconnect() that follows.
  onClickClose();
  disconnect();
  router().ShowGuild();
  router().DestroyJoinGuild();
}

// The list may be destroyed by what follows, so nothing of it is touched afterwards.
void JoinGuildController::handleReponse(const std::string& cmd, const RealtimeObject& params) {
  if (cmd != ServerCommand::PING_SERVER) Log::Debug("JoinGuild {} {}", cmd, params.ToJson());
  if (cmd != ServerCommand::MESSAGE_TO_USER_GUILD || params.GetString("type") != "join_guild") return;
  // A hidden screen ignores the acceptance, so the player is not pulled out of another screen.
  if (!GetNode()->ActiveInTree()) return;
  PopupController::Instance().ShowAlertBubble(GameUtilities::UppercaseFirst(Localised("join_guild_success")));
  disconnect();
  closeScreen();
  router().ShowGuild();
}

void JoinGuildController::onClickClose() {
  PlayButtonSound();
  if (CreateGuild->ActiveSelf()) {
    onCloseCreateGuild();
    // The step back from the creation box needs a fresh back action, so that the next back press
    // closes the list itself.
    return AddActionBack(Bind(this, &JoinGuildController::onClickClose));
  }
  closeScreen();
}

void JoinGuildController::closeScreen() {
  onCloseCreateGuild();
  SetActive(false);
  disconnect();
  RemoveBasicModule();
}

void JoinGuildController::disconnect() {
  // The connection object is missing until the first OnEnable(). It is kept after disconnecting,
  // and the next OnEnable() connects it again.
  if (!_SFSGuild) return;
  _SFSGuild->RemoveListenerResponse();
  _SFSGuild->Disconnect();
}

}  // namespace vorn
