// The search for a land to rob, and the attack on it.

#include <optional>

#include "app/dev_modules.h"
#include "app/home_notices.h"
#include "app/main_game_controller.h"
#include "boot/localised.h"
#include "campaign/line_up/popup_line_up.h"
#include "campaign/line_up/team_record.h"
#include "core/constants/server_command.h"
#include "core/game_static.h"
#include "core/game_utilities.h"
#include "core/player/user_guardian.h"
#include "core/player/user_info.h"
#include "core/player/user_pet.h"
#include "core/utilities/parsing.h"
#include "core/utilities/records.h"
#include "core/utilities/settings.h"
#include "core/utilities/text.h"
#include "core/vorn_logger.h"
#include "engine/base/random.h"
#include "engine/ui/text.h"
#include "guild/land_war/land_war_controller.h"
#include "net/http/service_helper.h"
#include "net/realtime/mode_connections.h"
#include "ui/popup_controller.h"
#include "ui/rewards/gift_manager.h"

namespace vorn {
namespace {

constexpr float kShortestSearch = 1;
constexpr float kLongestSearch = 3;
constexpr int kAlertOrder = 2000;
// The line-up popup and the gift popup both get this tag from here.
constexpr const char* kModule = "land_war";

MainGameController& game() { return MainGameController::Instance(); }

std::string ticketName() { return Localised("battle_ticket"); }

}  // namespace

// Shows either the ticket price or the count of free searches, in both places where the screen has
// them. The parent nodes are switched, not the texts, so whatever surrounds a text goes with it.
// With turnFind at 0 the prices show; with 2 of 3 left the counters read "2/3".
void LandWarController::showTurnFind() {
  const bool paid = turnFind < 1;
  for (const Ref<Text>& price : {txtCostFind, txtCostFind2}) price->GetNode()->Parent()->SetActive(paid);
  for (const Ref<Text>& counter : {txtTurnFind, txtTurnFind2}) {
    counter->GetNode()->Parent()->SetActive(!paid);
    counter->SetText(std::to_string(turnFind.Value()) + "/" + std::to_string(maxTurnFind.Value()));
  }
}

// The search.

void LandWarController::onClickFind() {
  // Tickets matter only once the free searches are used up: with turnFind at 1 the balance isn't
  // looked at. A balance equal to priceFind is enough, so at a price of 5 a player with 4 is
  // stopped and one with 5 goes on.
  if (turnFind < 1 && UserInfo::BattleTicket.Value() < priceFind) {
    return PopupController::Instance().ShowAlertBubble(Localised("not_enough") + " " + ticketName());
  }
  onFindLandWar();
}

// The request isn't sent from here. callFindLandWar goes to the cloud effect as its callback,
// along with a random length between 1 and 3.
void LandWarController::onFindLandWar() {
  const float wait = Random::Global().Range(kShortestSearch, kLongestSearch);
  showEffectCloudFind(Bind(this, &LandWarController::callFindLandWar), wait, true);
}

void LandWarController::callFindLandWar() {
  ServiceHelper::Instance().Waited().SearchLandWar(Bind(this, &LandWarController::onFindLandWarComplete),
                                                   UserInfo::GetTotalPow(1, 6));
}

// A refused search leaves turnFind, dicEnemiesTeam and the land on display as they were. The
// server's msg is a localisation key, not a text to show as it is.
void LandWarController::onFindLandWarComplete(const std::string& result) {
  VornLogger::Log("onFindLandWarComplete " + result);
  const JsonMap answer = GameUtilities::ParseStringToDictionary(result);
  if (answer.GetInt("code") != 1) {
    starEffectCloud();
    return PopupController::Instance().ShowAlertBubble(Localised(answer.GetString("msg")));
  }
  const JsonMap data = answer.GetDictionary("data");
  const JsonMap land = data.GetDictionary("land");
  dicEnemiesTeam = land.GetDictionary("defense_team");
  showLand(land, false, false);
  HomeNotices::RefreshCounter(Enums::InfoUserView::BattleTicket);
  // The free searches left are taken from the answer, not counted down here, so the client can't
  // drift from the server. showTurnFind has to follow, as it picks price or counter from the new
  // value: when the last free search is spent, the price appears.
  turnFind = data.GetDictionary("find").GetInt("turn_free");
  showTurnFind();
}

// The attack.

void LandWarController::onClickAttack() {
  // Buying tickets doesn't resume the attack: onBuyEnergyComplete shows the gift and redraws the
  // player's info, and the player taps attack again.
  if (UserInfo::BattleTicket.Value() < requireEnergy) {
    return PopupController::Instance().ShowPopupAlert(Localised("not_enough_item", ticketName()),
                                                      {.Callback = Bind(this, &LandWarController::onBuyEnergy),
                                                       .TitleConfirm = Localised("buy"),
                                                       .VisibleBtnCancel = true},
                                                      kAlertOrder);
  }
  // The hooks belong to the PopupLineUp class and not to one popup, so they are set before each
  // opening. Plain assignment replaces what was there, and a second attack doesn't stack them.
  setLineUpHooks();
  PopupController::Instance().ShowLineUp(Bind(this, &LandWarController::onStartGame), "team_attack", "fight", {},
                                         PopupLineUp::kNoFilter, kModule, 0, -1, {}, {});
}

/// While the line-up leads to a pet's upgrade, the whole screen is off; its connection is made again after.
void LandWarController::setLineUpHooks() {
  PopupLineUp::OnCopyTeam = Bind(this, &LandWarController::onUpdateCopyTeam);
  PopupLineUp::SetLobby({.hide =
                             [] {
                               // The screen is looked up at the time of the call and checked for
                               // null, because the hook stays with PopupLineUp and may be called
                               // when no land war screen exists.
                               if (game().dev3Module->LandWar) game().dev3Module->LandWar->SetActive(false);
                             },
                         .show =
                             [] {
                               if (game().dev3Module->LandWar) game().dev3Module->LandWar->SetActive(true);
                             }});
}

/// The copied team concerns no other screen.
void LandWarController::onUpdateCopyTeam(const JsonMap&) {}

void LandWarController::onStartGame(const JsonMap&) {
  // This check comes before attack.Begin, so a team without a main pet is turned away with no
  // attack to give up.
  if (!GameUtilities::CheckHaveMainPet(PopupLineUp::kAllBranches)) {
    return PopupController::Instance().ShowAlertBubble(Localised("no_main_pet"));
  }
  // The attack begins before the connection is checked, so onAttackLost also covers the time spent
  // waiting for a login.
  attack.Begin(*this, Bind(this, &LandWarController::onAttackLost));
  GameStatic::CurrentPowerPointTeam = PopupController::Instance().GetCurrentPowerPointTeam();
  // The team is read from the current records; the map handed over by the line-up isn't used.
  currentTeamSearch = CurrentTeamRecords();
  // With a live connection the fight goes on at once. Otherwise onFightToServer waits for the
  // login, and onAttackLost removes it if the attack is lost first.
  if (_SFSLandWar && _SFSLandWar->IsConnectSuccess) return onFightToServer({});
  onLoginComplete += Bind(this, &LandWarController::onFightToServer);
}

// Turns the team into text, strips the invisible characters and parses it back. The cleaned object
// is kept in currentAttackTeam, because it is sent twice: as JSON in the HTTP start, and as an
// object in the ATTACK_LAND request. Both must describe the same team.
void LandWarController::onFightToServer(const RealtimeObject&) {
  const std::string text = GameExtension::RemoveCharInvisible(currentTeamSearch.ToJson());
  currentAttackTeam = GameUtilities::NewFromJsonData(text);
  VornLogger::Log(currentAttackTeam.ToJson());
  callStartGame(currentAttackTeam.ToJson());
}

// The first of two steps: the start goes over HTTP, and callApiStartGameComplete sends the
// realtime request once the start is accepted.
void LandWarController::callStartGame(const std::string& lineUp) {
  VornLogger::Log("callStartGame " + lineUp);
  ServiceHelper::Instance().UpdateStartGameLandWar(Bind(this, &LandWarController::callApiStartGameComplete), lineUp);
}

/// The tickets are taken once the server has taken them. A refused start frees the lobby; a started one keeps it
/// covered until its battle comes, as the line-up under the cover could otherwise switch the lobby and its connection
/// off. A start answered after the attack was given up is left, and the server tells what it gives back for it.
void LandWarController::callApiStartGameComplete(const std::string& result) {
  const JsonMap answer = GameUtilities::ParseStringToDictionary(result);
  if (answer.GetInt("code") != 1) {
    attack.GiveUp(_SFSLandWar);
    return;
  }
  if (!attack.GoesOn(_SFSLandWar)) return;
  HomeNotices::RefreshCounter(Enums::InfoUserView::BattleTicket);
  // The gift key is present in each request: when there is no currentRobGift, an empty object
  // stands in for it.
  const RealtimeObject params{{"level", UserInfo::Level},
                              {"avatar_id", UserInfo::AvatarId},
                              {"line_up", currentAttackTeam},
                              {"gift", currentRobGift ? currentRobGift : RealtimeObject::New()}};
  _SFSLandWar->HandleClientRequest(ServerCommand::ATTACK_LAND, params);
}

void LandWarController::loadAssetHandler(const RealtimeObject& push) {
  attack.Launch(_SFSLandWar, [&] { game().OnHandlePlayLandWar(push, push.GetArray("list_asset")); });
}

/// An attack whose battle never came: the lobby is free again, and the server gives back what it took for the attack.
void LandWarController::onAttackLost() {
  // When GiveUp reports false there is nothing to tell the player, and the login handlers stay.
  if (!attack.GiveUp(_SFSLandWar)) return;
  // Without this, a login that completes late would still send the lost attack's team, and the
  // next attack would add a second onFightToServer beside the first.
  onLoginComplete.Clear();
  PopupController::Instance().ShowPopupAlert(Localised("connection_error"), {.Outage = true});
}

// Battle tickets.

void LandWarController::onBuyEnergy() {
  game().ShowBuyBattleTicket(Bind(this, &LandWarController::onBuyEnergyComplete),
                             Bind(this, &LandWarController::HideLandWar), {}, false, {});
}

void LandWarController::onBuyEnergyComplete(const std::string& result) {
  const JsonMap answer = GameUtilities::ParseStringToDictionary(result);
  // A purchase that didn't go through changes nothing here and shows no message.
  if (answer.GetInt("code") != 1) return;
  const JsonMap data = answer.GetDictionary("data");
  GiftManager::Instance().ShowGiftReceive(data.GetDictionary("gift"), kModule, "", true);
  showInfoUser();
}

}  // namespace vorn
