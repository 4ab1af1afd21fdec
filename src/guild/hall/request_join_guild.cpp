/*
 * Shows the players who ask to join the guild, lets officers accept or decline them, and posts
 * recruitment messages to the chat. OnShow clears the panel and asks for the requests; the panel
 * appears only once the answer arrives. Accept and decline remember the player's id, send it, and
 * drop the row when the answer says that the request is settled. A recruitment post locks further
 * posts for a cooldown whose start is saved in the preferences, so checkShowRecruitBox can restore
 * the lock on a later opening.
 */
#include "guild/hall/request_join_guild.h"

#include <algorithm>

#include "app/main_game_controller.h"
#include "app/sound_controller.h"
#include "boot/localised.h"
#include "core/game_static.h"
#include "core/game_utilities.h"
#include "core/player/user_info.h"
#include "core/utilities/scene.h"
#include "core/utilities/settings.h"
#include "engine/base/log.h"
#include "engine/ui/button.h"
#include "engine/ui/text.h"
#include "engine/ui/text_input.h"
#include "guild/guild_hall_manager.h"
#include "guild/hall/guild_rights.h"
#include "guild/hall/member_guild_item.h"
#include "net/http/service_helper.h"
#include "net/realtime/sfs_chat.h"
#include "ui/popup_controller.h"
#include "ui/widgets/number_image.h"
#include "ui/widgets/user_avatar.h"

