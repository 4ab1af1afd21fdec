// The page of the chosen branch: its floor, reward and boss, the player's ranks, lives, tickets and boosts, and the way
// into the floor's battle.

#include "app/main_game_controller.h"
#include "app/sound_controller.h"
#include "battle/screen/pet/pet_controller.h"
#include "boot/asset_bundle_helper.h"
#include "boot/asset_url_helper.h"
#include "boot/localised.h"
#include "boot/sprite_atlas_helper.h"
#include "boot/vorn_sdk_controller.h"
#include "campaign/line_up/popup_line_up.h"
#include "core/config/boss_models.h"
#include "core/constants/game_constants.h"
#include "core/game_config.h"
#include "core/game_static.h"
#include "core/holdings.h"
#include "core/player/tutorial_state.h"
#include "core/player/user_info.h"
#include "core/utilities/parsing.h"
#include "core/utilities/scene.h"
#include "core/utilities/settings.h"
#include "core/utilities/text.h"
#include "engine/anim/tween.h"
#include "engine/base/log.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "modes/pve/ancient_treasure/acient_treasure_controller.h"
#include "net/http/service_helper.h"
#include "net/realtime/sfs_chat.h"
#include "ui/popup_controller.h"
#include "ui/popups/battle_tickets.h"
#include "ui/popups/popup_alert_buy.h"
#include "ui/rewards/gift_manager.h"
#include "ui/rewards/name_item_config.h"
#include "ui/widgets/number_image.h"

