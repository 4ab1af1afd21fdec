/*
 * Runs the guild boss panel, from the page of bosses to the request that starts a battle. InitData
 * stores the server's information and the hall's connection, and the choice, the info view and the
 * countdowns are drawn from them. Choosing a boss fills the statics that the battle later reads.
 * Pushed responses then update the hit points and the current fighter, or launch the battle. A
 * fight passes from the button through the line-up's confirmation to the request, with a FightWait
 * over the time until the battle, a refusal or a failure.
 */
#include "guild/guild_boss/guild_boss_controller.h"

#include "app/main_game_controller.h"
#include "app/reload.h"
#include "app/sound_controller.h"
#include "battle/screen/pet/pet_controller.h"
#include "boot/asset_bundle_helper.h"
#include "boot/asset_url_helper.h"
#include "boot/localised.h"
#include "boot/prefabs_helper.h"
#include "boot/sprite_atlas_helper.h"
#include "boot/vorn_sdk_controller.h"
#include "campaign/line_up/popup_line_up.h"
#include "campaign/line_up/team_record.h"
#include "core/clamped.h"
#include "core/config/boss_models.h"
#include "core/constants/server_command.h"
#include "core/game_static.h"
#include "core/game_utilities.h"
#include "core/player/user_guardian.h"
#include "core/player/user_info.h"
#include "core/player/user_pet.h"
#include "core/timer_controller.h"
#include "core/utilities/formatting.h"
#include "core/utilities/parsing.h"
#include "core/utilities/records.h"
#include "core/utilities/scene.h"
#include "core/utilities/settings.h"
#include "core/utilities/text.h"
#include "core/utilities/views.h"
#include "core/whole_numbers.h"
#include "engine/base/log.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "guild/guild_boss/guild_boss_rows.h"
#include "guild/guild_hall_manager.h"
#include "home/back_component.h"
#include "net/http/service_helper.h"
#include "net/realtime/smart_fox_basic.h"
#include "ui/popup_controller.h"

