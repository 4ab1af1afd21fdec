/*
 * Fills the rows of the treasure lobby's lists: floors, rankings and rewards. The scroller holds a
 * branch's floor records and the player's floor, and hands both to a floor cell whenever the list
 * asks for one. That cell compares the two to show itself as passed, open or locked, and the open
 * one leads through the line-up popup to the battle. Ranking and reward rows are filled once from
 * a server record and keep no state of their own. Cells are reused, so filling one must also undo
 * what its last floor left behind.
 */
#include "modes/pve/ancient_treasure/acient_treasure_items.h"

#include "app/main_game_controller.h"
#include "app/sound_controller.h"
#include "boot/localised.h"
#include "boot/sprite_atlas_helper.h"
#include "boot/vorn_sdk_controller.h"
#include "core/config/boss_models.h"
#include "core/game_config.h"
#include "core/game_static.h"
#include "core/player/user_info.h"
#include "core/utilities/regions.h"
#include "core/utilities/scene.h"
#include "core/utilities/settings.h"
#include "core/vorn_logger.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "modes/pve/ancient_treasure/acient_treasure_controller.h"
#include "ui/popup_controller.h"
#include "ui/rewards/gift_manager.h"
#include "ui/widgets/number_image.h"

namespace vorn {

REGISTER_COMPONENT(AcientTreasureItem)
REGISTER_COMPONENT(AcientTreasureScroller)
REGISTER_COMPONENT(AcientTreasureTopItem)
REGISTER_COMPONENT(AcientTreasureRewardItem)
REGISTER_COMPONENT(AcientTreasureMovingCount)

namespace {

constexpr const char* kDigits = "Lobby-Ver2-eloNumber-point";
constexpr float kDigitSpacing = -3;
constexpr float kRowDigitScale = 0.6f;
// Must stay equal to the info page's line-up module, since both ways into a battle read the same
// pass setting.
constexpr const char* kModule = "acient";

// The names are easy to mix up: rows of the all-server list take the plain item background, and
// rows of the player's own server take the one with "Server" in its name.
const char* rowBackground(bool isAllServer) {
  return isAllServer ? "Lobby-Ver2-top-bgTopItem" : "Lobby-Ver2-top-bgTopServerItem";
}

Sprite spriteOf(const std::vector<Sprite>& sprites, const std::string& name) {
  return SpriteAtlasHelper::GetSpriteByName(sprites, name);
}

}  // namespace

// A floor of the list.

void AcientTreasureItem::InitData(const Shared<AcientTreasureBossModel>& model, int node, int userNode) {
  floor = node;
  acientTreasureBossModel = model;
  const std::string giftText = model->Gift.ToJson();
  // Rewards are compared as JSON text, so scrolling between floors with equal gifts skips the
  // clearing and rebuilding of widgets.
  if (giftText != currentJsonGift) {
    currentJsonGift = giftText;
    GameUtilities::ClearTransform(transformGift);
    GiftManager::Instance().ShowItemGift(model->Gift, transformGift);
  }
  // Exactly one of the three shows. For a player on floor 5, floor 4 is passed, 5 has the fight
  // button and 6 is locked.
  transformLock->SetActive(userNode < node);
  transformPass->SetActive(userNode > node);
  btnFight->SetActive(userNode == node);
  // A reused cell still carries the handler of its earlier floor. Without this, handlers would
  // pile up and one press would open the line-up several times.
  btnFight->OnClick.Clear();
  if (userNode == node) btnFight->OnClick += Bind(this, &AcientTreasureItem::onFight);
  txtNode->SetText(std::to_string(node));
}

// The floor list's way into a battle, which does not look at the lives.
void AcientTreasureItem::onFight() {
  PlayButtonSound();
  const std::string branch = acientTreasureBossModel->Branch;
  VornSDKController::Instance().LogEvent("treasure_floor_start",
                                         {{"user_level", UserInfo::Level}, {"floor", floor}, {"pet_type", branch}});
  AcientTreasureController::SetUpgradeHooks();
  const JsonMap settings = GameConfig::ConfigPassGame();
  JsonMap pass;
  // Only the setting is tested here, as InitData has already given the cell its floor record.
  if (settings.ContainsKey(kModule)) {
    pass = JsonMap{{"cost", settings.GetInt(kModule)}, {"pow", acientTreasureBossModel->PassPow}, {"branch", branch}};
  }
  PopupController::Instance().ShowLineUp(Bind(this, &AcientTreasureItem::onStartGame), "team_attack", "fight", {},
                                         branch, kModule, 0, -1, {}, pass);
}

void AcientTreasureItem::onStartGame(const JsonMap&) {
  const std::string branch = acientTreasureBossModel->Branch;
  // The check waits until the team is confirmed, because the main pet must suit this branch.
  if (!GameUtilities::CheckHaveMainPet(branch)) {
    return PopupController::Instance().ShowAlertBubble(Localised("no_main_pet"));
  }
  VornSDKController::Instance().LogEvent("treasure_gameplay_start",
                                         {{"user_level", UserInfo::Level}, {"pet_type", branch}});
  // Has to come before the launch, which closes the popup the power is read from.
  GameStatic::CurrentPowerPointTeam = PopupController::Instance().GetCurrentPowerPointTeam();
  MainGameController::Instance().OnHandlePlayAcientTreasure(acientTreasureBossModel);
}

// The recycled list.

void AcientTreasureScroller::SetData(std::vector<Shared<AcientTreasureBossModel>> floors, ClampedInt userNode) {
  listData = std::move(floors);
  currentNode = userNode;
  // Tells the list how many rows to ask for, so it must match listData or GetCellView would index
  // outside it.
  count = static_cast<int>(listData.size());
}

Ref<CellView> AcientTreasureScroller::GetCellView(RecyclingList&, int dataIndex, int) {
  const Ref<CellView> cell = takeCell(dataIndex);
  const Shared<AcientTreasureBossModel>& model = listData[dataIndex];
  // The floor number comes from the record rather than from the row index, which starts at 0.
  cell->GetNode()->Get<AcientTreasureItem>()->InitData(model, model->Node, currentNode.Value());
  return cell;
}

// Rankings and rewards.

void AcientTreasureTopItem::InitData(const JsonMap& dataObj, const std::vector<Sprite>& sprites, bool isAllServer) {
  imageBg->SetSprite(spriteOf(sprites, rowBackground(isAllServer)));
  std::string name = dataObj.GetString("full_name");
  // Players of many servers mix in this list, so the short server name follows the player's name
  // in its own colour. The own-server list leaves it out.
  if (isAllServer) {
    const std::string server = "(" + GameUtilities::GetShortServerByServerId(dataObj.GetInt("server_id").Value()) + ")";
    name += " " + UtilitiesLog::LogColor("00FFFF", server);
  }
  txtName->SetText(name);
  txtClub->SetText(dataObj.GetString("club_name"));
  txtNode->SetText(fmt::format("{}", dataObj.GetInt("node")));
  const int rank = dataObj.GetInt("top").Value();
  numberRank->ShowNumber(rank, {}, kDigits, "", kDigitSpacing, NumberImage::TypeAlign::Center, kRowDigitScale);
  imageRank->SetSprite(spriteOf(sprites, AcientTreasureController::RankIconName(rank)));
}

void AcientTreasureRewardItem::InitData(const JsonMap& dataObj, const std::vector<Sprite>& sprites, bool isAllServer) {
  imageBg->SetSprite(spriteOf(sprites, rowBackground(isAllServer)));
  GameUtilities::ClearTransform(transformGift);
  const int rank = dataObj.GetInt("rank").Value();
  // Rank 3 still draws its medal and number, while rank 4 writes "des_rank" instead. Both branches
  // set the text and the two visibilities, so no prefab default shows through.
  const bool medal = rank <= kMedalRanks;
  txtRank->SetText(medal ? "" : dataObj.GetString("des_rank"));
  imageRank->SetActive(medal);
  numberRank->SetActive(medal);
  if (medal) {
    imageRank->SetSprite(spriteOf(sprites, AcientTreasureController::RankIconName(rank)));
    numberRank->ShowNumber(rank, {}, kDigits, "", kDigitSpacing, NumberImage::TypeAlign::Center, kRowDigitScale);
  }
  GiftManager::Instance().ShowItemGift(dataObj.GetDictionary("gift"), transformGift);
}

}  // namespace vorn