namespace vorn {
namespace {

constexpr const char* kModule = "acient_treasure";
// Keys the pass settings and names the line-up popup's module. Bought tickets and received gifts
// go under kModule instead, so the two strings aren't interchangeable.
constexpr const char* kLineUpModule = "acient";
constexpr const char* kTicket = "battle_ticket";
constexpr const char* kDigits = "Lobby-Ver2-eloNumber-point";
constexpr float kDigitSpacing = -3;
// Lives shown when the season record carries no "life" entry.
constexpr int kDefaultLives = 3;
constexpr int kBossSkin = 1;
// Divided by 100 where the figure is made, so 100 means a scale of 1.
constexpr float kBossScale = 100;
constexpr float kDecorX = 650;
constexpr float kDecorTime = 0.3f;
constexpr float kDecorDelay = 0.1f;
constexpr int kBuyOrder = 120;

/// Where each bought boost's tooltip stands beside its button.
constexpr BoughtTip kBoughtTips[] = {
    {"bonus_hp", "tower_buy_item_bonus_hp_bought", 0, {-150, -180}},
    {"bonus_damage", "tower_buy_item_bonus_damage_bought", 1, {-120, -180}},
    {"buff_main", "tower_buy_item_buff_main_bought", 2, {-140, -180}},
};

MainGameController& game() { return MainGameController::Instance(); }

void logAnswer(const char* handler, const std::string& result) { Log::Debug("{} {}", handler, result); }

}  // namespace

// Static, because a cell of the floor list sets the same hooks without a lobby at hand. The
// lambdas capture nothing and look the lobby up each time they run, so a lobby that is gone by
// then is skipped.
void AcientTreasureController::SetUpgradeHooks() {
  PopupLineUp::SetLobby({.hide =
                             [] {
                               if (game().acientTreasureController) game().acientTreasureController->SetActive(false);
                             },
                         .show =
                             [] {
                               if (game().acientTreasureController) game().acientTreasureController->SetActive(true);
                             }});
}

// Fills the page from nodeObj and currentSeassonObj. The order matters: currentNode comes before
// the floor record, the record before the gift and the boss figure, and currentLife before the
// hearts are drawn.
void AcientTreasureController::enterInfo() {
  transformInfoPage->SetActive(true);
  transformWheelPage->SetActive(false);
  // The map is loaded only while the image is empty. Alpha goes to 1 in the callback, once there
  // is a sprite to show.
  if (!imageInfoBg->GetSprite()) {
    AssetURLHelper::LoadMapImmediate("treasure_" + mainBranch, Bind(this, [this](const Sprite& map) {
                                       imageInfoBg->SetSprite(map);
                                       imageInfoBg->SetAlpha(1);
                                     }));
  }
  showRanks();
  currentNode = nodeObj.GetInt(mainBranch);
  // A player who has beaten the last floor stands one past it, so the label is capped: with 150
  // floors, node 151 still reads 150. currentNode itself keeps 151, which is what canFightHere
  // tests.
  txtFloor->SetText(Localised("floor_new_format", std::min(currentNode.Value(), FloorCount(mainBranch))));
  imageBranch->SetSprite(SpriteAtlasHelper::GetSpriteByName(sprites, "Lobby-Ver2-branch_" + mainBranch));
  layOutBoosts(currentSeassonObj.GetList("item_bonus"));
  currentModel = FloorRecord(mainBranch, currentNode.Value());
  GameUtilities::ClearTransform(transformGift);
  // There is no record past the last floor, and the reward area then stays empty after the
  // clearing above.
  if (currentModel) GiftManager::Instance().ShowItemGift(currentModel->Gift, transformGift);
  showBattleTickets();
  startBossFigure();
  Tweens::MoveLocalX(decorLeft, -kDecorX, kDecorTime).SetDelay(kDecorDelay);
  Tweens::MoveLocalX(decorRight, kDecorX, kDecorTime).SetDelay(kDecorDelay);
  // A missing "life" is told apart from a stored 0: the first gives the default, the second leaves
  // the player without lives.
  currentLife = currentSeassonObj.ContainsKey("life") ? currentSeassonObj.GetInt("life").Value() : kDefaultLives;
  showLives();
  // Lives play no part in showing this button, since onFight turns a press without lives into an
  // offer to buy some.
  btnStart->SetActive(canFightHere());
  const int rank = ShownRank(currentSeassonObj.GetInt("rank").Value());
  const int rankAll = ShownRank(currentSeassonObj.GetInt("rank_all").Value());
  SFSChat::API->UpdateDataAcient(rank, rankAll, mainBranch, currentNode.Value());
  PlayButtonSound();
  VornSDKController::Instance().LogEvent("treasure_start", {{"user_level", UserInfo::Level}, {"pet_type", mainBranch}});
}

// With 150 floors, node 150 can be fought and 151 can't. The test for more than zero floors
// matters for a branch without any, where node 0 would pass the first comparison. The season must
// also be running towards its end.
bool AcientTreasureController::canFightHere() const {
  return FloorCount(mainBranch) >= currentNode && FloorCount(mainBranch) > 0 && typeTimer == Enums::TypeTimer::ToEnd;
}

void AcientTreasureController::showRanks() {
  const int rank = ShownRank(currentSeassonObj.GetInt("rank").Value());
  const int rankAll = ShownRank(currentSeassonObj.GetInt("rank_all").Value());
  imageRankServer->SetSprite(SpriteAtlasHelper::GetSpriteByName(sprites, RankIconName(rank)));
  imageRankAll->SetSprite(SpriteAtlasHelper::GetSpriteByName(sprites, RankIconName(rankAll)));
  numberRankServer->ShowNumber(rank, {}, kDigits, "", kDigitSpacing);
  numberRankAll->ShowNumber(rankAll, {}, kDigits, "", kDigitSpacing);
}

// The boss's figure. Start and close wait for it; a figure that cannot be made releases them all the same.
void AcientTreasureController::startBossFigure() {
  // Clears the old figure before the test for a record, so a page without a boss doesn't keep the
  // previous one. That early return also comes before isCreatingPet is raised, as no load would
  // follow to lower it.
  GameUtilities::ClearTransform(transformPet);
  if (!currentModel) return;
  // The id is copied, so the callback builds the boss this load was started for even if
  // currentModel has changed since.
  const int bossId = currentModel->BossId;
  isCreatingPet = true;
  // Kept in a member rather than handed straight to the loader, so that onStartGame can drop it
  // when a battle begins while the bundle is still loading.
  callbackAfterLoadPet = Bind(this, [this, bossId] {
    // Cleared a second time right before the figure is made, so that overlapping loads can't leave
    // two figures standing together.
    GameUtilities::ClearTransform(transformPet);
    const Ref<PetController> figure = PetController::Create(bossId, kBossSkin, transformPet, kBossScale / 100);
    if (figure) {
      GameUtilities::SetLayerRecursively(figure->GetNode(),
                                         GameUtilities::GetLayerIndexByString(GameConstants::LAYER_PET));
    }
    isCreatingPet = false;
  });
  AssetBundleHelper::Instance().LoadAssetBundle({AssetURLHelper::GetNameAssetPet(bossId, kBossSkin)},
                                                Enums::TypeLoading::None, false,
                                                Bind(this, [this] { callbackAfterLoadPet.Take()(); }));
}

// Boosts.

void AcientTreasureController::layOutBoosts(const JsonList& items) {
  // Runs on entering the page and again after a purchase, with the server's newest list. The
  // selection and purchase methods then look boosts up in DicOrderItem by key.
  LayOutBoosts(items, btnBoosts, sprites, "Lobby-Ver2-boost-", DicOrderItem, listItemBonus);
}

void AcientTreasureController::OnSelectBoost_Editor(const std::string& key) {
  // Boosts can't be picked between seasons, without a life, or once the last floor is beaten.
  if (typeTimer == Enums::TypeTimer::ToNext || currentLife < 1 || FloorCount(mainBranch) < currentNode) return;
  const ItemBonus* item = DicOrderItem.Find(key);
  if (!item) return;
  PlayButtonSound();
  // A boost already owned explains itself with a tooltip and isn't offered again.
  if (item->Bought) return showBoughtTip(key);
  // Only these keys have a description: "bonus_hp" reads "acient_treasure_buy_item_bonus_hp".
  // Another key still reaches the confirmation, with an empty text. "all" has a description but no
  // row in kBoughtTips.
  const bool known = key == "bonus_hp" || key == "bonus_damage" || key == "buff_main" || key == "all";
  ConfirmBoost(*item, known ? Localised("acient_treasure_buy_item_" + key) : "",
               Bind(this, &AcientTreasureController::buyBoost, key));
}

void AcientTreasureController::showBoughtTip(const std::string& key) { ShowBoughtTip(kBoughtTips, key, btnBoosts); }

void AcientTreasureController::buyBoost(const std::string& key) {
  // Looked up afresh, because this runs after the player confirms and the table may have been laid
  // out again meanwhile.
  const ItemBonus* found = DicOrderItem.Find(key);
  if (!found) return;
  const ItemBonus item = *found;
  if (!CanAffordBoost(item)) return;
  const auto onBought = [this, item](const std::string& result) {
    logAnswer("onBuyItemComplete", result);
    const JsonMap answer = GameUtilities::ParseStringToDictionary(result);
    // Any code but 1 leaves the tickets and boosts on screen as they were.
    if (answer.GetInt("code") != 1) return;
    showBattleTickets();
    layOutBoosts(answer.GetDictionary("data").GetList("item_bonus"));
  };
  ServiceHelper::Instance().Waited().OnBuyItemAcientTreasure(Bind(this, onBought), key);
}

// Lives and tickets.

void AcientTreasureController::showLives() {
  for (size_t k = 0; k < imageLives.size(); ++k) {
    // Slot k is full while k is below the count: 2 lives over 3 slots give full, full, empty.
    // Lives beyond the last slot aren't drawn.
    const bool full = static_cast<int>(k) < currentLife;
    imageLives[k]->SetSprite(SpriteAtlasHelper::GetSpriteByName(
        sprites, full ? "Lobby-Ver2-panelReward-life" : "Lobby-Ver2-panelReward-life_empty"));
  }
}

void AcientTreasureController::showBattleTickets() {
  txtBattleTicket->SetText(std::to_string(UserInfo::BattleTicket.Value()));
}

void AcientTreasureController::onFight() {
  PlayButtonSound();
  // Without a life the button sells lives, and the method ends with that popup. The popup calls
  // buyLives with the quantity chosen.
  if (currentLife < 1) {
    std::string title = NameItemConfig::GetNameByItemType("heart");
    // The cast is needed because std::toupper is undefined for a negative char, which a byte of a
    // non-ASCII name can be. An empty name has no first character to change.
    if (!title.empty()) title[0] = static_cast<char>(std::toupper(static_cast<unsigned char>(title[0])));
    ParamAlertBuy options{.Title = title,
                          .Callback = Bind(this, &AcientTreasureController::buyLives),
                          .TitleConfirm = Localised("buy"),
                          .ItemType = "heart",
                          .CostType = kTicket,
                          .QuantityAvailable = ClampedLong(UserInfo::BattleTicket.Read()),
                          .Cost = currentCostLife,
                          .MaxValue = ClampedInt(maxLife),
                          .CurrentValue = ClampedInt()};
    return PopupController::Instance().ShowPopupAlertBuy(options, kBuyOrder);
  }
  VornSDKController::Instance().LogEvent(
      "treasure_floor_start",
      {{"user_level", UserInfo::Level}, {"floor", currentNode.Value()}, {"pet_type", mainBranch}});
  SetUpgradeHooks();
  PopupLineUp::OnActionClose += Bind(&game(), &MainGameController::HideInfoUser);
  const JsonMap settings = GameConfig::ConfigPassGame();
  JsonMap pass;
  // The pass offer needs both a price in the settings and a floor record. Lacking either, the
  // line-up popup gets an empty map.
  if (settings.ContainsKey(kLineUpModule) && currentModel) {
    pass = JsonMap{
        {"cost", settings.GetInt(kLineUpModule)}, {"pow", currentModel->PassPow}, {"branch", currentModel->Branch}};
  }
  // No battle starts here: onStartGame is handed over as the callback that goes on with the chosen
  // team.
  PopupController::Instance().ShowLineUp(Bind(this, &AcientTreasureController::onStartGame), "team_attack", "fight", {},
                                         mainBranch, kLineUpModule, 0, -1, {}, pass);
}

// The price is widened before the multiplication, not after. At 50,000 tickets a life, 50,000
// lives cost 2,500,000,000, more than a 32-bit int can hold.
ClampedLong AcientTreasureController::livesPrice(int quantity) const { return ClampedLong(currentCostLife) * quantity; }

void AcientTreasureController::buyLives(int quantity) {
  // Remembered in a member because the answer's handler receives only the result text, and it
  // needs the quantity for the count and the gift popup.
  currentQuantityBuyLife = quantity;
  // An exact balance is enough: 3 lives at 5 tickets pass with 15 tickets, while 14 end here with
  // no request sent.
  if (UserInfo::BattleTicket.Value() < livesPrice(quantity)) return;
  ServiceHelper::Instance().Waited().BuyLifeAcientTreasure(Bind(this, &AcientTreasureController::onBuyLifeComplete),
                                                           quantity);
}

void AcientTreasureController::onBuyLifeComplete(const std::string& result) {
  logAnswer("onBuyLifeComplete", result);
  const JsonMap answer = GameUtilities::ParseStringToDictionary(result);
  if (answer.GetInt("code") != 1) return;
  // The purchase is first added locally, and the server's "life" then replaces the sum if the
  // answer has one. From 0 lives, buying 2 gives 2, but an answer saying 3 makes it 3.
  AddToHolding(currentLife, HoldingCount::Steps(currentQuantityBuyLife), "lives");
  if (const JsonMap data = answer.GetDictionary("data")) {
    if (data.ContainsKey("life")) currentLife = data.GetInt("life").Value();
    showBattleTickets();
  }
  // Written back to the season record, because enterInfo reads the lives from there and would
  // otherwise bring back the old count.
  currentSeassonObj.Set("life", currentLife);
  showLives();
  btnStart->SetActive(canFightHere());
  GiftManager::Instance().ShowGiftReceive({{"heart", std::to_string(currentQuantityBuyLife)}}, kModule, "", true);
}

void AcientTreasureController::onStartGame(const JsonMap&) {
  // Checked before anything is logged or stored, so a refused team leaves no trace and the pending
  // boss figure stays wanted.
  if (!GameUtilities::CheckHaveMainPet(mainBranch)) {
    return PopupController::Instance().ShowAlertBubble(Localised("no_main_pet"));
  }
  VornSDKController::Instance().LogEvent("treasure_gameplay_start",
                                         {{"user_level", UserInfo::Level}, {"pet_type", mainBranch}});
  // Read before the launch, which hides the line-up popup this value comes from.
  GameStatic::CurrentPowerPointTeam = PopupController::Instance().GetCurrentPowerPointTeam();
  callbackAfterLoadPet.Clear();
  // The launch reads the boss through this record without a test, so the floor must exist. The
  // start button is hidden past the last floor for the same reason.
  game().OnHandlePlayAcientTreasure(FloorRecord(mainBranch, currentNode.Value()));
}

void AcientTreasureController::onClickBattleTicket() {
  // Any tutorial step other than -1 keeps the ticket shop shut.
  if (TutorialState::STEP_TUTORIAL != -1) return;
  game().ShowBuyBattleTicket(Bind(this, &AcientTreasureController::onBuyTicketComplete), {}, {}, false, {});
}

void AcientTreasureController::onBuyTicketComplete(const std::string& result) {
  logAnswer("onBuyTicketComplete", result);
  // If the purchase isn't taken, the ticket count on screen stays untouched.
  if (!TakeBoughtTickets(result, kModule)) return;
  showBattleTickets();
}

}  // namespace vorn