namespace vorn {

REGISTER_COMPONENT(RequestJoinGuildItem)
REGISTER_COMPONENT(RequestJoinGuild)

namespace {

// The answer code for a player who is already in another guild, returned to an accept or a
// decline.
constexpr int kJoinedElsewhere = -1;

void bubble(const std::string& text) { PopupController::Instance().ShowAlertBubble(text); }

void openProfile(const std::string& userId, int serverId) {
  MainGameController::Instance().ShowProfile(userId, serverId, "default", {});
}

}  // namespace

void RequestJoinGuildItem::OnCreate() {
  btnAccept->OnClick = Bind(this, &RequestJoinGuildItem::onClickAccept);
  btnDecline->OnClick = Bind(this, &RequestJoinGuildItem::onClickDecline);
  btnView->OnClick = Bind(this, &RequestJoinGuildItem::onClickView);
  userAvatar->SetActionClick(Bind(this, &RequestJoinGuildItem::onClickView));
}

// Without permission the row still shows the player and opens the profile, but has no answer
// buttons.
void RequestJoinGuildItem::Init(const JsonMap& record, bool isPermission) {
  dataItem = record;
  idUser = record.GetString("user_id");
  serverId = record.GetInt("server_id");
  txtName->SetText(record.GetString("full_name"));
  const OnlineState online = OnlineState::Of(record.GetInt("last_request"));
  txtOnline->SetText(online.text);
  txtOnline->SetColor(online.color);
  userAvatar->InitData(record.GetInt("avatar_id").Value(), "", true);
  btnAccept->SetActive(isPermission);
  btnDecline->SetActive(isPermission);
  ShowGuildLevel(*level, sprites, record.GetLong("exp"));
}

void RequestJoinGuildItem::onClickAccept() {
  OnAccept(idUser);
  PlayButtonSound();
}

void RequestJoinGuildItem::onClickDecline() {
  OnDecline(idUser);
  PlayButtonSound();
}

void RequestJoinGuildItem::onClickView() {
  openProfile(idUser, serverId.Value());
  PlayButtonSound();
}

void RequestJoinGuild::OnCreate() {
  btnClose->OnClick = Bind(this, &RequestJoinGuild::OnClose);
  btnRecruit->OnClick = Bind(this, &RequestJoinGuild::onClickRecruit);
  inputFieldDescription->SetCharacterLimit(kRecruitLimit);
}

void RequestJoinGuild::OnShow(const Ref<GuildHallManager>& hall) {
  guildHall = hall;
  // Cleared before the request goes out, so rows of the last opening are gone even if the answer
  // fails.
  GameUtilities::ClearTransform(transContainerItem);
  listMember.clear();
  txtNone->SetActive(false);
  // Needs both the role and the game's own switch for the recruit box.
  transRecruitBox->SetActive(GuildRights::MayRecruit(hall->MyRole()) &&
                             MainGameController::Instance().ENABLE_GUILD_BOX_RECRUIT);
  inputFieldDescription->SetText("");
  ServiceHelper::Instance().Waited().OnGetRequestJoinGuild(Bind(this, &RequestJoinGuild::onGetRequestComplete));
}

void RequestJoinGuild::OnClose() {
  SetActive(false);
  PlayButtonSound();
}

// The countdown stops with the panel; the next opening works out the lock again from the saved
// time.
void RequestJoinGuild::OnDisable() { StopAllRoutines(); }

void RequestJoinGuild::onGetRequestComplete(const std::string& result) {
  // Activated on failure as well, and before checkShowRecruitBox, because restartTimer starts
  // nothing on an inactive node.
  SetActive(true);
  const JsonMap answer = GameUtilities::ParseStringToDictionary(result);
  if (answer.GetInt("code") == 1) {
    ListRequest = answer.GetList("data").Maps();
    // An empty list clears the red dot, so opening the panel also corrects an outdated one.
    if (guildHall) guildHall->ShowNotifyRequest(!ListRequest.empty());
    showRows();
  }
  checkShowRecruitBox();
}

void RequestJoinGuild::showRows() {
  GameUtilities::ClearTransform(transContainerItem);
  listMember.clear();
  // Without a hall the role is unknown, so the rows come without answer buttons.
  const bool mayAnswer = guildHall && GuildRights::MayAnswerRequests(guildHall->MyRole());
  for (const JsonMap& record : ListRequest) {
    const Ref<RequestJoinGuildItem> row = prefabItem->Clone(transContainerItem)->Get<RequestJoinGuildItem>();
    row->GetNode()->SetActive(true);
    row->Init(record, mayAnswer);
    row->OnAccept += Bind(this, &RequestJoinGuild::onAcceptMember);
    row->OnDecline += Bind(this, &RequestJoinGuild::onDeclineMember);
    listMember.push_back(row);
  }
  showWhenEmpty();
}

// An empty list says so, and tells a member who cannot answer requests who does.
void RequestJoinGuild::showWhenEmpty() {
  const bool mayAnswer = guildHall && GuildRights::MayAnswerRequests(guildHall->MyRole());
  txtNone->SetActive(listMember.empty());
  txtNone->SetText(Localised(mayAnswer ? "guild_requests_none" : "guild_requests_none_member"));
}

void RequestJoinGuild::onAcceptMember(const std::string& idUser) {
  const JsonMap guild = guildHall->DataInfo();
  // Checked against the hall's current record, so at 30 of 30 no request is sent and the row
  // stays.
  if (guild.GetInt("quantity") >= guild.GetInt("max_quantity")) {
    return bubble(Localised("already_enough_members"));
  }
  // The answer does not carry the player's id, so it is kept here for the handler.
  idInteract = idUser;
  ServiceHelper::Instance().Waited().OnAcceptNewMemberGuild(Bind(this, &RequestJoinGuild::onAcceptComplete), idUser);
}

void RequestJoinGuild::onAcceptComplete(const std::string& result) {
  const ClampedInt code = GameUtilities::ParseStringToDictionary(result).GetInt("code");
  if (code == 1) {
    // The row goes first, so that the check for an empty list below already sees it gone.
    removeRequest(idInteract);
    guildHall->UpdateInfoGuild();
    guildHall->SendMessageAcceptJoinMember(idInteract);
    guildHall->SendMessageChangeMemberJoinGuild(UserInfo::ClubId(), 1);
  } else if (code == kJoinedElsewhere) {
    bubble(Localised("this_user_has_joined_another_guild"));
    removeRequest(idInteract);
  }
  // Once the last request is answered, both the stored flag and the visible red dot are cleared.
  if (listMember.empty()) {
    GuildHallManager::NOTIFY_REQUEST = false;
    guildHall->ShowNotifyRequest(false);
  }
}

void RequestJoinGuild::onDeclineMember(const std::string& idUser) {
  idInteract = idUser;
  ServiceHelper::Instance().Waited().OnDeclineNewMemberGuild(Bind(this, &RequestJoinGuild::onDeclineComplete), idUser);
}

void RequestJoinGuild::onDeclineComplete(const std::string& result) {
  const ClampedInt code = GameUtilities::ParseStringToDictionary(result).GetInt("code");
  // In both cases nothing is left to answer; any other code keeps the row for another try.
  if (code == 1 || code == kJoinedElsewhere) removeRequest(idInteract);
}

// Removes the player from the rows and from the records, which have to stay in step, and then
// refreshes the text for an empty list.
void RequestJoinGuild::removeRequest(const std::string& idUser) {
  std::erase_if(listMember, [&](const Ref<RequestJoinGuildItem>& row) {
    if (row->IdUser() != idUser) return false;
    row->GetNode()->Destroy();
    return true;
  });
  std::erase_if(ListRequest, [&](const JsonMap& record) { return record.GetString("user_id") == idUser; });
  showWhenEmpty();
}

void RequestJoinGuild::checkShowRecruitBox() {
  const std::string stored = GameUtilities::GetStringPref(kRecruitTime, "", true);
  // Nothing has been saved, so no cooldown can be running.
  if (stored.empty()) return lockRecruit(false);
  // If the cooldown were 600, a post saved at 1000 would lock until 1600; at a server time of
  // 1400, 200 seconds remain.
  timeNextRecruit = JsonValue(stored).ToLong() + COOL_DOWN_RECRUIT_TIME;
  timeRemain = timeNextRecruit - GameStatic::SERVER_TIME;
  // The exact end still counts as locked; the timer's first tick then releases it.
  if (timeNextRecruit >= GameStatic::SERVER_TIME) {
    lockRecruit(true);
    restartTimer();
  } else {
    StopAllRoutines();
    lockRecruit(false);
  }
}

// The button itself stays usable while locked, so that a tap can tell how long is left.
void RequestJoinGuild::lockRecruit(bool locked) { isLockRecruit = locked; }

void RequestJoinGuild::onClickRecruit() {
  PlayButtonSound();
  if (isLockRecruit) return bubble(Localised("recruitment_post_after", timeRemain));
  const std::string content = inputFieldDescription->GetText();
  if (content.empty()) return bubble(Localised("input_content_recruitment"));
  // A post on a chat that is down would be lost, so the text stays and nothing is locked.
  if (!SFSChat::API || !SFSChat::API->IsConnectSuccess) return bubble(Localised("connection_error"));
  // Copied first, so that removing the slogan from the message leaves the hall's own record whole.
  const JsonMap guild = guildHall->DataInfo().ShallowCopy();
  guild.Remove("slogan");
  const JsonMap message{{"content", content}, {"info_guild", guild}};
  SFSChat::API->SendNotifyJoinClub(RealtimeObject::FromJson(message));
  bubble(Localised("recruitment_post_complete"));
  inputFieldDescription->SetText("");
  onSendMassageComplete();
}

void RequestJoinGuild::onSendMassageComplete() {
  Log::Debug("onSendMassageComplete");
  lockRecruit(true);
  // Saved as the time of the post, not the end of the lock; checkShowRecruitBox adds the cooldown
  // when it reads it back.
  GameUtilities::SaveDataPref(kRecruitTime, std::to_string(GameStatic::SERVER_TIME), true);
  timeNextRecruit = ClampedLong(GameStatic::SERVER_TIME) + COOL_DOWN_RECRUIT_TIME;
  timeRemain = ClampedLong(COOL_DOWN_RECRUIT_TIME);
  inputFieldDescription->SetText("");
  restartTimer();
}

void RequestJoinGuild::restartTimer() {
  // Stops the running timer first, so that there is one countdown at a time. This ends every
  // routine of the component, which would matter to any other routine added here.
  StopAllRoutines();
  if (GetNode()->ActiveInTree()) StartRoutine(runTimer());
}

Routine RequestJoinGuild::runTimer() {
  while (true) {
    co_await RealSeconds(1);
    // Worked out from the end time on each tick instead of subtracting one, so late ticks do not
    // add up to a longer lock.
    timeRemain = ClampedLong(SecondsUntil(timeNextRecruit.Value()));
    if (timeRemain < 1) {
      // Set to zero so that a negative remainder from a late tick is never kept.
      timeRemain = ClampedLong{};
      lockRecruit(false);
      co_return;
    }
  }
}

}  // namespace vorn
