/*
 * Builds the guild hall from the server's guild data and keeps it current while it is open.
 * OnCreate wires the buttons and panels once, OnEnable prepares the realtime connection, and
 * OnShow fills the view and resets its panels. Both OnShow and a later refresh go through
 * initData, which stores the members and the player's role and starts the line-up of leading
 * members. The role must be stored first, because the edit button and the request dot depend on
 * it. The line-up then loads one slot at a time, each finished slot starting the next.
 */
#include "guild/guild_hall_manager.h"

#include <algorithm>

#include "app/main_game_controller.h"
#include "app/reload.h"
#include "app/sound_controller.h"
#include "boot/localised.h"
#include "core/game_static.h"
#include "core/game_utilities.h"
#include "core/player/user_info.h"
#include "core/timer_controller.h"
#include "core/utilities/formatting.h"
#include "core/utilities/scene.h"
#include "core/whole_numbers.h"
#include "engine/base/log.h"
#include "engine/scene/main_thread.h"
#include "engine/ui/button.h"
#include "engine/ui/text.h"
#include "guild/guild_boss/guild_boss_controller.h"
#include "guild/hall/edit_guild_controller.h"
#include "guild/hall/guild_rights.h"
#include "guild/hall/leading_member.h"
#include "guild/hall/member_guild_controller.h"
#include "guild/hall/request_join_guild.h"
#include "guild/logo_guild.h"
#include "home/back_component.h"
#include "net/http/service_helper.h"
#include "net/realtime/mode_connections.h"
#include "rewards/newbie_mission_helper.h"

