/*
 * Shows one boss of the chain and keeps its state. InitData copies the server's record and
 * showState draws it as done, claimable, counting down or locked. A node is never opened for
 * battle from here: the controller calls ActiveNode, after its own Init or in answer to
 * OnTimerEnd, because only it knows which node is current.
 */
#include "boot/localised.h"
#include "core/timer_controller.h"
#include "core/utilities/formatting.h"
#include "core/utilities/scene.h"
#include "core/utilities/settings.h"
#include "core/vorn_logger.h"
#include "engine/ui/button.h"
#include "engine/ui/text.h"
#include "modes/pve/new_pet_event/new_pet_event_controller.h"
#include "ui/rewards/gift_manager.h"

namespace vorn {

REGISTER_COMPONENT(NewPetEventNodeBossItem)

using enum Enums::StatusReceive;

void NewPetEventNodeBossItem::OnCreate() {
  btnBattle->OnClick += [this] { OnBattle(this); };
  btnReceive->OnClick += Bind(this, &NewPetEventNodeBossItem::onReceive);
}

void NewPetEventNodeBossItem::onReceive() {
  // Only a claimable gift is passed on, so a press after SetClaimed does nothing.
  if (status == Claim) OnReceive(idNode.Value());
}

void NewPetEventNodeBossItem::InitData(const JsonMap& record) {
  SetActive(true);
  DataItem = record;
  idNode = record.GetInt("node");
  status = static_cast<Enums::StatusReceive>(GameUtilities::GetStatusReceived(record.GetString("status")));
  requiredTime = record.GetInt("require_time");
  curProgress = record.GetInt("win");
  vipRequired = record.GetInt("vip_gift_require");
  vipValue = record.GetFloat("vip_gift_value");
  requiredTicket = record.GetInt("require_ticket");
  limitStar = record.GetInt("limit_star");
  restrictBranch = record.GetList("restrict_branch").ToStrings();
  timeRemain = record.GetInt("time_open").Value();
  strText = Localised("open_in");
  txtNode->SetText(fmt::format("{}", idNode));

  txtVipRequired->GetNode()->Parent()->SetActive(vipRequired > 0);
  if (vipRequired > 0) {
    txtVipRequired->SetText(Localised("vip_level", vipRequired));
    // Uses the value's own text from the record, not the parsed float.
    txtVipValue->SetText("x" + record.Get("vip_gift_value").ToString());
  }
  txtRequiredTicket->SetText(fmt::format("{}", requiredTicket));
  // Gift icons from an earlier record are removed, or the new ones would be added beside them.
  GameUtilities::ClearTransform(transGiftContainer);
  GiftManager::Instance().ShowItemNoFrame(record.GetDictionary("gift"), transGiftContainer, Alignment::Center);
  txtRequiredTime->SetText(fmt::format("{}/{}", curProgress, requiredTime));
  // Must come last, since it reads the status and remaining time set above.
  showState();
}

void NewPetEventNodeBossItem::showState() {
  txtRequiredTime->GetNode()->Parent()->SetActive(false);
  btnBattle->SetActive(false);
  btnReceive->SetActive(false);
  transReceived->SetActive(false);
  transLock->SetActive(false);
  txtTimeRemain->SetActive(false);
  // Ends the old countdown, so it can't report for a state that has since changed.
  if (timerController) std::exchange(timerController, nullptr)->DestroyTimer();
  if (status == Done) {
    txtRequiredTime->GetNode()->Parent()->SetActive(true);
    transReceived->SetActive(true);
  } else if (status == Claim) {
    txtRequiredTime->GetNode()->Parent()->SetActive(true);
    btnReceive->SetActive(true);
  } else if (timeRemain > 0) {
    isTimeEnd = false;
    txtTimeRemain->SetActive(true);
    const auto tick = [this](int seconds) {
      timeRemain = seconds;
      const std::string left = UtilitiesLog::LogColor("00FFFF", GameUtilities::ConverSecondToDays(seconds));
      txtTimeRemain->SetText(FillPlaceholders(strText, {"\n" + left}));
    };
    const auto opened = [this] {
      timeRemain = 0;
      // Set before OnTimerEnd, because the controller answers with ActiveNode, which returns at
      // once while this is false.
      isTimeEnd = true;
      OnTimerEnd();
    };
    tick(timeRemain);
    timerController = GameUtilities::CreateTimer(GetNode());
    timerController->InitTimer(timeRemain, Bind(this, tick), Bind(this, opened));
  } else {
    transLock->SetActive(true);
    // No countdown is left, so ActiveNode may replace the lock with the battle button.
    isTimeEnd = true;
  }
}

void NewPetEventNodeBossItem::ActiveNode(bool isBattle) {
  // A node with 30 seconds left ignores the call; at zero the same call opens or locks it.
  if (status != None || !isTimeEnd) return;
  txtTimeRemain->SetActive(false);
  txtRequiredTime->GetNode()->Parent()->SetActive(isBattle);
  btnBattle->SetActive(isBattle);
  transLock->SetActive(!isBattle);
}

void NewPetEventNodeBossItem::SetClaimed() {
  status = Done;
  showState();
}

}  // namespace vorn
