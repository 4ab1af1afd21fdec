/*
 * Shows one newbie mission as a row with its gift, name, progress and the control that fits its
 * state. `InitData` has to come first, since the other methods read the goal it stores. Taps are
 * not carried out here but passed to the callbacks that the screen has set.
 */
#include "rewards/newbie_mission_item.h"

#include "app/sound_controller.h"
#include "boot/localised.h"
#include "core/game_config.h"
#include "core/player/user_info.h"
#include "core/utilities/scene.h"
#include "engine/ui/button.h"
#include "engine/ui/text.h"
#include "rewards/newbie_mission_helper.h"
#include "ui/rewards/gift_manager.h"

namespace vorn {

REGISTER_COMPONENT(NewbieMissionItem)

using enum Enums::StatusReceive;
using Mission = NewbieMissionHelper;

namespace {

// Both arena missions share one text: "win_pve" and "win_pvp" give "newbie_mission_win_pvp".
std::string nameKeyOf(const std::string& type) {
  return "newbie_mission_" + (type == Mission::WIN_PVE ? std::string(Mission::WIN_PVP) : type);
}

// Translates the mission's type into the name under which the configuration keeps the level. A
// type outside the table, such as `SIGN_UP`, has a requirement of 0.
int requiredLevelOf(const std::string& type) {
  static constexpr std::pair<const char*, const char*> kModules[] = {{Mission::WIN_TOWER, "tower"},
                                                                     {Mission::WIN_PVP, "arena_pvp"},
                                                                     {Mission::JOIN_GUILD, "guild"},
                                                                     {Mission::WIN_PVE, "arena_pve"}};
  for (const auto& [mission, module] : kModules) {
    if (type == mission) return GameConfig::RequireLevel().GetInt(module).Value();
  }
  return 0;
}

}  // namespace

void NewbieMissionItem::OnCreate() {
  btnGo->OnClick += Bind(this, &NewbieMissionItem::onClickGo);
  btnReceive->OnClick += Bind(this, &NewbieMissionItem::onClickReceive);
}

void NewbieMissionItem::SetArtwork(Sprite background, Sprite emblem) {
  imgBgClaimed->SetSprite(std::move(background));
  imgFameName->SetSprite(std::move(emblem));
}

void NewbieMissionItem::InitData(const Shared<Goal>& mission) {
  dataItem = mission;
  // A row is filled again at each opening, and without this the gifts would pile up in the
  // container.
  GameUtilities::ClearTransform(transGiftContainer);
  GiftManager::Instance().ShowItemHaveFrame(dataItem->Gift, transGiftContainer);
  txtNameMission->SetText(Localised(nameKeyOf(dataItem->Key), dataItem->Max));
  showProgress();
  showStatus();
}

void NewbieMissionItem::MarkReceived() {
  // Written to the shared goal, so the helper's list sees it as well.
  dataItem->Status = Done;
  showStatus();
}

void NewbieMissionItem::showProgress() {
  transProgress->SetActive(dataItem->Key != Mission::JOIN_GUILD && dataItem->Key != Mission::SIGN_UP);
  const ClampedInt target = dataItem->Max;
  // Progress can run past the target and is cut to it: 7 of 5 reads 5/5. The wider type leaves
  // room for the multiplication by 100.
  const ClampedLong reached(std::min(dataItem->Current, target));
  // A target of 0 means no counter; it gives a full bar without text and avoids dividing by zero.
  // Otherwise the fraction is dropped, so 2 of 3 gives 66.
  const ClampedLong percent = target == 0 ? ClampedLong(100) : reached * 100 / target;
  txtProgress->SetText(target == 0 ? "" : fmt::format("{}/{}", reached, target));
  imgProgress->SetFillAmount(static_cast<float>(percent) / 100);
}

void NewbieMissionItem::showStatus() {
  const int requiredLevel = requiredLevelOf(dataItem->Key);
  // The lock outranks the status: below the required level even a claimable gift shows only the
  // lock. From that level on, the status picks one of the receive button, the go button and the
  // claimed mark.
  const bool isUnlocked = UserInfo::Level >= requiredLevel;
  transUnlock->SetActive(!isUnlocked);
  txtUnlock->SetText(Localised("unlock_lv", requiredLevel));
  transEffectFree->SetActive(isUnlocked && dataItem->Status == Claim);
  btnReceive->SetActive(isUnlocked && dataItem->Status == Claim);
  btnGo->SetActive(isUnlocked && dataItem->Status == None);
  transClaimed->SetActive(isUnlocked && dataItem->Status == Done);
}

void NewbieMissionItem::onClickGo() {
  PlayButtonSound();
  OnGotoModule(dataItem->Key);
}

void NewbieMissionItem::onClickReceive() {
  SoundController::Instance().PlaySoundEffect("Button_Reward_1");
  // The row does not change yet. It turns to claimed when the screen calls `MarkReceived` after
  // the server has agreed.
  OnClickReceiveGift(dataItem->Id);
}

}  // namespace vorn
