/*
 * Carries a single-player battle from its start request to its rewards, calling the mode's virtual
 * methods at fixed points. The start is reported first, and the rules get their opening request
 * only once that report is taken. At the end, showEndGame gathers one shared record, which goes to
 * the end request directly or after the server has checked the log. The mode's answer handler then
 * uses onEndAnswer to split accepted results from rejected ones.
 */
#include "modes/pve/game_main_local_mode.h"

#include "app/sound_controller.h"
#include "battle/screen/end_game_result.h"
#include "battle/screen/local_battle_host.h"
#include "core/constants/game_constants.h"
#include "core/constants/server_command.h"
#include "core/constants/server_key.h"
#include "core/game_static.h"
#include "core/player/user_info.h"
#include "core/utilities/assets.h"
#include "core/utilities/parsing.h"
#include "core/utilities/settings.h"
#include "core/vorn_logger.h"
#include "engine/base/log.h"
#include "engine/scene/clock.h"
#include "engine/ui/button.h"
#include "modes/pve/item_bonus.h"
#include "net/http/service_helper.h"
#include "net/realtime/sfs_chat.h"
#include "ui/popup_controller.h"

namespace vorn {
namespace {

// A missing gift becomes an empty map, so the popup gets a real map in either case.
JsonMap giftIn(const JsonMap& data, std::string_view key) {
  const JsonMap gift = data.GetDictionary(key);
  return gift ? gift : JsonMap::New();
}

}  // namespace

void GameMainLocalMode::loadAssetBundle() { takeSceneBundles(traits.scene); }

void GameMainLocalMode::initComponent() {
  GameMainBasic::initComponent();
  useRules(attachRules());
  btnExit->SetActive(true);
  showMapBackground();
}

// Fills the request completely before startRules, whose callback keeps it until the start is
// taken. A guardian already in the request wins over the player's own, and an id of zero or less
// is not sent.
void GameMainLocalMode::sendInitGame(const RealtimeObject& request, const std::string& supportFilter) {
  GameStatic::DictionalSupport = GameUtilities::GetListPetSupportByPetId(supportFilter);
  request.PutInt(ServerKey::PET_ID, UserInfo::PetId);
  for (const auto& [slot, petId] : GameStatic::DictionalSupport) {
    // Slots count from 1, so slot 0 or one above the maximum is left out of the request.
    if (slot < 1 || slot > GameStatic::MAX_SLOT_SUPPORT) continue;
    request.PutInt(fmt::format("{}_{}", ServerKey::PET_SUPPORT_SLOT, slot), petId);
  }
  if (UserInfo::GuardianId > 0 && !request.ContainsKey(ServerKey::GUARDIAN)) {
    request.PutInt(ServerKey::GUARDIAN, UserInfo::GuardianId);
  }
  startRules(request);
}

// The rules' clock starts with "InitGame", so a battle whose start may yet be given up has not begun to run.
void GameMainLocalMode::startRules(const RealtimeObject& request) {
  reportStart();
  afterStartTaken([this, request] { serverGameLogicBasic->HandleClientRequest(ServerCommand::INIT_GAME, request); });
}

// The array is created at the first bought item, so it stays null when there is none. For the log,
// bought keys "a" and "b" build "a,b," and the last comma is then dropped.
void GameMainLocalMode::putBoosts(const RealtimeObject& request, const ItemBonusMap& boosts) {
  RealtimeArray bought;
  std::string keys;
  for (const ItemBonus& item : boosts) {
    if (!item.Bought) continue;
    if (!bought) bought = RealtimeArray::New();
    bought.Add(item.ToSFSObject());
    keys += item.Key + ",";
  }
  if (!keys.empty()) {
    keys.pop_back();
    VornLogger::Log("itemBoost " + keys);
  }
  request.PutArray("boost", bought);
}

void GameMainLocalMode::giveUpForItsStart() {
  if (!IsEndGame) giveWayToConnectionAlert(backToLobby());
}

void GameMainLocalMode::playSoundGamePlay() { SoundController::Instance().PlaySoundMusic(traits.music, true); }

// The order matters: currentWin and the mode's keys must be read before the popup, analytics and
// report use them.
void GameMainLocalMode::showEndGame(const RealtimeObject& data) {
  GameMainBasic::showEndGame(data);
  const RealtimeObject end = data.GetObject(ServerKey::DATA_END_GAME);
  currentWin = end.GetInt(ServerKey::WIN) > 0;
  readEnd(end);
  PopupController::Instance().ShowResultEndGame(this, data, backToLobby(), {}, GameConstants::DELAY_ENDGAME);
  logEnd();
  playResultMusic(currentWin);

  // Shared, because the answer to the log check may come after this method has returned and still
  // needs the record.
  const auto record = std::make_shared<EndRecord>();
  record->win = currentWin;
  record->log = end.GetObject(ServerKey::LOG_GAME);
  // The steps below write into the log, so a missing one is replaced by an empty object.
  if (!record->log) record->log = RealtimeObject::New();
  if (traits.petUseLabel) logPetGamePlayToFirebase(record->log, traits.petUseLabel);
  record->log.PutString("os", GameUtilities::GetPlatformAssetBundle());
  // The text includes "os" but not the keys that putAfterInfo adds further down.
  record->info = record->log.ToJson();
  record->lastLineUp = getLastLineUpFromLog(record->log, UserInfo::SmartFoxName());
  record->time = Clock::RealTime();
  putAfterInfo(record->log);
  if (traits.endLogLine) ServiceHelper::Instance().InsertLog(traits.endLogLine);

  if (!checksLog()) {
    reportEnd(record);
  } else {
    const auto onChecked = [this, record](const RealtimeObject& reply) {
      const double elapsed = Clock::RealTime() - record->time;
      VornLogger::Log(fmt::format("{}{:.3f} check complete {}", traits.checkErrorLine, elapsed, reply.ToJson()));
      ServiceHelper::Instance().InsertLog(fmt::format("{}{:.3f}", traits.checkServerLine, elapsed));
      onLogChecked(*record, elapsed);
      reportEnd(record);
    };
    SFSChat::API->SendLogCheck(traits.checkModule, record->log, Bind(this, onChecked));
  }
  afterEndSent();
}

// The check may answer late, so the result is sent only if it still belongs to the current game.
void GameMainLocalMode::reportEnd(const std::shared_ptr<EndRecord>& record) {
  if (belongsToThisGame()) sendEnd(*record);
}

void GameMainLocalMode::onEndAnswer(const std::string& logLine, const std::string& result) {
  Log::Debug("{}{}", logLine, result);
  const JsonMap answer = GameUtilities::ParseStringToDictionary(result);
  // Any code other than 1, a missing one included, is shown as a rejection and gives no rewards.
  // An accepted answer without data still reaches the mode, as an empty map.
  if (answer.GetInt(ServerKey::CODE) != 1) return ShowRejectedResult(answer);
  const JsonMap data = answer.GetDictionary(ServerKey::DATA);
  onEndAccepted(data ? data : JsonMap::New());
}

// The video bonus is offered only when there are usual gifts; special gifts alone do not bring it.
void GameMainLocalMode::showRewards(const JsonMap& data, const std::string& module, const Action<>& onVideoBonus) {
  const JsonMap gift = giftIn(data, ServerKey::GIFT);
  PopupController::Instance().ShowGiftRewardEndGame(giftIn(data, "gift_special"), gift, "", module,
                                                    gift.IsNullOrEmpty() ? Action<>() : onVideoBonus);
}

}  // namespace vorn
