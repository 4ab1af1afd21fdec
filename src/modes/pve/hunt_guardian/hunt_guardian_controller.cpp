/*
 * Runs the lobby of the guardian hunt from one server answer to the next. InitData lays an answer
 * out: chest, tickets, countdown, guardians' slots and, when there is one, the chest of the last
 * reset with its gifts. The level list and the chest's experience that it stores feed both the
 * chest picture and the reward panel. A tapped slot goes through onChooseBoss, which opens the
 * line-up, and onStartGame, which checks the main pet and the tickets before handing the guardian
 * to the router. onClose stops the two routines that the lobby may have running.
 */
#include "modes/pve/hunt_guardian/hunt_guardian_controller.h"

#include <algorithm>

#include "app/main_game_controller.h"
#include "app/reload.h"
#include "app/sound_controller.h"
#include "boot/localised.h"
#include "boot/sprite_atlas_helper.h"
#include "boot/vorn_sdk_controller.h"
#include "campaign/line_up/popup_line_up.h"
#include "campaign/pass_game_helper.h"
#include "core/config/data_upgrade_config.h"
#include "core/config/guardian_model.h"
#include "core/config/pet_model.h"
#include "core/game_config.h"
#include "core/game_static.h"
#include "core/opponents/data_hunt_guardian.h"
#include "core/player/home_state.h"
#include "core/player/user_info.h"
#include "core/timer_controller.h"
#include "core/utilities/elements.h"
#include "core/utilities/formatting.h"
#include "core/utilities/parsing.h"
#include "core/utilities/records.h"
#include "core/utilities/scene.h"
#include "core/utilities/settings.h"
#include "core/utilities/views.h"
#include "core/whole_numbers.h"
#include "engine/anim/animator.h"
#include "engine/scene/canvas.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "home/back_component.h"
#include "home/home_controller.h"
#include "home/info_user.h"
#include "modes/pve/hunt_guardian/hunt_guardian_parts.h"
#include "ui/popup_controller.h"
#include "ui/popups/battle_tickets.h"
#include "ui/rewards/gift_manager.h"
#include "ui/rewards/name_item_config.h"
#include "ui/widgets/star_sprite.h"