namespace vorn {

REGISTER_COMPONENT(GuildBossController)
ON_RELOAD(GuildBossController::DisposeEvent)

namespace {

// Page filter, page number and page marks all divide by this. A page's bosses beyond the number of
// entries in `guildBossItems` would not be shown, so the prefab has to match it.
constexpr int kNodesPerPage = 8;
constexpr int kBackBarOrder = 11;
constexpr int kCashShopGemTab = 2;
constexpr float kModelScale = 0.8f;
/// Above the panel, whose canvas stands over the hall's own pets.
constexpr int kModelOrder = 40;
constexpr const char* kCycleColor = "#00FFFF";
constexpr const char* kTurnColor = "#66FF00";

MainGameController& router() { return MainGameController::Instance(); }

void bubble(const std::string& key) { PopupController::Instance().ShowAlertBubble(Localised(key)); }

}  // namespace

// These statics outlive the panel; emptying them on a reload keeps the next battle from reading an
// earlier boss.
void GuildBossController::DisposeEvent() {
  TYPE_COST.clear();
  TOP_DAMAGE = {};
  CURRENT_HP = ClampedLong{};
  CURRENT_BOSS_ID = 0;
}

int GuildBossController::FirstNodeOfPage(int node) {
  // Integer division drops the remainder: node 8 gives 7 / 8 * 8 + 1 = 1, node 9 gives 9, and node
  // 0 gives -1 / 8 = 0 and so 1.
  return ((ClampedInt(node) - 1) / kNodesPerPage * kNodesPerPage + 1).Value();
}

int GuildBossController::PercentOfHp(int64_t hp, int64_t fullHp) {
  // Keeps a boss without known full hit points from dividing by zero.
  if (fullHp <= 0) return 0;
  const int percent = ToWhole<int>(static_cast<double>(hp) / static_cast<double>(fullHp) * 100);
  // 1 hit point of 1000 is 0.1 percent, which would read as 0 and look like a dead boss; it shows
  // 1. Only 0 or fewer hit points can show 0 here.
  return hp >= 1 && percent <= 0 ? 1 : percent;
}

void GuildBossController::OnCreate() {
  btnReward->OnClick = Bind(this, &GuildBossController::onClickReward);
  btnTopGuild->OnClick = Bind(this, &GuildBossController::onClickTopGuild);
  btnClose->OnClick = Bind(this, &GuildBossController::close);
  btnCloseInfoBoss->OnClick = Bind(this, &GuildBossController::closeInfo);
  btnCloseReward->OnClick = Bind(this, &GuildBossController::closeReward);
  btnCloseTopGuild->OnClick = Bind(this, &GuildBossController::closeTopGuild);
  btnFight->OnClick = Bind(this, &GuildBossController::onClickFight);
  btnView->OnClick = Bind(this, &GuildBossController::onClickView);
  for (const Ref<GuildBossItem>& item : guildBossItems) {
    item->OnChoose = [self = Ref<GuildBossController>(this)](int diff, int node, int bossId) {
      if (self) self->onChooseNode(diff, node, bossId);
    };
  }
  if (const Ref<BackComponent> back = GameUtilities::CreateBackComponent(transformController)) {
    back->InitData(
        Bind(this, &GuildBossController::close), [] { router().ShowHelp("guild_boss"); }, kBackBarOrder);
  }
}

void GuildBossController::OnEnable() { registerListener(); }

void GuildBossController::OnDisable() {
  if (_SFSGuild) _SFSGuild->RemoveListenerResponse(Bind(this, &GuildBossController::handleReponse));
}

// Called from both OnEnable and InitData. Removing first keeps a second call from handling each
// response twice; it relies on two Binds of the same object and method comparing equal, as the
// removal in OnDisable does.
void GuildBossController::registerListener() {
  if (!_SFSGuild) return;
  const SmartFoxBasic::ResponseListener listener = Bind(this, &GuildBossController::handleReponse);
  _SFSGuild->RemoveListenerResponse(listener);
  _SFSGuild->AddListenerResponse(listener);
}

// The order matters: showNodePage reads currentData and finds the current boss, and OnUpdateStatus
// needs that boss to mark its item. A fresh call also takes the player from the info view back to
// the choice of bosses.
void GuildBossController::InitData(const Ref<SmartFoxBasic>& connection, const RealtimeObject& status,
                                   const JsonMap& information) {
  timeToResetTurn = Localised("time_refresh_turn");
  timeToResetBoss = Localised("time_refresh_boss");
  currentData = information ? information : JsonMap::New();
  _SFSGuild = connection;
  showNodePage();
  // OnEnable may have run while there was no connection yet, and registered nothing.
  registerListener();
  closeInfo();
  if (status) OnUpdateStatus(status);
  beginCountdowns();
}

void GuildBossController::showNodePage() {
  const int diff = currentData.GetInt("diff").Value();
  const ClampedInt node = currentData.GetInt("node");
  currentClubBossModel = GameUtilities::GetClubBossModelByDiffAndNode(diff, node.Value());
  // When no boss has the node, the page is that of the node before. With 24 bosses and node 25,
  // the page starts at 17; node 25 itself would give a page from 25 with nothing on it.
  const ClampedInt pageNode = currentClubBossModel ? node : node - 1;
  const ClampedInt first(FirstNodeOfPage(pageNode.Value()));
  std::vector<Shared<ClubBossModel>> page;
  for (const Shared<ClubBossModel>& boss : GameUtilities::GetClubBossModelByDiff(diff)) {
    if (boss->Node >= first && boss->Node < first + kNodesPerPage) page.push_back(boss);
  }
  // Items are filled by position, so the first item must get the lowest node of the page.
  std::ranges::stable_sort(page, {}, [](const Shared<ClubBossModel>& boss) { return boss->Node; });
  showPageMarks(diff, ((pageNode - 1) / kNodesPerPage + 1).Value());
  txtDiff->SetText(Localised("swoop"));
  iconDiff->SetSprite(SpriteAtlasHelper::GetSpriteByName(sprites, fmt::format("Boss-SelectBoss-Diff-icon000{}", diff)));
  const bool notify = currentData.GetDictionary("info_fight").GetInt("cost_turn") == 0;
  // A last page may be short: with 20 bosses and eight items, the third page fills four and hides
  // the other four.
  for (size_t k = 0; k < guildBossItems.size(); ++k) {
    guildBossItems[k]->SetActive(k < page.size());
    if (k < page.size()) guildBossItems[k]->InitData(*page[k], node.Value(), userNameFighting, notify);
  }
  transformStatusHunted->SetActive(currentData.GetBool("is_receive"));
}

void GuildBossController::showPageMarks(int diff, int page) {
  const int total = static_cast<int>(GameUtilities::GetClubBossModelByDiff(diff).size());
  // Rounds up: 20 bosses give 19 / 8 + 1 = 3 pages, and 16 give 2. With no bosses, -1 / 8 is 0, so
  // one mark remains.
  const int lastPage = (total - 1) / kNodesPerPage + 1;
  for (size_t i = 0; i < pages.size(); ++i) {
    const int mark = static_cast<int>(i) + 1;
    pages[i]->SetActive(mark <= lastPage);
    if (const Ref<Node> focus = pages[i]->Find("Focus")) focus->SetActive(mark == page);
  }
}

// The timers are created once and started again with new times at each InitData.
void GuildBossController::beginCountdowns() {
  if (!timerControllerSeason) timerControllerSeason = GameUtilities::CreateTimer(GetNode());
  if (!timerControllerTurn) timerControllerTurn = GameUtilities::CreateTimer(GetNode());
  // A refused information has no cycle: a countdown of 0 would reload it at every tick.
  const ClampedInt cycle = currentData.GetInt("time_reset_session");
  if (cycle > 0) {
    timerControllerSeason->InitTimer(
        cycle.Value(),
        Bind(this,
             [this](int seconds) {
               txtTimeResetSeason->SetText(FillPlaceholders(
                   timeToResetBoss,
                   {GameUtilities::AppendColor(GameUtilities::ConvertSecondToHHMMSS(seconds), kCycleColor)}));
             }),
        Bind(this, [this] { ReloadInitData(); }));
  } else {
    // The timer may still be counting from an earlier InitData; its text is emptied with it, so no
    // outdated time stays on view.
    timerControllerSeason->destroyRunner();
    txtTimeResetSeason->SetText("");
  }
  // Unlike the cycle's, this countdown's end only changes the panel and fetches nothing, so a time
  // of 0 cannot start a chain of reloads.
  timerControllerTurn->InitTimer(
      currentData.GetDictionary("info_fight").GetInt("time_reset").Value(),
      Bind(this,
           [this](int seconds) {
             txtTimeResetTurnFight->SetText(FillPlaceholders(
                 timeToResetTurn,
                 {GameUtilities::AppendColor(GameUtilities::ConvertSecondToHHMMSS(seconds), kTurnColor)}));
           }),
      Bind(this, &GuildBossController::onFreeTurnBack));
}

// The way the fight is paid stays as it was: only its price falls.
void GuildBossController::onFreeTurnBack() {
  canFight = true;
  // A price of 0 passes the gem test in onClickFight even with no gems, and goes into
  // COST_CLUB_BOSS when the fight is sent.
  currentCostFight = ClampedInt{};
  txtFightFree->SetActive(true);
  txtFightCost->GetNode()->Parent()->SetActive(false);
}

void GuildBossController::onChooseNode(int diff, int node, int bossId) {
  currentDiffBoss = diff;
  currentNodeBoss = node;
  currentBossId = bossId;
  // Kept in a static for the battle's kill notice, which is built on another screen.
  CURRENT_BOSS_ID = bossId;
  VornSDKController::Instance().LogEvent("guild_boss_choose",
                                         {{"user_level", UserInfo::Level}, {"number", node}, {"level_boss", diff}});
  canvasInfoBoss->SetActive(true);
  canvasSelectBoss->SetActive(false);
  // A cacheBossId of 0 stands for no model on show. Once the pet's assets are unloaded, the same
  // boss has to be loaded again; otherwise choosing it twice reuses the model.
  if (cacheBossId != 0 && GameUtilities::CheckPetUnloaded(cacheBossId)) cacheBossId = 0;
  if (bossId != cacheBossId) showBossModel(bossId);
  cacheBossId = bossId;
  showFightState();
  showDamageRanking();
}

// Only fetches the bundle. The model itself is built in loadBossModel, once the bundle has
// arrived.
void GuildBossController::showBossModel(int bossId) {
  AssetBundleHelper::Instance().LoadAssetBundle({AssetURLHelper::GetNameAssetPet(bossId, 1)}, Enums::TypeLoading::None,
                                                false, [self = Ref<GuildBossController>(this), bossId] {
                                                  // The bundle may arrive after the panel was closed
                                                  // or destroyed, when no routine should start.
                                                  if (self && self->GetNode()->ActiveInTree()) {
                                                    self->StartRoutine(self->loadBossModel(bossId));
                                                  }
                                                });
}

Routine GuildBossController::loadBossModel(int bossId) {
  GameUtilities::ClearTransform(transformBoss);
  co_await NextFrame();
  // Tested again because the panel can be hidden during the frame waited for.
  if (!GetNode()->ActiveInTree()) co_return;
  const Ref<PetController> pet = PetController::Create(bossId, 1, transformBoss, kModelScale);
  if (!pet) co_return;
  pet->GetNode()->SetLocalPosition({0, 0});
  pet->SortingLayer("Effect");
  pet->SortingOrderBitmap(kModelOrder);
  pet->UpdateSkin(1);
}

// Turns the server's turn record into button, price and payment type. A "free" turn costs 0.
// Another type is paid in gems: a cost_turn of 50 shows 50 and lets the player fight, and -1 shows
// no price and blocks the fight until the turn countdown ends.
void GuildBossController::showFightState() {
  const JsonMap fight = currentData.GetDictionary("info_fight");
  showHp(fight.GetLong("boss_hp"));
  refreshFighting();
  // Undoes the grey of an earlier call, which the negative price below may have set.
  GameExtension::SetGrayColor(btnFight->GetNode(), false);
  canFight = true;
  const Ref<Node> costGroup = txtFightCost->GetNode()->Parent();
  if (fight.GetString("type_turn") == kFree) {
    currentCostFight = ClampedInt{};
    currentTypeFight = kFree;
    txtTimeResetTurnFight->SetActive(false);
    txtFightFree->SetActive(true);
    costGroup->SetActive(false);
  } else {
    currentTypeFight = kGems;
    txtFightFree->SetActive(false);
    costGroup->SetActive(true);
    currentCostFight = fight.GetInt("cost_turn");
    txtFightCost->SetText(std::to_string(currentCostFight.Value()));
    txtTimeResetTurnFight->SetActive(true);
    // A negative price means that no fight can be bought now. The countdown stays visible, and
    // onFreeTurnBack sets canFight again when it ends.
    if (currentCostFight < 0) {
      txtFightFree->SetActive(true);
      costGroup->SetActive(false);
      GameExtension::SetGrayColor(btnFight->GetNode(), true);
      canFight = false;
    }
  }
  // Set after the type is decided; the battle copies it when it reports its start.
  TYPE_COST = currentTypeFight;
}

void GuildBossController::showHp(ClampedLong hp) {
  // Stored before the model is tested, because the battle caps its credited damage by this even
  // when the panel has no boss to draw.
  CURRENT_HP = hp;
  if (!currentClubBossModel) return;
  const int64_t full = currentClubBossModel->Hp;
  // Divided as doubles, since whole-number division would give 0 for every wounded boss. The bar
  // keeps the true fraction, while the text beside it shows at least 1% for a living boss.
  imageHp->SetFillAmount(full > 0 ? static_cast<float>(static_cast<double>(hp) / static_cast<double>(full)) : 0.f);
  txtHP->SetText(fmt::format("{}%", PercentOfHp(hp.Value(), full)));
}

// Draws everything that depends on userNameFighting, so it must run after each change of the name.
// An empty name means that nobody fights: the button shows then, and otherwise the fighter's name
// takes its place.
void GuildBossController::refreshFighting() {
  const bool someoneFights = !userNameFighting.empty();
  btnFight->SetActive(!someoneFights);
  transformUserFighting->SetActive(someoneFights);
  txtUserNameFighting->SetText(userNameFighting);
  if (!currentClubBossModel) return;
  for (const Ref<GuildBossItem>& item : guildBossItems) {
    if (item->NodeNumber() == currentClubBossModel->Node) item->UpdateFighting(userNameFighting);
  }
}

void GuildBossController::showDamageRanking() {
  GameUtilities::ClearTransform(transformContentTop);
  // The list is shared with currentData, so the totals that TopOfKillNotice writes into it show up
  // when this view is opened again.
  TOP_DAMAGE = currentData.GetDictionary("info_fight").GetList("top_damage");
  if (!TOP_DAMAGE) return;
  int rank = 0;
  // The rank is the position in the list, from 1; nothing is sorted here, so the list has to come
  // in ranking order.
  for (const JsonMap& entry : TOP_DAMAGE.Maps()) {
    PrefabsHelper::CloneGameObject(prefabDamageRow, transformContentTop)
        ->Get<GuildTopDamage>()
        ->InitData(entry, ++rank);
  }
}

void GuildBossController::OnUpdateStatus(const RealtimeObject& status) {
  // A status without a name means that the fight is over, so the old name must not stay.
  userNameFighting = status.ContainsKey("display_name") ? status.GetString("display_name") : "";
  refreshFighting();
}

void GuildBossController::handleReponse(const std::string& cmd, const RealtimeObject& params) {
  if (cmd == ServerCommand::UPDATE_STATUS_CLUB_BOSS) {
    OnUpdateStatus(params);
    // Such a status only tells who is fighting; reading the hit points anyway could make the boss
    // look killed.
    if (!params.ContainsKey("hp")) return;
    const ClampedLong hp = params.GetLong("hp");
    if (hp != 0) return showHp(hp);
    // Hit points of 0 mean a dead boss: the bar empties, the fighter is dropped even if the status
    // named one, and the information is fetched again for what comes next.
    showHp(ClampedLong{});
    userNameFighting.clear();
    refreshFighting();
    if (ReloadInitData) ReloadInitData();
  } else if (cmd == ServerCommand::OTHER_USER_ATTACKING) {
    // Another member came first, so the wait ends here, before it can report a lost connection.
    fight.GiveUp(_SFSGuild);
    bubble("other_user_attack_boss");
    PopupController::Instance().HideLineUp();
  } else if (cmd == ServerCommand::CLIENT_LOAD_ASSET) {
    fight.Launch(_SFSGuild, [&] { router().OnHandlePlayClubBoss(params.GetArray("list_asset")); });
  } else if (cmd == ServerCommand::VIEW_BATTLE_GUILD_BOSS) {
    // A battle to watch comes as "ClientLoadAsset"; the request is answered under its own name when none runs.
    bubble("guild_boss_no_battle");
  }
}

void GuildBossController::onClickFight() {
  // A blocked turn returns before the sound, so the button stays silent.
  if (!canFight) return;
  PlayButtonSound();
  if (currentData.GetBool("is_receive")) return bubble("club_boss_hunted");
  // Owning exactly the price is enough: 50 gems pay for a fight of 50, while 49 bring up the
  // bubble with its way to the shop.
  if (UserInfo::Gem.Value() < currentCostFight) {
    return PopupController::Instance().ShowAlertBubble(
        Localised("not_enough_gem"), [] { router().ShowCashShop(kCashShopGemTab, {}, {}, false); }, Localised("buy"));
  }
  VornSDKController::Instance().LogEvent("guild_boss_start", {{"user_level", UserInfo::Level},
                                                              {"type", currentTypeFight},
                                                              {"number", currentNodeBoss},
                                                              {"level_boss", currentDiffBoss}});
  // The hall and the line-up give way while an upgrade is open and return when it closes. These
  // actions are static and may outlive the panel, so they look the hall up at each call and
  // capture nothing.
  PopupLineUp::OnActionWhenOpenUpgrade = [] {
    if (router().GuildHall) router().GuildHall->SetActive(false);
    PopupController::Instance().HideLineUp();
  };
  PopupLineUp::OnActionWhenCloseUpgrade = [] {
    if (router().GuildHall) router().GuildHall->SetActive(true);
    PopupController::Instance().ReshowLineUp();
  };
  // Nothing is sent yet; the fight goes on only from the line-up's confirmation.
  PopupController::Instance().ShowLineUp(Bind(this, [this](const JsonMap&) { onConfirmLineUp(); }), "team_attack",
                                         "fight", {}, PopupLineUp::kNoFilter, "", 0, -1, {}, {});
}

void GuildBossController::onConfirmLineUp() {
  if (!GameUtilities::CheckHaveMainPet("all")) return bubble("no_main_pet");
  // A login that never comes must not hold the lobby behind the waiting overlay either.
  fight.Begin(*this, Bind(this, &GuildBossController::onFightLost));
  // Kept for the end of the battle, whose report sends this power.
  GameStatic::CurrentPowerPointTeam = PopupController::Instance().GetCurrentPowerPointTeam();
  // Taken at the confirmation, because sendFight may run only after a later login.
  currentTeamSearch = CurrentTeamRecords();
  VornSDKController::Instance().LogEvent("guild_boss_gameplay_start", {{"user_level", UserInfo::Level},
                                                                       {"type", currentTypeFight},
                                                                       {"number", currentNodeBoss},
                                                                       {"level_boss", currentDiffBoss}});
  if (_SFSGuild && _SFSGuild->IsConnectSuccess) return sendFight();
  // The fight stays queued until the hall reports the login. onFightLost empties the queue, so a
  // late login does not send a fight already given up.
  OnLoginComplete += Bind(this, &GuildBossController::sendFight);
}

void GuildBossController::sendFight() {
  // A negative price marks a blocked turn and is no amount to pay: -1 becomes 0.
  GameStatic::COST_CLUB_BOSS = std::max(currentCostFight.Value(), 0);
  const RealtimeObject params{{"diff", currentDiffBoss},
                              {"node", currentNodeBoss},
                              {"level", UserInfo::Level},
                              {"avatar_id", UserInfo::AvatarId}};
  params.PutObject("line_up",
                   GameUtilities::NewFromJsonData(GameExtension::RemoveCharInvisible(currentTeamSearch.ToJson())));
  // Begun here as well as at the confirmation, since a queued fight may be sent much later. It
  // comes before the request, so an answer finds the wait running; without a connection nothing is
  // sent, and the wait is what remains to end the fight.
  fight.Begin(*this, Bind(this, &GuildBossController::onFightLost));
  if (_SFSGuild) {
    // The number is captured at the sending, so each answer carries that of its own fight.
    _SFSGuild->HandleClientRequest(
        ServerCommand::FIGHT_GUILD_BOSS, params,
        Bind(this, [this, sent = ++fightsSent](const RealtimeObject& reply) { onFightAnswered(sent, reply); }));
  }
}

// The server answers a fight with its battle, or with another member's; a fight that hears neither is lost. The
// empty answer of a fight given up before, which the next one's sending ends, is not the next one's.
void GuildBossController::onFightAnswered(int sent, const RealtimeObject& reply) {
  // If fight 1 is given up and fight 2 is sent, fightsSent is 2, and the empty answer to 1 is
  // ignored. An answer with content needs nothing here, as the battle itself comes through
  // handleReponse.
  if (sent == fightsSent && reply.IsNullOrEmpty()) onFightLost();
}

void GuildBossController::onFightLost() {
  // Goes on only if GiveUp returns true, so a call that finds no fight to give up shows no alert.
  if (!fight.GiveUp(_SFSGuild)) return;
  OnLoginComplete.Clear();
  PopupController::Instance().ShowPopupAlert(Localised("connection_error"), {.Outage = true});
}

void GuildBossController::onClickView() {
  PlayButtonSound();
  // Set before the request, because the battle to watch arrives by the same response as the
  // player's own and goes through the same Launch.
  fight.Watch();
  if (_SFSGuild) _SFSGuild->HandleClientRequest(ServerCommand::VIEW_BATTLE_GUILD_BOSS);
}

void GuildBossController::onClickReward() {
  PlayButtonSound();
  transformReward->SetActive(true);
  // Looks up the chosen boss, which need not be the guild's current one. Without a match the rows
  // get an empty gift.
  const Shared<ClubBossModel> boss = GameUtilities::GetClubBossModelByDiffAndNode(currentDiffBoss, currentNodeBoss);
  for (const Ref<GuildBossRewardItem>& row : guildBossRewardItems) row->InitData(boss ? boss->Gift : JsonMap{});
}

void GuildBossController::onClickTopGuild() {
  PlayButtonSound();
  ServiceHelper::Instance().Waited().GetTopClubBoss(Bind(this, &GuildBossController::onTopGuildAnswered));
}

void GuildBossController::onTopGuildAnswered(const std::string& result) {
  const JsonMap answer = GameUtilities::ParseStringToDictionary(result);
  // Any code but 1 leaves the ranking closed; an answer without a code ends here too unless it
  // reads as 1.
  if (answer.GetInt("code") != 1) return;
  transformTopGuild->SetActive(true);
  // The rows of an earlier opening go first, or they would be listed twice.
  GameUtilities::ClearTransform(transformContainerTopGuild);
  for (const JsonMap& entry : answer.GetDictionary("data").GetList("top").Maps()) {
    PrefabsHelper::CloneGameObject(prefabTopGuildRow, transformContainerTopGuild)
        ->Get<GuildBossTopItem>()
        ->InitData(entry, sprites);
  }
}

void GuildBossController::closeTopGuild() { transformTopGuild->SetActive(false); }

void GuildBossController::closeReward() { transformReward->SetActive(false); }

void GuildBossController::closeInfo() {
  // Drops only the shared reference. The list stays in currentData, from which showDamageRanking
  // takes it at the next choice.
  TOP_DAMAGE = {};
  canvasInfoBoss->SetActive(false);
  canvasSelectBoss->SetActive(true);
}

void GuildBossController::close() {
  // Hidden before OnClosed runs, so the hall takes over with the panel already out of the way.
  SetActive(false);
  OnClosed();
}

// The panel itself stays open, and OnClosed does not run.
void GuildBossController::HideGuildBoss() {
  closeReward();
  closeInfo();
}

}  // namespace vorn
