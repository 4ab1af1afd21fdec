/*
 * Runs the forge screen, where three unworn pieces and some gold become the piece that their
 * NextId names. InitData opens it on tab 1 and lists the targets; picking one sets curEquipMod and
 * curMaterialID, from which the quantity, the cost and the request all follow. OnClickMergeEquip
 * sends the request, and its answer changes the stock before the progress and the alerts are
 * worked out again. Cards are borrowed from a pool and go back through returnCards.
 */
#include "pets/forge/forge_equip_manager.h"

#include <algorithm>

#include "app/home_notices.h"
#include "app/main_game_controller.h"
#include "app/reload.h"
#include "app/sound_controller.h"
#include "boot/localised.h"
#include "boot/vorn_sdk_controller.h"
#include "core/config/equip_model.h"
#include "core/constants/gift_key.h"
#include "core/constants/name_prefab_constant.h"
#include "core/constants/server_key.h"
#include "core/constants/sound_constant.h"
#include "core/game_static.h"
#include "core/game_utilities.h"
#include "core/player/tutorial_state.h"
#include "core/player/user_info.h"
#include "core/player/user_stocks.h"
#include "core/utilities/scene.h"
#include "core/utilities/views.h"
#include "engine/scene/camera.h"
#include "engine/ui/text.h"
#include "engine/ui/text_input.h"
#include "engine/ui/toggle.h"
#include "home/back_component.h"
#include "net/http/service_helper.h"
#include "rewards/quest_daily_helper.h"
#include "ui/lists/screen_pools.h"
#include "ui/popup_controller.h"
#include "ui/rewards/equip_item_controller.h"
#include "ui/rewards/gift_manager.h"