namespace vorn {

REGISTER_COMPONENT(HuntGuardianController)
ON_RELOAD(HuntGuardianController::DisposeEvent)

namespace {

// The same key names the help page, the source of credited gifts, the line-up's mode and the entry
// in the pass configuration, so a change here reaches all of them.
constexpr const char* kModule = "hunt_guardian";
constexpr int kBackBarOrder = 10;
constexpr int kTopBarOrder = 100;
constexpr float kEmptyChestAlpha = 0.7f;
constexpr float kRevealStep = 0.2f;
constexpr float kReloadDelay = 3;
constexpr int kLevelsPerArt = 10;
constexpr int kLastArt = 4;
/// Pets of this type or rarer are worth asking for a rating when a chest completes one.
constexpr int kRatedType = 5;

MainGameController& game() { return MainGameController::Instance(); }

void setAlphaUnder(const Ref<Node>& node, float alpha) {
  for (const Ref<Graphic>& graphic : node->GetAllInChildren<Graphic>(true)) graphic->SetAlpha(alpha);
}

/// Whether a revealed gift of pieces completes a rare pet, which is worth a rating.
bool completesRarePet(const JsonMap& gift) {
  // Only the first entry is looked at, and only this gift's own count is compared, without the
  // pieces already held. If the step from star 0 asks for 30 pieces, a gift of 30 passes and one
  // of 29 does not.
  const JsonMap pieces = gift.GetDictionary("piece");
  if (pieces.IsNullOrEmpty()) return false;
  const std::string first = pieces.FirstKey();
  const Shared<PetModel> model = GameUtilities::GetPetModelById(JsonValue(first).ToInt().Value());
  if (!model || model->Type < kRatedType) return false;
  const JsonMap needed = DataUpgradeConfig::getRequiredUpgradeStar(model->TypeRarity, 0);
  return needed && pieces.GetInt(first) >= needed.GetInt("piece");
}

}  // namespace

// The handlers are static and outlive a screen, so a reload drops them here rather than leaving
// them for the next lobby to run.
void HuntGuardianController::DisposeEvent() {
  OnClose.Clear();
  OnComplete.Clear();
}

// Ten levels share a picture: levels 1 to 10 give 1, level 11 gives (11 - 1) / 10 + 1 = 2, and
// from 31 on it stays at 4. A level below 1 counts as 1.
int HuntGuardianController::ChestArt(int level) {
  return std::clamp((std::max(level, 1) - 1) / kLevelsPerArt + 1, 1, kLastArt);
}

// Takes the first level whose total is above the experience, so the list must rise by exp_total.
// Reaching a total exactly moves on: with totals of 100 and 300, 99 is in the first level and 100
// in the second. An empty list gives an empty map, which the callers test for.
JsonMap HuntGuardianController::CurrentLevelConfig(const std::vector<JsonMap>& levels, ClampedLong experience) {
  for (const JsonMap& level : levels) {
    if (experience < level.GetLong("exp_total")) return level;
  }
  return levels.empty() ? JsonMap() : levels.back();
}

// Uses the same comparison as CurrentLevelConfig, so the two stay in step. Experience at or past
// the last total gives an empty map here, while CurrentLevelConfig then gives the last level.
JsonMap HuntGuardianController::PreviousLevelConfig(const std::vector<JsonMap>& levels, ClampedLong experience) {
  for (size_t i = 0; i < levels.size(); ++i) {
    if (experience < levels[i].GetLong("exp_total")) return i == 0 ? JsonMap() : levels[i - 1];
  }
  return {};
}

// The level ends at exp_total and starts exp_required before it. With a total of 300, 200 required
// and 150 earned, the progress is 150 - 300 + 200 = 50. A negative requirement is raised to 0
// first, because std::clamp needs a lower bound no greater than the upper one.
ClampedLong HuntGuardianController::ChestProgress(const JsonMap& level, ClampedLong experience) {
  const ClampedLong required = std::max(level.GetLong("exp_required"), ClampedLong(0));
  return std::clamp(experience - level.GetLong("exp_total") + required, ClampedLong(0), required);
}

void HuntGuardianController::OnCreate() {
  backComponent = GameUtilities::CreateBackComponent(GetNode());
  if (backComponent) {
    backComponent->InitData(
        Bind(this, &HuntGuardianController::onClose), [] { game().ShowHelp(kModule); }, kBackBarOrder);
  }
  btnCloseGiftReset->OnClick += Bind(this, &HuntGuardianController::closeGiftReset);
  btnGiftReward->OnClick += Bind(this, &HuntGuardianController::showGiftReward);
  btnCloseGiftReward->OnClick += Bind(this, &HuntGuardianController::closeGiftReward);
}

void HuntGuardianController::ShowBackComponent(bool show) {
  if (backComponent) backComponent->SetActive(show);
}

void HuntGuardianController::InitData(const JsonMap& data) {
  ShowBackComponent(true);
  listConfigLevel = data.GetList("guardian_chest_config").Maps();
  currentExpChest = data.GetLong("exp_guardian_chest");
  showChest();
  SetHolding(UserInfo::HuntGuardianTicket, ReadCount(data, "ticket_guardian"), "ticket_guardian");
  showTopBar();
  // Without the key the cost keeps its last value, which starts at 5.
  if (data.ContainsKey("require_ticket")) requireTicket = data.GetInt("require_ticket");
  startResetCountdown(data.GetInt("time_reset").Value());
  layOutBosses(data.GetList("guardian_hunt"));

  // An earlier answer may have left these showing, so they are hidden before openGiftReset turns
  // on the ones it needs.
  gameObjectGiftReset->SetActive(false);
  gameObjectGiftReward->SetActive(false);
  for (const Ref<HuntGuardianGiftItem>& slot : huntGuardianGiftItems) slot->SetActive(false);
  const JsonMap reset = data.GetDictionary("gift_reset");
  if (!reset.IsNullOrEmpty()) openGiftReset(reset);
  AddActionBack(Bind(this, &HuntGuardianController::onClose));
  // Handlers run last, when the slots hold the new records, and are taken out so that the next
  // answer does not run them again.
  OnComplete.Take()();
}

// No experience, or no configured levels, counts as an empty chest: picture 1, faded, with the
// experience node hidden. The early return then leaves the level and experience texts as they
// were.
void HuntGuardianController::showChest() {
  const JsonMap current = CurrentLevelConfig(listConfigLevel, currentExpChest);
  const bool filling = current && currentExpChest != 0;
  transformExp->SetActive(filling);
  setAlphaUnder(transformChest, filling ? 1 : kEmptyChestAlpha);
  const int art = filling ? ChestArt(current.GetInt("level").Value()) : 1;
  imageChest->SetSprite(SpriteAtlasHelper::GetSpriteByName(sprites, fmt::format("chest_{}", art)));
  if (!filling) return;
  txtLevelChest->SetText(fmt::format("{}", current.GetInt("level")));
  txtExpChest->SetText(fmt::format("{}/{}", ChestProgress(current, currentExpChest), current.GetLong("exp_required")));
}

// At zero the lobby asks for fresh information a little later, when the server has reset the hunt; a reset that is
// due already asks once, and not again while the answers say that it is due.
void HuntGuardianController::startResetCountdown(int seconds) {
  if (!timerController) timerController = GameUtilities::CreateTimer(GetNode());
  const auto tick = [this](int left) { txtNextTime->SetText(GameUtilities::ConvertSecondToHHMMSS(left)); };
  // Settled when the countdown starts, so that the end handler uses the verdict for this answer.
  const bool mayAsk = resetAsks.Allows(seconds);
  const auto end = [this, mayAsk] {
    // The handle is kept so that onClose can stop the wait; otherwise the lobby could open again
    // after the player has left it.
    if (mayAsk) reload = StartRoutine(GameUtilities::DelayFunction(kReloadDelay, [] { game().ShowHuntGuardian(); }));
  };
  timerController->InitTimer(seconds, Bind(this, tick), Bind(this, end));
}

void HuntGuardianController::layOutBosses(const JsonList& records) {
  for (const JsonMap& record : records.Maps()) {
    const Shared<GuardianModel> guardian = GameUtilities::GetGuardianModelById(record.GetInt("id").Value());
    if (!guardian) continue;
    for (const Ref<GuardianBoss>& slot : guardianBosses) {
      if (slot->Branch != guardian->Branch) continue;
      // Assigned rather than added, so that laying out a later answer does not make one tap count
      // twice.
      slot->OnFight = Bind(this, &HuntGuardianController::onChooseBoss);
      slot->InitData(record, sprites);
    }
  }
}

// The chest of the last reset. Its gifts are the player's as soon as it is laid out; the opening only shows them.
void HuntGuardianController::openGiftReset(const JsonMap& reset) {
  runningGiftReset = true;
  gameObjectGiftReset->SetActive(true);
  transformGift->SetActive(false);
  btnCloseGiftReset->SetActive(false);
  prepareGifts(reset.GetDictionary("gift"));
  const ClampedInt level = reset.GetInt("level");
  txtResetChestLevel->SetText(Localised("level_guardian_chest", level));
  chestAnimation->OnClipComplete.Clear();
  // The gifts wait for the opening clip to end, so the handler has to be in place before Play. For
  // a chest of level 12 the clip is chest_2_open.
  chestAnimation->OnClipComplete = Bind(this, [this](const std::string&) { reveal = StartRoutine(revealGifts()); });
  chestAnimation->Play(fmt::format("chest_{}_open", ChestArt(level.Value())), false);
  AddActionBack(Bind(this, &HuntGuardianController::closeGiftReset));
  HomeController::DispatchNotify(Enums::RedDotNotify::Tree, false, true);
}

// Every gift is credited; only those that fit the slots are shown.
void HuntGuardianController::prepareGifts(const JsonMap& gift) {
  indexGift = 0;
  listGiftReset = GiftManager::ConvertTolistGift(gift);
  // With 8 slots and 10 gifts, the first 8 go through PrepareGift and the last 2 straight to
  // GiftManager, so no gift is credited by both ways.
  for (size_t i = 0; i < listGiftReset.size(); ++i) {
    if (i < huntGuardianGiftItems.size()) {
      huntGuardianGiftItems[i]->PrepareGift(listGiftReset[i]);
    } else {
      GiftManager::AddGifts(listGiftReset[i], kModule, "hunting_guardian");
    }
  }
}

// Shows the gifts that prepareGifts laid out, one every 0.2 seconds. The wait also follows the
// last gift, so with 5 gifts the close button comes after about a second.
Routine HuntGuardianController::revealGifts() {
  transformGift->SetActive(true);
  const size_t shown = std::min(listGiftReset.size(), huntGuardianGiftItems.size());
  for (indexGift = 0; indexGift < static_cast<int>(shown); ++indexGift) {
    huntGuardianGiftItems[indexGift]->AddGift();
    if (completesRarePet(listGiftReset[indexGift])) {
      // Only sets the handler; the rating is not asked for here, in the middle of the opening.
      HomeState::OnShowRating = Bind(&game(), &MainGameController::ShowRating);
    }
    co_await Seconds(kRevealStep);
  }
  runningGiftReset = false;
  btnCloseGiftReset->SetActive(true);
}

// Also serves as the back action. While gifts are still appearing it closes nothing and registers
// itself again, so that a later back press can still close the panel.
void HuntGuardianController::closeGiftReset() {
  if (runningGiftReset) return AddActionBack(Bind(this, &HuntGuardianController::closeGiftReset));
  removeActionBack(Bind(this, &HuntGuardianController::closeGiftReset));
  gameObjectGiftReset->SetActive(false);
}

// The chest's rewards: the level being filled, and the one completed before it.
void HuntGuardianController::showGiftReward() {
  PlayButtonSound();
  gameObjectGiftReward->SetActive(true);
  for (const Ref<HuntGuardianGiftChest>& view : huntGuardianGiftChests) view->SetActive(false);
  const JsonMap current = CurrentLevelConfig(listConfigLevel, currentExpChest);
  if (huntGuardianGiftChests.size() >= 2 && current) {
    // View 0 is for the completed level and view 1 for the one being filled, except at no
    // experience, when the current level takes view 0. With totals of 100 and 300, an experience
    // of 150 fills both views, while 50 leaves view 0 hidden, as there is no earlier level.
    const Ref<HuntGuardianGiftChest>& main = huntGuardianGiftChests[currentExpChest == 0 ? 0 : 1];
    main->SetActive(true);
    main->InitData(current);
    main->ShowHeading(/*filling=*/true);
    const JsonMap previous = PreviousLevelConfig(listConfigLevel, currentExpChest);
    if (currentExpChest > 0 && previous) {
      huntGuardianGiftChests[0]->SetActive(true);
      huntGuardianGiftChests[0]->InitData(previous);
      huntGuardianGiftChests[0]->ShowHeading(/*filling=*/false);
    }
  }
  AddActionBack(Bind(this, &HuntGuardianController::closeGiftReward));
}

void HuntGuardianController::closeGiftReward() {
  removeActionBack(Bind(this, &HuntGuardianController::closeGiftReward));
  gameObjectGiftReward->SetActive(false);
}

// The fight.

void HuntGuardianController::onChooseBoss(const Ref<GuardianBoss>& boss) {
  if (NEED_NEW_DATA) {
    OnComplete += Bind(this, [this, branch = boss->Branch] {
      for (const Ref<GuardianBoss>& slot : guardianBosses) {
        if (slot->Branch == branch) onChooseBoss(slot);
      }
    });
    game().ShowHuntGuardian();
  }
  // The line-up's callback does not name the guardian, so the choice is kept here for onStartGame.
  currentGuardianBoss = boss;
  PlayButtonSound();
  VornSDKController::Instance().LogEvent(
      "guardian_boss_choose",
      {{"user_level", UserInfo::Level}, {"id_boss", boss->Id.Value()}, {"level_boss", boss->LevelBoss.Value()}});
  // Hide and show ask the router for the lobby each time and test it, since it may be gone when
  // they run.
  PopupLineUp::SetLobby({.hide =
                             [] {
                               if (game().huntGuardianController) game().huntGuardianController->SetActive(false);
                             },
                         .show =
                             [] {
                               if (game().huntGuardianController) game().huntGuardianController->SetActive(true);
                             },
                         .leaveForShop = [] { game().HideHuntGuardian(); },
                         .reshowTopBar = Bind(this, &HuntGuardianController::showTopBar)});

  const DataHuntGuardian record(boss->Data);
  JsonMap pass;
  // The pass stays empty unless the configuration has an entry for this mode. Its price is the
  // ticket cost plus the guardian's own: with a PassCost of 10, 5 + 10 = 15.
  if (GameConfig::ConfigPassGame().ContainsKey(kModule)) {
    pass = JsonMap{{"cost", requireTicket + record.PassCost},
                   {"pow", record.PassPow},
                   {"hp", record.MaxHp},
                   {"guardian_id", record.GuardianId},
                   {"require_star", record.PassStar}};
  }
  // The model's element comes first and the slot's own is the fallback. onStartGame has to choose
  // in the same way, so that it checks for a main pet of the element that the line-up was opened
  // with.
  const Shared<GuardianModel> guardian = GameUtilities::GetGuardianModelById(boss->Id.Value());
  const std::string counter = GameUtilities::GetCounterBranch(guardian ? guardian->Branch : boss->Branch);
  PopupController::Instance().ShowLineUp(Bind(this, &HuntGuardianController::onStartGame), "team_attack", "fight", {},
                                         counter, kModule, requireTicket.Value(), -1, {}, pass);
}

// Checks the main pet before the tickets, so a player who lacks both hears only of the pet. The
// team's power is stored ahead of both checks, so a refused start updates it too.
void HuntGuardianController::onStartGame(const JsonMap&) {
  GameStatic::CurrentPowerPointTeam = PopupController::Instance().GetCurrentPowerPointTeam();
  const Ref<GuardianBoss> boss = currentGuardianBoss;
  const Shared<GuardianModel> guardian = GameUtilities::GetGuardianModelById(boss->Id.Value());
  const std::string counter = GameUtilities::GetCounterBranch(guardian ? guardian->Branch : boss->Branch);
  if (!GameUtilities::CheckHaveMainPet(counter)) {
    return PopupController::Instance().ShowAlertBubble(Localised("no_main_pet"));
  }
  if (UserInfo::BattleTicket < 1) {
    return PopupController::Instance().ShowAlertBubble(
        Localised("not_enough_item", NameItemConfig::GetNameByItemType("battle_ticket")),
        Bind(this, &HuntGuardianController::onBuyTicket), Localised("buy"));
  }
  VornSDKController::Instance().LogEvent(
      "guardian_boss_gameplay_start",
      {{"user_level", UserInfo::Level}, {"id_boss", boss->Id.Value()}, {"level_boss", boss->LevelBoss.Value()}});
  game().OnHandlePlayHuntGuardian(MakeShared<DataHuntGuardian>(boss->Data));
}

// Tickets and the top bar.

void HuntGuardianController::onBuyTicket() {
  game().ShowBuyBattleTicket(Bind(this, &HuntGuardianController::onBuyTicketComplete),
                             Bind(&game(), &MainGameController::HideHuntGuardian),
                             Bind(this, &HuntGuardianController::showTopBar), true, {});
}

void HuntGuardianController::onBuyTicketComplete(const std::string& result) {
  if (!TakeBoughtTickets(result, kModule)) return;
  showTopBar();
}

// Runs again after a purchase and at the line-up's request, so the old actions are cleared before
// the ticket action is added.
void HuntGuardianController::showTopBar() {
  InfoUser::ClearAction();
  InfoUser::AddAction(Enums::InfoUserView::BattleTicket, Bind(this, &HuntGuardianController::onBuyTicket));
  game().ShowInfoUserVer2(kTopBarOrder, false);
}

// Both routines are stopped before the module is removed: the reveal works on this lobby's slots,
// and the reload would open the lobby again.
void HuntGuardianController::onClose() {
  game().HideHuntGuardian();
  OnClose.Take()();
  reveal.Stop();
  reload.Stop();
  game().ShowHome();
  RemoveBasicModule();
}

}  // namespace vorn