namespace vorn {

REGISTER_COMPONENT(GuildHallManager)
ON_RELOAD(GuildHallManager::DisposeEvent)

namespace {

// Upper limit of the line-up; the number of slots in listLeadingmember can lower it further in
// showNextMember.
constexpr int kShownMembers = 9;
constexpr int kBackBarOrder = 10;

MainGameController& router() { return MainGameController::Instance(); }

}  // namespace

// These actions are static and outlive any one hall, so a reload has to empty them or callbacks
// from before it would still run.
void GuildHallManager::DisposeEvent() {
  OnClose.Clear();
  OnComplete.Clear();
}

void GuildHallManager::OnCreate() {
  btnInfo->OnClick = Bind(this, &GuildHallManager::onClickShowInfo);
  btnBoss->OnClick = Bind(this, &GuildHallManager::onClickShowBoss);
  btnShop->OnClick = Bind(this, &GuildHallManager::onClickShowShop);
  btnClubWar->OnClick = Bind(this, &GuildHallManager::onClickClubWar);
  btnRequestJoin->OnClick = Bind(this, &GuildHallManager::onClickShowRequestJoin);
  btnEdit->OnClick = Bind(this, &GuildHallManager::onClickShowEditInfo);
  btnOutGuild->OnClick = Bind(this, &GuildHallManager::onClickOutGuild);
  // The dots are looked up by name, and the two ShowNotify methods check for null before using
  // them.
  notifyRequest = btnRequestJoin->GetNode()->Find("notify");
  notifyBoss = btnBoss->GetNode()->Find("notify");
  if (const Ref<BackComponent> back = GameUtilities::CreateBackComponent(transformController)) {
    back->InitData(Bind(this, &GuildHallManager::onClickClose), {}, kBackBarOrder);
  }
  // These hooks are added, not assigned, so they belong here and not in OnShow, which runs on each
  // opening and would multiply them.
  MemberGuildLayout->UpdateInfoData += Bind(this, &GuildHallManager::UpdateInfoGuild);
  EditGuildLayout->UpdateInfoData += Bind(this, &GuildHallManager::UpdateInfoGuild);
  MemberGuildLayout->ActionKickUser += Bind(this, &GuildHallManager::sendMessageKickMember);
  for (const Ref<LeadingMember>& slot : listLeadingmember) {
    // Each slot's completion drives the chain in loadTopMemberComplete; a slot that never reports
    // leaves the later ones hidden.
    slot->LoadPetComplete += Bind(this, &GuildHallManager::loadTopMemberComplete);
  }
}

// The line-up's upgrade hooks hide and show the hall, so the listener is replaced rather than added again.
void GuildHallManager::OnEnable() {
  // Armed on each enabling, since a login takes it and DisConnectSmartfox clears it.
  onLoginComplete = Bind(this, &GuildHallManager::onUpdateStatus);
  // The connection component is added once and reused by later enablings.
  if (!_SFSGuild) _SFSGuild = transformSFS->Add<SFSGuild>();
  const SmartFoxBasic::ResponseListener listener = Bind(this, &GuildHallManager::handleReponse);
  _SFSGuild->RemoveListenerResponse(listener);
  _SFSGuild->AddListenerResponse(listener);
  // Connects only after the listener is in place, so that the login's answer finds it.
  _SFSGuild->ConnectSmartFox();
}

Ref<SmartFoxBasic> GuildHallManager::SmartFox() const { return _SFSGuild; }

void GuildHallManager::OnShow(const JsonMap& dataGuild) {
  SetActive(true);
  // HideGuildHall switches off only this inner node, so activating the hall itself would not bring
  // the view back.
  transformController->SetActive(true);
  initData(dataGuild);
  showInfoBox();
  MemberGuildLayout->SetActive(false);
  RequestJoinLayout->SetActive(false);
  EditGuildLayout->SetActive(false);
  // The boss panel survives between openings; one left open must lose its back action as well as
  // its view.
  if (guildBossController) {
    removeActionBack(Bind(this, &GuildHallManager::actionCloseGuildBoss));
    guildBossController->SetActive(false);
    guildBossController->HideGuildBoss();
  }
  btnClubWar->SetActive(static_cast<bool>(router().GetDataEventByKey("club_war")));
  showStatusClubWar();
  ShowNotifyBoss(NOTIFY_RAID);
  // Runs after the view is filled, so whoever waited for the hall finds it ready.
  OnComplete.Take()();
  NewbieMissionHelper::UpdateMission("join_guild", 1, -1);
  AddActionBack(Bind(this, &GuildHallManager::onClickClose));
}

void GuildHallManager::HideGuildHall() { transformController->SetActive(false); }

void GuildHallManager::initData(const JsonMap& dataGuild) {
  dataInfo = dataGuild.GetDictionary("club_info");
  listMembers = dataGuild.GetList("members").Maps();
  const JsonMap myInfo = dataGuild.GetDictionary("my_info");
  // Needed before ShowNotifyRequest and before the requests' answer, both of which ask what this
  // role may do.
  myRole = myInfo.GetInt("role");
  UserInfo::SetClubId(myInfo.GetString("club_id"));
  UserInfo::ClubName = dataInfo.GetString("name");
  // Restarts the line-up at the first member, as a previous run has left the index past the slots
  // it showed.
  indexMember = 0;
  showLeadingMember();
  ShowNotifyRequest(false);
  ServiceHelper::Instance().OnGetRequestJoinGuild(Bind(this, &GuildHallManager::onGetRequestsForDot));
}

void GuildHallManager::onGetRequestsForDot(const std::string& result) {
  const JsonMap answer = GameUtilities::ParseStringToDictionary(result);
  // Only ever turns the dot on: initData has turned it off, so a failed answer or an empty list
  // leaves it hidden.
  if (answer.GetInt("code") == 1 && answer.GetList("data").Count() > 0) ShowNotifyRequest(true);
}

void GuildHallManager::UpdateInfoGuild() {
  ServiceHelper::Instance().Waited().OnGetInfoGuild(Bind(this, &GuildHallManager::onGetInfoGuildComplete));
}

void GuildHallManager::onGetInfoGuildComplete(const std::string& result) {
  const JsonMap answer = GameUtilities::ParseStringToDictionary(result);
  // A failed refresh keeps the data and view already shown.
  if (answer.GetInt("code") != 1) return;
  initData(answer.GetDictionary("data"));
  // The open member panel was given the old list, so it is handed the new one.
  if (MemberGuildLayout->ActiveSelf()) MemberGuildLayout->OnShow(listMembers, myRole.Value(), this);
  showInfoBox();
}

void GuildHallManager::showInfoBox() {
  logoGuild->InitFrom(dataInfo);
  txtName->SetText(dataInfo.GetString("name"));
  txtNumMember->SetText(fmt::format("{}/{}", dataInfo.GetInt("quantity"), dataInfo.GetInt("max_quantity")));
  btnEdit->SetActive(GuildRights::MayEdit(myRole.Value()));
}

void GuildHallManager::showLeadingMember() {
  // With 12 members this gives 9, with 4 it gives 4, and with none the line-up stays empty.
  maxMember = std::min(static_cast<int>(listMembers.size()), kShownMembers);
  // Hides slots filled from an earlier, longer list.
  for (const Ref<LeadingMember>& slot : listLeadingmember) slot->SetActive(false);
  showNextMember();
}

void GuildHallManager::showNextMember() {
  // Ends the chain: with 4 members the indexes 0 to 3 are shown and index 4 stops here.
  if (indexMember >= maxMember || indexMember >= static_cast<int>(listLeadingmember.size())) return;
  const Ref<LeadingMember>& slot = listLeadingmember[indexMember];
  slot->SetActive(true);
  slot->Init(listMembers[indexMember]);
}

// Queued, so that the next slot does not start inside the callback of the one before it.
void GuildHallManager::loadTopMemberComplete() {
  MainThread::Post([self = Ref<GuildHallManager>(this)] {
    // The hall may have been destroyed before the queued call runs.
    if (!self) return;
    ++self->indexMember;
    self->showNextMember();
  });
}

void GuildHallManager::showStatusClubWar() {
  const int64_t start = GameStatic::START_TIME_CLUB_WAR;
  const int64_t now = GameStatic::NOW_TIME_CLUB_WAR;
  const Ref<Node> countdownBox = txtTimerEndClubWar->GetNode()->Parent();
  // The hall can be shown again while a countdown runs, so the old timer goes before a new one is
  // made.
  if (timerControllerClubWar) std::exchange(timerControllerClubWar, nullptr)->DestroyTimer();
  // Once the start is reached, the icon replaces the countdown. With start 1000 and now 400, a
  // countdown of 600 seconds is shown instead.
  if (now >= start) {
    countdownBox->SetActive(false);
    goIconWar->SetActive(true);
    return;
  }
  countdownBox->SetActive(true);
  goIconWar->SetActive(false);
  timerControllerClubWar = GameUtilities::CreateTimer(transformController);
  timerControllerClubWar->InitTimer(
      IntDifference(start, now),
      [label = txtTimerEndClubWar](int seconds) { label->SetText(GameUtilities::ConvertSecondToHHMMSS(seconds)); },
      [self = Ref<GuildHallManager>(this), countdownBox] {
        if (!self) return;
        countdownBox->SetActive(false);
        self->goIconWar->SetActive(true);
        // The field is emptied before the timer is destroyed, so a later showStatusClubWar does
        // not destroy it twice.
        if (self->timerControllerClubWar) std::exchange(self->timerControllerClubWar, nullptr)->DestroyTimer();
      });
}

void GuildHallManager::ShowNotifyBoss(bool isShow) {
  if (notifyBoss) notifyBoss->SetActive(isShow);
}

void GuildHallManager::ShowNotifyRequest(bool isShow) {
  // A member whose role may not answer requests never sees the dot, even when requests are
  // waiting.
  if (notifyRequest) notifyRequest->SetActive(isShow && GuildRights::MayAnswerRequests(myRole.Value()));
}

}  // namespace vorn
