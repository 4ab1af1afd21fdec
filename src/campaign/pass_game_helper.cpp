/*
 * Passes a stage without a battle, in the tower, the campaign, the guardian hunt or the ancient
 * treasure. ProcessPass picks the mode's function, which sends its requests one after another,
 * each from the callback of the one before. The last answer goes to the mode's endGame function,
 * which shows the result through handleWinGameComplete and brings the mode's screen back. The pass
 * itself travels along in the callbacks, since nothing here stores it.
 */
#include "campaign/pass_game_helper.h"

#include "app/home_notices.h"
#include "app/main_game_controller.h"
#include "app/screen_opener.h"
#include "battle/screen/end_game_result.h"
#include "boot/loading_controller.h"
#include "boot/localised.h"
#include "campaign/battle/campaign_progress.h"
#include "campaign/map/campaign_controller.h"
#include "core/game_static.h"
#include "core/player/user_info.h"
#include "core/utilities/parsing.h"
#include "core/utilities/records.h"
#include "core/utilities/settings.h"
#include "engine/base/log.h"
#include "modes/pve/hunt_guardian/hunt_guardian_controller.h"
#include "modes/pve/tower/tower_controller.h"
#include "net/http/service_helper.h"
#include "net/realtime/sfs_chat.h"
#include "rewards/newbie_mission_helper.h"
#include "rewards/quest_daily_helper.h"
#include "ui/popup_controller.h"
#include "ui/rewards/gift_manager.h"

