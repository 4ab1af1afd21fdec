// The main lobby: the floor and its boss, the three teams and their bars, the items, the tickets and the fight.

#include "app/main_game_controller.h"
#include "app/sound_controller.h"
#include "battle/screen/pet/pet_controller.h"
#include "boot/asset_bundle_helper.h"
#include "boot/asset_url_helper.h"
#include "boot/localised.h"
#include "boot/prefabs_helper.h"
#include "core/constants/game_constants.h"
#include "core/constants/server_command.h"
#include "core/game_utilities.h"
#include "core/player/user_info.h"
#include "core/utilities/elements.h"
#include "core/utilities/scene.h"
#include "engine/base/log.h"
#include "engine/render/pictures.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "modes/pve/hell_gate/hell_gate_controller.h"
#include "modes/pve/hell_gate/hell_gate_widgets.h"
#include "net/realtime/mode_connections.h"
#include "ui/popup_controller.h"
#include "ui/rewards/gift_manager.h"

namespace vorn {

namespace {

// Names the bundle and makes the figure, so both uses must keep the same value, or the figure
// would be made from a bundle that was not loaded.
constexpr int kSkin = 1;

MainGameController& game() { return MainGameController::Instance(); }

std::string teamKey(int team) { return "line_up_" + std::to_string(team); }
std::string itemKey(int item) { return "hell_gate_item_" + std::to_string(item); }

}  // namespace

void HellGateController::showMainLobby() {
  transMainLobby->SetActive(true);
  transCostStart->SetActive(costStart >= 1);
  if (costStart >= 1) txtCostStart->SetText(std::to_string(costStart));
  btnTop->SetActive(true);
  showQuantityItem();
  setCurrentFloor(curFloor);
  onShowLineUpItems();

  // The old boss goes before the branch, because a pending offer takes its place; the boss is then
  // loaded only once the offer is bought or skipped.
  GameUtilities::ClearTransform(transBoss);
  transBossName->SetActive(false);
  if (SHOP_ITEM.IsNullOrEmpty()) {
    btnStart->SetActive(true);
    btnSkip->SetActive(false);
    loadBoss();
  } else {
    quickShowItemShop();
  }

  // Depends on onShowLineUpItems having filled the cards above, since they say who is alive. If
  // team 2 was chosen and has fallen, the first living card takes over; if none lives, the choice
  // becomes -1, the figure is cleared and a tap on start gets only a bubble.
  if (!checkStatusTeam(curSelectTeam)) curSelectTeam = autoSelectNextTeam();
  loadTeamByIndex(curSelectTeam);
  // Drawn after loadTeamByIndex, which can itself move the choice to another team.
  for (const Ref<HellGateTeamItem>& card : teamLineUpItems) card->onUpdateSelectUI(card->Index == curSelectTeam);

  btnShop->SetActive(true);
  transTeamItem->SetActive(true);
  showTicket();
}

void HellGateController::showQuantityItem() {
  // Items count from 1 and labels from 0. The second bound covers a layout with fewer labels than
  // items.
  for (int item = 1; item <= kItems && item <= static_cast<int>(txtItems.size()); ++item) {
    txtItems[item - 1]->SetText(fmt::format("{}", HELL_ITEM.GetInt(itemKey(item))));
  }
}

// Only draws the floor; the caller has to keep curFloor itself.
void HellGateController::setCurrentFloor(ClampedInt floor) {
  txtFloor->SetText(fmt::format("{} {}", Localised("floor"), floor));
  imgFloor->SetSprite(floorIcon(floor.Value()));
}

void HellGateController::showTicket() { txtTicket->SetText(std::to_string(UserInfo::BattleTicket.Value())); }

// The teams.

/// A card without a team is never alive, so that a team of an earlier season cannot stay chosen.
void HellGateController::onShowLineUpItems() {
  transTeamItem->SetActive(true);
  for (const Ref<HellGateTeamItem>& card : teamLineUpItems) card->Clear();
  for (int team = 1; team <= kMaxTeam; ++team) {
    const RealtimeObject record = dataAllLineUp.GetObject(teamKey(team));
    // A record without "main" stands for an unfilled team, and its card stays cleared.
    if (!record || !record.ContainsKey("main")) continue;
    for (const Ref<HellGateTeamItem>& card : teamLineUpItems) {
      if (card->Index == team) card->InitData(record);
    }
  }
}

bool HellGateController::checkStatusTeam(int index) const {
  if (index < 0) return false;
  for (const Ref<HellGateTeamItem>& card : teamLineUpItems) {
    if (card->Index == index) return card->IsAlive();
  }
  return false;
}

// Takes the first living card in the order of the list, or -1 when no team can fight.
int HellGateController::autoSelectNextTeam() const {
  for (const Ref<HellGateTeamItem>& card : teamLineUpItems) {
    if (card->IsAlive()) return card->Index;
  }
  return -1;
}

void HellGateController::loadTeamByIndex(int index) {
  Log::Debug("loadTeamByIndex {}", index);
  // An index of -1 gives an empty record, which takes the same way out as a team without a main
  // pet: no figure and no status.
  const RealtimeObject record = index >= 0 ? dataAllLineUp.GetObject(teamKey(index)) : RealtimeObject();
  if (!record.ContainsKey("main")) {
    GameUtilities::ClearTransform(transPet);
    return statusPet->SetActive(false);
  }
  addPetAnimation(transPet, record.GetObject("main").GetInt("pet_id").Value());
  statusPet->SetActive(true);
  updateStatusPet(record);
}

// When the shown team has fallen, the choice passes to the next living card, and onSelectTeam
// loads that team through here again. With none living, the fallen team stays on show.
void HellGateController::updateStatusPet(const RealtimeObject& record) {
  statusPet->ShowStatus(record, true);
  if (statusPet->IsAlive()) return;
  const int next = autoSelectNextTeam();
  if (next >= 1) onSelectTeam(next);
}

// Asks about the whole tree, so the answer is also no while a parent of the main lobby is hidden.
bool HellGateController::choosesTeam() const { return transMainLobby->ActiveInTree(); }

std::string_view HellGateController::WhyTapInertBelow(const Node& control) const {
  // An empty answer means that the tap works; controls that are not team cards are not held back
  // here.
  if (!control.Get<HellGateTeamItem>() || choosesTeam()) return {};
  return "the sweep shows the teams without letting one be chosen";
}

void HellGateController::onSelectTeam(int index) {
  // The guard also stops the automatic change from updateStatusPet while the sweep is showing.
  if (!choosesTeam()) return;
  curSelectTeam = index;
  for (const Ref<HellGateTeamItem>& card : teamLineUpItems) card->onUpdateSelectUI(card->Index == curSelectTeam);
  loadTeamByIndex(index);
}

// The items.

/// The count is the server's to check; the answer goes to the team that the request named.
void HellGateController::OnUsedItem_Editor(int item) {
  if (curSelectTeam < 0) return;
  PlayButtonSound();
  const RealtimeObject params{{"item", itemKey(item)}, {"line_up", teamKey(curSelectTeam)}};
  Log::Debug("OnUsedItem_Editor {}", params.ToJson());
  // One entry is queued for each request. An item used on team 1 and then one on team 2 leave 1, 2
  // in the queue, so the first answer goes to team 1 even though team 2 is chosen by then.
  itemRequests.push_back(curSelectTeam);
  _SFSHellGate->HandleClientRequest(ServerCommand::USE_HELL_GATE_ITEM, params);
}

void HellGateController::onUseHellGateItem(const RealtimeObject& params) {
  Log::Debug("onUseHellGateItem {}", params.ToJson());
  const int team = itemRequests.empty() ? curSelectTeam : itemRequests.front();
  // Taken off even when the server refused the item; otherwise each later answer would be credited
  // to the team before it.
  if (!itemRequests.empty()) itemRequests.pop_front();
  if (params.GetInt("code") == 1 && team >= 1) {
    // The server's counts replace the whole map, so nothing is subtracted here.
    HELL_ITEM = params.GetObject("item_bonus").ToDictionary();
    const RealtimeObject record = params.GetObject("line_up");
    // The season's data must follow, because loadTeamByIndex reads it when the team is chosen
    // again. The status panel shows just the chosen team, so for another team only the card
    // changes.
    dataAllLineUp.PutObject(teamKey(team), record);
    if (team == curSelectTeam) updateStatusPet(record);
    if (record.ContainsKey("main")) {
      for (const Ref<HellGateTeamItem>& card : teamLineUpItems) {
        if (card->Index == team) card->UpdateStatus(record);
      }
    }
  }
  showQuantityItem();
}

// The fight.

void HellGateController::onFightBoss() {
  PlayButtonSound();
  PopupController& popups = PopupController::Instance();
  if (curSelectTeam < 0) return popups.ShowAlertBubble(Localised("no_team_available_to_start"));
  // With the default cost of 5, a player with 4 tickets is offered more and one with 5 goes on. No
  // ticket is deducted here.
  if (UserInfo::BattleTicket < costStart) {
    return popups.ShowAlertBubble(Localised("not_enough_item", Localised("battle_ticket")),
                                  Bind(this, &HellGateController::showBuyTicket), Localised("buy"));
  }
  const RealtimeObject params{{"line_up", teamKey(curSelectTeam)}};
  Log::Debug("onFightBoss {}", params.ToJson());
  // Begun before the request goes out, so that the wait already stands when the reply comes.
  fight.Begin(*this, Bind(this, &HellGateController::onFightLost));
  _SFSHellGate->HandleClientRequest(ServerCommand::FIGHT_HELL_GATE, params);
}

void HellGateController::loadAssetHandler(const RealtimeObject& params) {
  // The lambda holds `params` by reference, so it must run before this method returns.
  fight.Launch(_SFSHellGate, [&] { game().OnHandlePlayHellGate(params.GetArray("list_asset"), params); });
}

void HellGateController::onFightLost() {
  // The alert appears only if there was still a wait to give up.
  if (!fight.GiveUp(_SFSHellGate)) return;
  PopupController::Instance().ShowPopupAlert(Localised("connection_error"), {.Outage = true});
}

// The tickets.

void HellGateController::showBuyTicket() {
  game().ShowBuyBattleTicket(Bind(this, &HellGateController::onBuyTicketComplete),
                             Bind(this, &HellGateController::onCloseHellGate), [] { game().HideInfoUser(); }, true, {});
}

void HellGateController::onBuyTicketComplete(const std::string& result) {
  const JsonMap answer = GameUtilities::ParseStringToDictionary(result);
  if (answer.GetInt("code") != 1) return;
  const JsonMap data = answer.GetDictionary("data");
  // The gift is handled before showTicket, which reads the player's balance afresh.
  GiftManager::Instance().ShowGiftReceive(data.GetDictionary("gift"), "hell_gate", "", true);
  showTicket();
}

// The figures.

void HellGateController::loadBoss() {
  // A boss id of 0 means that no boss is known yet: the plate stays hidden and nothing is loaded.
  transBossName->SetActive(curIdBoss > 0);
  if (curIdBoss > 0) addPetAnimation(transBoss, curIdBoss.Value());
}

/// A figure that cannot be made still counts as finished, so that back is not held for good.
void HellGateController::addPetAnimation(const Ref<Node>& holder, int petId) {
  // Counted before the load starts, so that a callback that runs at once still has its own count
  // to take off.
  ++numPetUnfinished;
  const int request = ++figureRequests;
  // Only the team's holder needs this check. If request 7 is for team 1 and request 8 for team 2,
  // a late 7 is dropped because the latest is 8; a boss's request 9 uses the same counter but
  // leaves the latest at 8.
  if (holder == transPet) latestPetFigure = request;
  AssetBundleHelper::Instance().LoadAssetBundle(
      {AssetURLHelper::GetNameAssetPet(petId, kSkin)}, Enums::TypeLoading::None, false,
      Bind(this, [this, holder, petId, request] { createPet(holder, petId, request); }));
}

void HellGateController::createPet(const Ref<Node>& holder, int petId, int request) {
  --numPetUnfinished;
  if (!holder || (holder == transPet && request != latestPetFigure)) return;
  // The old figure is removed only now, so it stays in view while the new bundle loads.
  GameUtilities::ClearTransform(holder);
  if (const Ref<PetController> figure = PetController::Create(petId, kSkin, holder)) {
    GameUtilities::SetLayerRecursively(figure->GetNode(),
                                       GameUtilities::GetLayerIndexByString(GameConstants::LAYER_PET));
  }
}

}  // namespace vorn