namespace vorn {

REGISTER_COMPONENT(ForgeEquipManager)

namespace {

constexpr const char* kModule = "forge_equip";
constexpr int NUM_NEED = 3;
/// The first item of each line, which nothing is forged into.
constexpr int arrIdStart[] = {101, 201, 301, 401, 501, 601};
constexpr int kMostInTutorial = 3;
constexpr int kAnnouncedQuality = 5;
constexpr int kBackBarOrder = 10;
constexpr float kSlideFromX = 900;
constexpr float kSlideSeconds = 0.5f;
constexpr float kListScale = 0.7f;
constexpr float kMaterialScale = 0.67f;
constexpr Color kHeldColor = Color::FromBytes(0, 255, 255);
constexpr Color kShortColor = Color::FromBytes(255, 0, 0);

bool tutorialBlocks() { return TutorialState::CheckBlockByTutorial(5200); }

/// Those that no pet wears.
int freePieces(int equipId) {
  // Worn pieces are part of Quantity: 5 held with 3 worn leaves 2 to forge. A piece the player has
  // no stack of counts as 0.
  const Shared<UserEquip> stack = GameUtilities::getUserEquipById(equipId);
  return stack ? stack->Quantity.Value() - stack->Used : 0;
}

/// 0 when there is none.
int materialOf(const EquipModel& target) {
  // The config links only forwards, from material to result, so the material is found by searching
  // for the model whose NextId is the target.
  for (const Shared<EquipModel>& model : GameStatic::ConfigEquipModel) {
    if (model->Type == target.Type && model->NextId == target.Id) return model->Id;
  }
  return 0;
}

void showTooltip(int equipId) { MainGameController::Instance().ShowTooltipEquip(equipId, {}, {}, {}, ""); }

void updateUserEquip(const Shared<UserEquip>& stack) {
  for (Shared<UserEquip>& known : UserInfo::UserEquips) {
    // Replaces the stack of the same id and never adds one. That is enough for a material, which
    // the player must hold already in order to forge it.
    if (known->Id == stack->Id) known = stack;
  }
}

void announce(const EquipModel& forged) {
  if (forged.Quality != kAnnouncedQuality) return;
  using Router = MainGameController;
  std::optional<Router::ParamBroadCast> ignore;
  // Only a one-star item carries the NotInGamePlay filter; for other stars ignore stays empty.
  if (forged.Star == 1) {
    ignore = Router::ParamBroadCast();
    ignore->AddParam(Router::ParamBroadCast::TypeIgnore::NotInGamePlay, "");
  }
  Router::Instance().SendBroadCast(
      "broadcast_forge_equip", UserInfo::ServerId, ignore,
      {Router::BroadCastLiteral(UserInfo::DisplayName), Router::BroadCastLiteral(forged.Name)});
}

}  // namespace

// The actions are static and outlive the screen, so handlers bound before a reload would otherwise
// still be waiting after it.
void ForgeEquipManager::DisposeEvent() {
  OnClose.Clear();
  OnComplete.Clear();
  OnForgeComplete.Clear();
}
ON_RELOAD(ForgeEquipManager::DisposeEvent)

void ForgeEquipManager::OnCreate() {
  GameUtilities::CreateBackComponent(GetNode())->InitData(
      Bind(this, &ForgeEquipManager::OnClickBtnHome), Bind(this, &ForgeEquipManager::OnClickButtonHelp), kBackBarOrder);
  pool->InitPool();
  btnForge->OnClick += Bind(this, &ForgeEquipManager::OnClickMergeEquip);
  txtInputQuantity->OnValueChanged += Bind(this, &ForgeEquipManager::OnInputQuantityValueChanged);
  // The resting place has to be read before InitData moves the panel out to kSlideFromX, or the
  // slide would end in the wrong spot.
  menuItemPosX = transMainUI->LocalPosition().x;
}

Ref<Node> ForgeEquipManager::TransformMerge() const { return btnForge->GetNode(); }
Ref<Camera> ForgeEquipManager::ModuleCamera() const { return Camera::Drawing(*GetNode()); }

void ForgeEquipManager::InitData() {
  transMainUI->SetLocalPosition({kSlideFromX, transMainUI->LocalPosition().y});
  Tweens::MoveLocalX(transMainUI, menuItemPosX, kSlideSeconds).SetEase(Ease::OutBack);
  curType = 1;
  // Set without notifying, because the list of the first tab is built just below anyway.
  listTogTab.front()->SetIsOnWithoutNotify(true);
  // Has to come before the list is shown, since showAlerts reads what is gathered here.
  getListEquipCanMerge();
  ShowListAllEquipment();
  OnComplete.Take()();
  transEffect->SetActive(false);
  AddActionBack(Bind(this, &ForgeEquipManager::OnClickBtnHome));
  isMerge = false;
  // The tabs answer only while STEP_TUTORIAL is negative; from 0 up the player stays on tab 1.
  for (const Ref<Toggle>& tab : listTogTab) tab->SetInteractable(TutorialState::STEP_TUTORIAL < 0);
}

Ref<EquipItemController> ForgeEquipManager::takeCard(const Ref<Node>& parent, int equipId, float scale,
                                                     const Action<int>& onTap) {
  const Ref<Node> node = pool->GetGameObjectByName(NamePrefabConstant::EquipItem);
  // A pooled card may still have the parent, place and scale of its last use, so all three are set
  // again.
  node->SetParent(parent);
  node->SetLocalPosition({});
  node->SetScale(scale);
  const Ref<EquipItemController> card = node->Get<EquipItemController>();
  card->InitData(equipId, 0);
  card->AddEventClickItem(onTap);
  return card;
}

void ForgeEquipManager::returnCards(std::vector<Ref<EquipItemController>>& cards) {
  // The list is emptied as the loop starts, so no card is still referred to here once it is back
  // in the pool. The colour is restored because updateProgress may have greyed the card, and its
  // next user would get it grey.
  for (const Ref<EquipItemController>& card : std::exchange(cards, {})) {
    GameExtension::ToNormal(card->GetNode());
    pool->AddToPoolNow(card->GetNode());
  }
}

void ForgeEquipManager::getListEquipCanMerge() {
  dicEquipCanMerge.clear();
  for (const Shared<EquipModel>& model : GameStatic::ConfigEquipModel) {
    // The set holds results, not materials: if 101 has NextId 102 and three pieces of it are free,
    // 102 goes in. Gold plays no part, so an alert can show on something the player cannot pay for
    // yet.
    if (model->NextId != 0 && freePieces(model->Id) >= NUM_NEED) dicEquipCanMerge[model->Type].insert(model->NextId);
  }
}

void ForgeEquipManager::showAlerts() {
  for (int type = 1; type <= std::ssize(listTransAlert); ++type) {
    // Types count from 1 and the list from 0. Indexing the map adds an empty set for a type
    // without entries, which reads as nothing to forge.
    listTransAlert[type - 1]->SetActive(!dicEquipCanMerge[type].empty());
  }
  for (const Ref<EquipItemController>& card : listItem) {
    card->SetVisibleAlertPoint(dicEquipCanMerge[curType].contains(card->idItem));
  }
}

void ForgeEquipManager::ShowListAllEquipment() {
  // Returning the old cards first lets the pool hand the same ones out again below.
  returnCards(listItem);
  for (const Shared<EquipModel>& model : GameStatic::ConfigEquipModel) {
    if (model->Type != curType || std::count(std::begin(arrIdStart), std::end(arrIdStart), model->Id) > 0) continue;
    listItem.push_back(
        takeCard(transContainer, model->Id, kListScale, Bind(this, &ForgeEquipManager::onClickEquipItemCallBack)));
  }
  showAlerts();
  // Picks the first target, so that the recipe belongs to the tab on show. With an empty list the
  // earlier choice stays.
  if (!listItem.empty()) onClickEquipItemCallBack(listItem.front()->idItem);
}

void ForgeEquipManager::onClickEquipItemCallBack(int idEquip) {
  curEquipMod = GameUtilities::GetEquipModelById(idEquip);
  curMaterialID = materialOf(*curEquipMod);
  returnCards(recipeCards);
  // The materials go in before the target, because updateProgress takes the first NUM_NEED cards
  // to be the materials. There must be as many slots as NUM_NEED.
  for (const Ref<Node>& slot : listTransMaterialEquip) {
    recipeCards.push_back(takeCard(slot, curMaterialID, kMaterialScale, &showTooltip));
  }
  recipeCards.push_back(takeCard(transTargetEquip, idEquip, 1, &showTooltip));
  updateProgress();
}

void ForgeEquipManager::updateProgress() {
  const int free = freePieces(curMaterialID);
  for (int slot = 0; slot < NUM_NEED; ++slot) {
    // With 2 free pieces the first two slots look normal and the third is grey with its text in
    // red.
    if (slot < free) {
      GameExtension::ToNormal(recipeCards[slot]->GetNode());
    } else {
      GameExtension::ToGrey(recipeCards[slot]->GetNode());
    }
    listTextMaterialEquip[slot]->SetColor(slot < free ? kHeldColor : kShortColor);
  }
  enoughMaterial = free >= NUM_NEED;
  // The limit must be renewed before showQuantity, which clamps to it. The quantity jumps to the
  // most that can be forged, both for a new target and after each forge.
  maxValue = autoGetMaxQuantity();
  showQuantity(maxValue);
}

int ForgeEquipManager::autoGetMaxQuantity() const {
  // The test keeps a price of 0 from becoming the divisor.
  const ClampedLong byGold =
      curEquipMod->GoldUpgrade > 0 ? UserInfo::Gold.Read() / curEquipMod->GoldUpgrade : ClampedLong();
  // The scarcer resource decides: 10 free pieces allow 3 forges, but 500 gold at 200 each only 2,
  // so the answer is 2.
  int most = static_cast<int>(std::min<int64_t>(freePieces(curMaterialID) / NUM_NEED, byGold.Value()));
  if (TutorialState::STEP_TUTORIAL >= 1) most = std::min(most, kMostInTutorial);
  // At least 1 even when nothing can be forged, so that the clamp in showQuantity has a valid
  // range and the price of one forge is shown. It is enoughMaterial and enoughMoney that stop the
  // forging.
  return std::max(most, 1);
}

void ForgeEquipManager::showQuantity(int value) {
  // The input's handler is attached in OnCreate, before any target has been picked.
  if (!curEquipMod) return;
  quantity = std::clamp(value, 1, maxValue);
  // Notifying here would call OnInputQuantityValueChanged, which leads straight back to this
  // method.
  txtInputQuantity->SetTextWithoutNotify(std::to_string(quantity));
  for (const Ref<Text>& text : listTextMaterialEquip) text->SetText(Localised("forge_times", quantity));
  // Widened before multiplying, since 3,000 forges at 1,000,000 gold would not fit in 32 bits.
  const ClampedLong cost = int64_t{quantity} * curEquipMod->GoldUpgrade;
  enoughMoney = UserInfo::Gold >= cost;
  txtGold->SetText(GameUtilities::ShortCutNumber(cost.Value()));
  txtGold->SetColor(enoughMoney ? Color::White() : kShortColor);
}

void ForgeEquipManager::OnInputQuantityValueChanged(const std::string& text) {
  // While the tutorial blocks, whatever was typed is overwritten with the present quantity.
  // Otherwise the number is clamped: with a limit of 7, typing 50 gives 7 and typing 0 gives 1.
  showQuantity(tutorialBlocks() ? quantity : JsonValue(text).ToInt().Value());
}

void ForgeEquipManager::stepQuantity(int step) {
  if (tutorialBlocks()) return;
  // Needs no check of the ends, as showQuantity clamps: a step down from 1 stays at 1.
  showQuantity(quantity + step);
  PlayButtonSound();
}

void ForgeEquipManager::OnClickTabVuKhi(int type) {
  // A tap on the open tab is ignored, as rebuilding the list would lose the chosen target.
  if (tutorialBlocks() || type == curType) return;
  curType = type;
  ShowListAllEquipment();
  PlayButtonSound();
}

void ForgeEquipManager::OnClickMergeEquip() {
  PlayButtonSound();
  if (!enoughMaterial) return PopupController::Instance().ShowAlertBubble(Localised("not_enough_material"));
  if (!enoughMoney) return PopupController::Instance().ShowAlertBubble(Localised("not_enough_gold"));
  // One request at a time: a second press before the answer would ask for the same pieces again.
  if (isMerge) return;
  transEffect->SetActive(false);
  isMerge = true;
  ServiceHelper::Instance().Waited().OnMergeEquipPet(Bind(this, &ForgeEquipManager::OnMergeEquipPetComplete),
                                                     curMaterialID, quantity);
}

void ForgeEquipManager::OnMergeEquipPetComplete(const std::string& result) {
  // Cleared before the code is looked at, so that a refused forge does not leave the button dead.
  isMerge = false;
  const JsonMap answer = GameUtilities::ParseStringToDictionary(result);
  if (answer.GetInt(ServerKey::CODE) != 1) return;
  // The stock must change first, because the progress, the alerts and the notice below are worked
  // out from it.
  applyForge(answer.GetDictionary(ServerKey::DATA));

  SoundController::Instance().PlaySoundEffect(SoundConstant::FORGE_EQUIP);
  updateProgress();
  getListEquipCanMerge();
  showAlerts();
  MainGameController::Instance().CheckNotifyForge();
  OnForgeComplete.Take()();
  transEffect->SetActive(true);
  announce(*curEquipMod);
  VornSDKController::Instance().LogEvent(
      "upgrade_equip",
      {{"equip_type", curEquipMod->Type}, {"equip_level", curEquipMod->Id % 100}, {"user_level", UserInfo::Level}});
}

void ForgeEquipManager::applyForge(const JsonMap& data) {
  updateUserEquip(MakeShared<UserEquip>(data.GetDictionary("equip")));
  const UserEquip forged(data.GetDictionary("next_equip"));
  const Shared<UserEquip> before = GameUtilities::getUserEquipById(forged.Id);
  // The answer holds the new total, so the gain is the difference: 5 now after 2 before is 3, and
  // no earlier stack counts as 0. The old quantity has to be read before ShowGiftReceive is asked
  // to add the gain.
  const ClampedInt gained = ClampedInt(forged.Quantity.Value()) - (before ? before->Quantity.Value() : 0);
  const JsonMap gift{{GiftKey::PET_EQUIP, JsonMap{{std::to_string(forged.Id), gained}}}};
  GiftManager::Instance().ShowGiftReceive(gift, kModule, "", /*isAddGift=*/true);
  HomeNotices::RefreshCounter(Enums::InfoUserView::Gold);
  QuestDailyHelper::UpdateQuest("qdl_forge", gained.Value());
}

void ForgeEquipManager::OnClickBtnHome() {
  if (tutorialBlocks()) return;
  // Only the list goes back here; the recipe cards stay in their slots until the next target is
  // picked.
  returnCards(listItem);
  RemoveBasicModule();
  MainGameController::Instance().HideForgeEquip();
  MainGameController::Instance().ShowHome();
  OnClose.Take()();
}

void ForgeEquipManager::OnClickButtonHelp() {
  if (!tutorialBlocks()) MainGameController::Instance().ShowHelp(kModule);
}

}  // namespace vorn