namespace vorn {
namespace {

/// Stands in for the battle's log.
constexpr const char* kPassLog = "pass_game";
constexpr float kResultDelay = 0.3f;

MainGameController& game() { return MainGameController::Instance(); }
ServiceHelper& service() { return ServiceHelper::Instance(); }
/// A step of a pass: the player waits behind the overlay, which each step holds on to the next.
ServiceHelper& waited() { return ServiceHelper::Instance().Waited(); }
bool isAccepted(const JsonMap& answer) { return answer.GetInt("code") == 1; }
JsonMap teamOf(const JsonMap& pass) { return pass.GetDictionary("dataTeam"); }

JsonMap giftIn(const JsonMap& data, std::string_view key) {
  // A missing gift becomes an empty map, so callers can test it and hand it on without a null
  // check.
  const JsonMap gift = data.GetDictionary(key);
  return gift ? gift : JsonMap::New();
}

/// A request's callback that hands the parsed answer and the pass to the mode's handler.
Action<const std::string&> answerTo(void (*handler)(const JsonMap& answer, const JsonMap& pass), const JsonMap& pass) {
  // The answer comes after the caller has returned, so the callback holds the handler and the pass
  // itself.
  return [=](const std::string& result) { handler(GameUtilities::ParseStringToDictionary(result), pass); };
}

/// The pass goes on whatever the check says, and the overlay stays up until the check has answered, timed out or
/// been lost.
void verify(const char* module, const JsonMap& team, const Action<>& next) {
  // The captured overlay lasts as long as the callback does. It is therefore still up while next
  // sends its request, and the wait has no gap.
  const auto onChecked = [next, overlay = WaitHold::Show()](const RealtimeObject& reply) {
    Log::Debug("LogCheckPassGame {}", reply.ToJson());
    next();
  };
  SFSChat::API->SendLogCheckPassGame(module, RealtimeObject::FromJson(team), onChecked);
}

/// False when the pass has been rejected.
bool handleWinGameComplete(const JsonMap& answer, const Action<>& onComplete, const char* nameModule,
                           const Action<>& callbackAds = {}) {
  if (!isAccepted(answer)) {
    // No result screen opens here, so onComplete is not handed on. The caller has to reopen its
    // screen when it gets false.
    ShowRejectedResult(answer);
    return false;
  }
  PopupController& popups = PopupController::Instance();
  popups.HideLineUp();
  const RealtimeObject look{{"layerMain", "LayerUI"}, {"layer", "Effect UI"}, {"maskBg", 0.9f}};
  popups.ShowResultEndGame({}, {{"team_win", "A"}, {"customdata", look}}, onComplete, {}, kResultDelay);

  const JsonMap data = answer.GetDictionary("data");
  const JsonMap gift = giftIn(data, "gift");
  // The ad's callback goes along only if the ordinary gift holds something; a special gift alone
  // does not bring it.
  popups.ShowGiftRewardEndGame(giftIn(data, "gift_special"), gift, "", nameModule,
                               gift.IsNullOrEmpty() ? Action<>() : callbackAds);
  return true;
}

// The tower.

void getX2GiftAdsTowerComplete(const std::string& result) {
  const JsonMap answer = GameUtilities::ParseStringToDictionary(result);
  if (!isAccepted(answer)) return;
  const JsonMap data = answer.GetDictionary("data");
  // What the player receives comes from the plain keys, and what is shown comes from the "_fake"
  // ones, so the two may differ.
  for (const char* key : {"gift", "gift_special"}) GiftManager::AddGifts(giftIn(data, key), "", "");
  for (const char* key : {"gift_fake", "gift_special_fake"}) {
    GiftManager::Instance().ShowGiftReceive(giftIn(data, key), PassGameHelper::kTower, "", false);
  }
}

void endGameTower(const JsonMap& answer, const JsonMap& pass) {
  const auto reopen = [] { game().ShowTower(); };
  const auto callbackAfterAds = [pass] {
    service().EndGameTowerAds(getX2GiftAdsTowerComplete, pass.GetInt("floor").Value());
  };
  if (game().towerController) game().towerController->ShowBackComponent(false);
  // After a win, reopen is left to the result screen. After a rejection it runs at once, and the
  // mission is not counted.
  if (!handleWinGameComplete(answer, reopen, PassGameHelper::kTower, callbackAfterAds)) return reopen();
  NewbieMissionHelper::UpdateMission("win_tower", 1, -1);
}

void passTower(const JsonMap& pass) {
  // Written first but run last: the start request goes out, then the check, then this report.
  const auto report = [pass] {
    waited().EndGameTower(answerTo(endGameTower, pass), 1, pass.GetInt("floor").Value(), UserInfo::Level,
                          pass.GetInt("u_pow").Value(), kPassLog, teamOf(pass).ToJson(), true);
  };
  waited().UpdateStartGameTower(
      WhenAccepted([=](const JsonMap&) { verify(PassGameHelper::kTower, teamOf(pass), report); }));
}

// The campaign.

void endGameCampaign(const JsonMap& answer, const JsonMap& pass) {
  const auto reopen = [] { game().ShowCampaign(); };
  if (game().campaignController) game().campaignController->ShowBackComponent(false);
  if (!handleWinGameComplete(answer, reopen, PassGameHelper::kCampaign)) return reopen();
  HomeNotices::RefreshCounter(Enums::InfoUserView::BattleTicket);
  // The stage is taken from the pass and not from UserInfo, whose progress may move on while the
  // result is handled.
  if (GameUtilities::IsLastCampaign(pass.GetInt("map_diff").Value(), pass.GetInt("map_id").Value(),
                                    pass.GetInt("node").Value())) {
    UserInfo::PassLastNode = true;
  }
  MoveCampaignProgress(answer.GetDictionary("data"));
}

void passCampaign(const JsonMap& pass) {
  // The campaign sends no start request, so the check comes first and the win follows it.
  verify(PassGameHelper::kCampaign, teamOf(pass), [pass] {
    waited().CallWinBoss(answerTo(endGameCampaign, pass), pass.GetInt("node").Value(), pass.GetInt("map_id").Value(),
                         pass.GetInt("map_diff").Value(), 1, "{}", GameStatic::CurrentPowerPointTeam, true);
  });
}

// The guardian hunt.

void endGameGuardian(const JsonMap& answer, const JsonMap&) {
  const auto reopen = [] { game().ShowHuntGuardian(); };
  game().HideInfoUser();
  game().HideHuntGuardian();
  if (isAccepted(answer)) {
    // Set before the result is handled, so it is already up when either way back reopens the hunt.
    HuntGuardianController::NEED_NEW_DATA = true;
    QuestDailyHelper::UpdateQuest("qdl_huntguardian", 1);
  }
  if (!handleWinGameComplete(answer, reopen, PassGameHelper::kHuntGuardian)) reopen();
}

void passGuardian(const JsonMap& pass) {
  // No check is sent for this mode: the end request follows directly on an accepted start.
  waited().UpdateStartGameHuntGuardian(WhenAccepted([pass](const JsonMap&) {
    waited().EndGameHuntGuardian(answerTo(endGameGuardian, pass), pass.GetLong("hp").Value(),
                                 pass.GetInt("guardian_id").Value(), UserInfo::Level, GameStatic::CurrentPowerPointTeam,
                                 kPassLog, teamOf(pass).ToJson(), true);
  }));
}

// The ancient treasure.

void endGameAcient(const JsonMap& answer, const JsonMap&) {
  const auto reopen = [] { game().ShowAcientTreasure(); };
  game().HideInfoUser();
  game().HideAcientTreasure();
  if (!handleWinGameComplete(answer, reopen, "acient_treasure")) reopen();
}

void passAcient(const JsonMap& pass) {
  const auto report = [pass] {
    waited().EndGameAcientTreasure(answerTo(endGameAcient, pass), 1, pass.GetString("branch"), UserInfo::Level,
                                   GameStatic::CurrentPowerPointTeam, kPassLog, teamOf(pass).ToJson(), true);
  };
  // The start's answer is not looked at here, so the check follows whatever it says.
  waited().StartGameAcientTreasure([=](const std::string&) {
    // The branch is set on a copy, because report later sends the pass's own team, which must stay
    // without it.
    verify(PassGameHelper::kAcient, teamOf(pass).ShallowCopy().Set("branch", pass.GetString("branch")), report);
  });
}

}  // namespace

void PassGameHelper::ProcessPass(const std::string& module, const JsonMap& data) {
  static const std::map<std::string, void (*)(const JsonMap&)> kPasses = {
      {kTower, passTower}, {kCampaign, passCampaign}, {kHuntGuardian, passGuardian}, {kAcient, passAcient}};
  // A team without a "main" entry stops here with a notice, before settings are saved or a request
  // is sent.
  if (!teamOf(data).ContainsKey("main")) return PopupController::Instance().ShowAlertBubble(Localised("no_main_pet"));
  // An unknown module makes at() throw, so a new mode needs its entry in the table above.
  const auto pass = kPasses.at(module);
  GameUtilities::SaveSetting();
  pass(data);
}

}  // namespace vorn
