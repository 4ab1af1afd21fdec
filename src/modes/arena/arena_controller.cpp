/*
 * Runs the lobby of the arena against stored teams, from the server's record to the start of a
 * battle. InitData keeps that record in currentData, fills the view and starts the season timer,
 * whose type decides whether the start button works. A battle goes from onStart through checkStart
 * and findRival to onRivalFound, which hands the rival to the game controller. Requests to the
 * server return through callbacks, so what a callback needs is stored before or just after
 * sending. The static hooks and the reward tables outlive a single lobby and are emptied on
 * reload.
 */
#include "modes/arena/arena_controller.h"

#include <algorithm>

#include "app/main_game_controller.h"
#include "app/reload.h"
#include "app/sound_controller.h"
#include "boot/asset_url_helper.h"
#include "boot/localised.h"
#include "boot/sprite_atlas_helper.h"
#include "boot/vorn_sdk_controller.h"
#include "campaign/line_up/popup_line_up.h"
#include "core/constants/gift_key.h"
#include "core/game_static.h"
#include "core/game_utilities.h"
#include "core/opponents/data_player_arena.h"
#include "core/player/user_guardian.h"
#include "core/player/user_info.h"
#include "core/player/user_pet.h"
#include "core/timer_controller.h"
#include "core/utilities/elements.h"
#include "core/utilities/formatting.h"
#include "core/utilities/records.h"
#include "core/utilities/regions.h"
#include "core/utilities/scene.h"
#include "core/utilities/settings.h"
#include "core/utilities/views.h"
#include "core/vorn_logger.h"
#include "engine/render/pictures.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "engine/ui/toggle.h"
#include "home/back_component.h"
#include "home/info_user.h"
#include "modes/arena/arena_challenge_controller.h"
#include "modes/arena/arena_rows.h"
#include "net/http/service_helper.h"
#include "shop/mall/mall_shop_manager.h"
#include "social/chat/chat_controller.h"
#include "ui/popup_controller.h"
#include "ui/popups/popup_alert.h"
#include "ui/popups/popup_alert_buy.h"
#include "ui/rewards/gift_manager.h"
#include "ui/rewards/name_item_config.h"
#include "ui/widgets/number_image.h"
#include "ui/widgets/user_avatar.h"

namespace vorn {

REGISTER_COMPONENT(ArenaController)
ON_RELOAD(ArenaController::DisposeEvent)
ON_RELOAD(ArenaController::ClearData)

namespace {

constexpr int kBackBarOrder = 10;
constexpr int kTicketBarOrder = 91;
constexpr int kGemBarOrder = 121;
// A cap on the drawn number only: an elo of 120000 shows as 99999, while the stored value stays as
// it is.
constexpr int kMostElo = 99999;
constexpr float kEloSpacing = -5;
constexpr float kEloScale = 0.5f;
constexpr float kGreyAlpha = 0.8f;
constexpr int kGemTab = 2;
constexpr int kArenaShopTab = 3;
// The preference that remembers that the help has been shown. Under another key, each player would
// get the help once more.
constexpr const char* kFirstVisit = "first_time_enter_pve";
constexpr const char* kHelp = "arena_pve";
constexpr Color kFocus{1, 0.824f, 0.369f, 1};
constexpr Color kUnfocus{0.788f, 0.812f, 0.961f, 1};

MainGameController& game() { return MainGameController::Instance(); }

/// The season-end notice that every battle of the season schedules.
void showZeroEloNotice() {
  PopupController::Instance().ShowPopupAlert(
      Localised("arena_time_out_zero_elo"), {.TapToHide = false, .VisibleBtnCancel = true, .VisibleBtnConfirm = false});
}

}  // namespace

// Drops the hooks without running them. Besides the reload, buyTicket uses it when the player goes
// to the cash shop, where the lobby is hidden rather than closed.
void ArenaController::DisposeEvent() {
  OnClose.Clear();
  OnComplete.Clear();
  OnBuyTicket.Clear();
}

// The next onShowGift then fetches the reward tables again, because it asks the server only while
// dataReward is empty.
void ArenaController::ClearData() { dataReward = {}; }

void ArenaController::OnCreate() {
  if (const Ref<BackComponent> bar = GameUtilities::CreateBackComponent(GetNode())) {
    bar->InitData(Bind(this, &ArenaController::CloseArena), Bind(this, &ArenaController::onHelp), kBackBarOrder);
  }
  transformNotify->SetActive(false);
  btnStart->OnClick += Bind(this, &ArenaController::onStart);
  btnDefence->OnClick += Bind(this, [this] {
    PlayButtonSound();
    openDefenceTeam();
  });
  btnShop->OnClick += Bind(this, &ArenaController::onShop);
  btnGift->OnClick += Bind(this, &ArenaController::onShowGift);
  btnBuyTicket->OnClick += Bind(this, &ArenaController::buyTicket);
  // These two buttons are optional. The back bar above is given the same close and help actions,
  // so a layout can do without them.
  if (btnClose) btnClose->OnClick += Bind(this, &ArenaController::CloseArena);
  if (btnHelp) btnHelp->OnClick += Bind(this, &ArenaController::onHelp);
  btnChat->OnClick += Bind(this, &ArenaController::onChat);
  btnProgress->OnClick += Bind(this, &ArenaController::onMilestones);
  btnTopServer->OnClick += Bind(this, &ArenaController::onShowTopServer);
  btnTopAll->OnClick += Bind(this, &ArenaController::onShowTopAll);
  // allowStart uses this node without testing it, so it has to be found before InitData starts the
  // first season timer.
  effectButtonStart = btnStart->GetNode()->Find("EffectButtonStart");
  // The picture comes through a callback, so the rest of the lobby does not wait for it.
  StartRoutine(AssetURLHelper::LoadMap(BACKGROUND,
                                       Bind(this, [this](Sprite picture) { imageBG->SetSprite(std::move(picture)); })));
}

// Can run again on a lobby that is already open: hooks are assigned or removed before they are
// added, the old timer is replaced, and the ranking returns to the server's tab.
void ArenaController::InitData(const JsonMap& data) {
  txtTabServer->SetText(GameUtilities::GetShortLeagueByServerId(UserInfo::ServerId));
  txtTabAll->SetText(Localised("world"));
  OnBuyTicket = Bind(this, &ArenaController::buyTicket);
  showTicketBar();
  panelReward->SetActive(false);
  SetActive(true);

  currentData = data;
  // onSeasonEnd needs this moment to work out how much of the wait for the next season has already
  // passed.
  dataArrivedAt = GameStatic::SERVER_TIME;
  priceTicket = data.GetInt("price_ticket");
  showElo();

  const JsonMap info = data.GetDictionary("info");
  const ClampedInt seasonLeft = data.GetInt("time_reset");
  // No time left means that the season is over. With time_reset 0 and time_next_season 7200, the
  // lobby counts down 7200 seconds with the start button greyed; with time_reset 500, it counts
  // down 500 and battles are allowed.
  if (seasonLeft < 1) {
    startSeasonTimer(Enums::TypeTimer::ToNext, data.GetInt("time_next_season").Value());
  } else {
    startSeasonTimer(Enums::TypeTimer::ToEnd, seasonLeft.Value());
  }
  txtPower->SetText(fmt::format("{}", info.GetInt("power_point")));
  txtName->SetText(UserInfo::DisplayName);
  txtTicket->SetText(std::to_string(UserInfo::ArenaTicket.Value()));
  txtRank->SetText(fmt::format("{} {}", Localised("rank"), data.GetInt("rank")));

  // 1 is the player's server, 2 the world. The server's list comes with the lobby's data; the
  // world's is requested when its tab is tapped.
  currentTypeTop = 1;
  listTopServer = data.GetList("top");
  showTopList();

  userAvatar->InitData(UserInfo::AvatarId, std::to_string(UserInfo::Level), true);
  const std::string rankIcon = GameUtilities::GetNameSpriteEloIcon(UserInfo::ArenaElo);
  // The atlas is tried first, then the loose pictures, so an icon missing from the atlas can still
  // be shown.
  const Sprite icon = SpriteAtlasHelper::GetSpriteByName(GameStatic::IconRank, rankIcon);
  eloIcon->SetSprite(icon ? icon : Pictures::Find(rankIcon));

  checkDefenceTeam();
  if (GameUtilities::GetIntPref(kFirstVisit, 0, false) == 0) {
    game().ShowHelp(kHelp);
    GameUtilities::SaveDataPref(kFirstVisit, 1, false);
  }

  // Taken out before it runs, so the hook serves this opening only. It is called last, when the
  // lobby is filled and its back action is in place.
  const Action<> opened = OnComplete.Take();
  const Action<> close = Bind(this, &ArenaController::CloseArena);
  // A fresh Bind of the same method stands for the one added earlier. Removing it first keeps a
  // single close action when the lobby is filled twice.
  removeActionBack(close);
  AddActionBack(close);
  opened();
}

void ArenaController::showElo() {
  eloPoint->ShowNumber(std::min<int>(UserInfo::ArenaElo, kMostElo), sprites, "eloNumber-point", "", kEloSpacing,
                       NumberImage::TypeAlign::Center, kEloScale);
}

// The season.

void ArenaController::startSeasonTimer(Enums::TypeTimer type, int seconds) {
  typeTimer = type;
  strTimePrefix = Localised(type == Enums::TypeTimer::ToEnd ? "time_to_end" : "time_to_next_season");
  // Battles can be started only while a season runs, so the timer's type settles the button as
  // well.
  allowStart(type == Enums::TypeTimer::ToEnd);
  // The old timer has to go first, or both would write to the same text and each could end the
  // season.
  if (timeController) std::exchange(timeController, nullptr)->DestroyTimer();
  timeController = GameUtilities::CreateTimer(GetNode());
  // The end of a season always needs its action. The end of the wait opens the arena again, so it
  // gets one only when asksForSeason agrees; otherwise a server that keeps answering with a wait
  // of 0 could make the lobby reopen over and over.
  const bool ends = asksForSeason.Allows(seconds) || type == Enums::TypeTimer::ToEnd;
  timeController->InitTimer(seconds, Bind(this, &ArenaController::onSeasonTick),
                            ends ? Action<>(Bind(this, &ArenaController::onSeasonEnd)) : Action<>());
}

void ArenaController::onSeasonTick(int seconds) {
  // checkStart and onRivalFound read this as the time left in the season, but it holds the wait
  // for the next one when the timer is of type ToNext.
  currentRemainTimer = seconds;
  txtTimer->SetText(FillPlaceholders(strTimePrefix, {GameUtilities::ConvertSecondToHHMMSS(seconds)}));
}

// Runs at the end of either countdown. The season's end turns into the wait for the next season
// without asking the server; the end of that wait shows the arena anew.
void ArenaController::onSeasonEnd() {
  if (typeTimer == Enums::TypeTimer::ToEnd) {
    // The wait for the next season came with the lobby's data: what has passed since is taken off.
    const int64_t passed = GameStatic::SERVER_TIME - dataArrivedAt;
    // With time_next_season 90000 and data that arrived 3600 seconds ago, 86400 remain. If more
    // time has passed than the wait was long, the result is negative and the next line makes it 0.
    const int next = static_cast<int>(currentData.GetLong("time_next_season") - passed);
    return startSeasonTimer(Enums::TypeTimer::ToNext, std::max(next, 0));
  }
  // This lobby holds only the old season's record, so the arena is opened again instead of being
  // adjusted here.
  StartRoutine(GameUtilities::DelayFunction(1, [] { game().ShowArenaPVE(); }));
}

// Switches the button's response, its colour and its effect together, so that a greyed button
// neither reacts nor glows.
void ArenaController::allowStart(bool allow) {
  btnStart->SetInteractable(allow);
  if (allow) {
    GameExtension::ToNormal(btnStart->GetNode());
  } else {
    GameExtension::ToGrey(btnStart->GetNode(), kGreyAlpha);
  }
  effectButtonStart->SetActive(allow);
}

// Rankings.

void ArenaController::showTopList() {
  const bool isWorld = currentTypeTop == 2;
  imgTabServer->SetSprite(Pictures::Find(isWorld ? "topServer0001" : "topServer0002"));
  imgTabAll->SetSprite(Pictures::Find(isWorld ? "topAll0002" : "topAll0001"));
  txtTabServer->SetColor(isWorld ? kUnfocus : kFocus);
  txtTabAll->SetColor(isWorld ? kFocus : kUnfocus);
  // Both tabs share one list view, which is filled again on each switch.
  rankingList->Show(isWorld ? listTopAll : listTopServer, isWorld, "elo", false);
}

void ArenaController::onShowTopServer() {
  if (currentTypeTop == 1) return;
  currentTypeTop = 1;
  showTopList();
}

void ArenaController::onShowTopAll() {
  if (currentTypeTop == 2) return;
  // Set before the request, so a second tap during the wait sends nothing. The tabs and rows on
  // screen change only when the answer arrives.
  currentTypeTop = 2;
  ServiceHelper::Instance().Waited().GetTopAllArena(Bind(this, &ArenaController::onTopAllAnswer));
}

void ArenaController::onTopAllAnswer(const std::string& result) {
  const JsonMap answer = GameUtilities::ParseStringToDictionary(result);
  if (answer.GetInt("code") != 1) return;
  listTopAll = answer.GetDictionary("data").GetList("top_all");
  // The player may have gone back to the server's tab in the meantime. The list is then stored but
  // not drawn over the other one.
  if (currentTypeTop == 2) showTopList();
}

// The season's rewards.

void ArenaController::onShowGift() {
  PlayButtonSound();
  // The tables are fetched once and kept; later taps open the panel at once.
  if (dataReward) return showRewardPanel();
  ServiceHelper::Instance().Waited().GetConfigArenaReward(Bind(this, [this](const std::string& result) {
    dataReward = GameUtilities::ParseStringToDictionary(result).GetDictionary("data");
    showRewardPanel();
  }));
}

void ArenaController::showRewardPanel() {
  panelReward->SetActive(true);
  toggleDaily->SetIsOn(true);
  // The rows are filled here explicitly, so the panel does not depend on the toggle reporting a
  // change when it was already on.
  showRewardRows(toggleDaily->GetNode()->Name());
  const Action<> hide = Bind(this, &ArenaController::OnHideReward_Editor);
  removeActionBack(hide);
  AddActionBack(hide);
}

void ArenaController::OnSelectRewardType_Editor(const std::string& toggleName) {
  PlayButtonSound();
  showRewardRows(toggleName);
}

/// A toggle of another name has neither rows nor title.
void ArenaController::showRewardRows(const std::string& toggleName) {
  std::string list, title;
  // The names must match the toggle nodes of the scene, since showRewardPanel passes on the node's
  // own name. Renaming a node there means changing it here.
  if (toggleName == "ToggleDaily") std::tie(list, title) = std::pair{"box_day", "daily_reward"};
  if (toggleName == "ToggleWeek") std::tie(list, title) = std::pair{"box_week", "week_reward"};
  txtRewardTitle->SetText(title.empty() ? "" : Localised(title));
  // The rows of the tab shown before are still in the container and would stay above the new ones.
  GameUtilities::ClearTransform(containerReward);
  const JsonList rows = list.empty() ? JsonList() : dataReward.GetList(list);
  for (const JsonMap& row : rows.Maps()) prefabReward->Clone(containerReward)->Get<RewardItem>()->InitData(row);
}

void ArenaController::OnHideReward_Editor() {
  removeActionBack(Bind(this, &ArenaController::OnHideReward_Editor));
  panelReward->SetActive(false);
}

// Tickets.

void ArenaController::showTicketBar() {
  // buyTicket also registers an action for gems. Clearing first leaves the bar with the ticket
  // action alone.
  InfoUser::ClearAction();
  InfoUser::AddAction(Enums::InfoUserView::ArenaTicket, Bind(this, &ArenaController::buyTicket));
  game().ShowInfoUser({Enums::InfoUserView::ArenaTicket}, kTicketBarOrder);
}

// While the purchase popup is open, the bar shows gems beside the tickets. Closing the popup or a
// successful purchase brings the plain ticket bar back through showTicketBar.
void ArenaController::buyTicket() {
  PlayButtonSound();
  PopupAlertBuy::OnActionClose += Bind(this, &ArenaController::showTicketBar);
  InfoUser::ClearAction();
  // An empty action, so that tapping the tickets does not open a second purchase popup over this
  // one.
  InfoUser::AddAction(Enums::InfoUserView::ArenaTicket, {});
  InfoUser::AddAction(Enums::InfoUserView::Gem, Bind(this, [this] {
                        game().ShowCashShop(kGemTab, Bind(&game(), &MainGameController::ShowHome),
                                            Bind(this,
                                                 [this] {
                                                   // Has to come before the popup is hidden: its close
                                                   // hook could otherwise put the ticket bar back while
                                                   // the player is leaving for the cash shop.
                                                   PopupAlertBuy::OnActionClose -=
                                                       Bind(this, &ArenaController::showTicketBar);
                                                   PopupController::Instance().HidePopupBuy();
                                                   game().HideHome();
                                                   DisposeEvent();
                                                   SetActive(false);
                                                 }),
                                            /*isPromote=*/false);
                      }));
  game().ShowInfoUser({Enums::InfoUserView::ArenaTicket, Enums::InfoUserView::Gem}, kGemBarOrder);

  const auto buy = Bind(this, [this](int quantity) {
    // Widened before multiplying, so a large quantity does not overflow an int. At a price of 50,
    // three tickets cost 150: with 149 gems nothing is sent, with exactly 150 the request goes
    // out.
    const ClampedLong price = ClampedLong(priceTicket) * quantity;
    if (price > UserInfo::Gem.Value()) return;
    ServiceHelper::Instance().Waited().BuyTicketArena(Bind(this, &ArenaController::onTicketsBought), quantity, false);
  });
  const auto video = Bind(this, [this] {
    // Watching the video pays for these.
    ServiceHelper::Instance().Waited().BuyTicketArena(Bind(this, &ArenaController::onTicketsBought), cfgAdsMultiply,
                                                      true);
  });
  PopupController::Instance().ShowPopupAlertBuy(
      {.Title = Localised(NameItemConfig::GetKeyNameByType(GiftKey::ARENA_TICKET)),
       .Callback = buy,
       .TitleConfirm = Localised("buy"),
       .VisibleBtnWatchAds = true,
       .ItemType = GiftKey::ARENA_TICKET,
       .CostType = GiftKey::GEM,
       .QuantityAvailable = ClampedLong(UserInfo::Gem.Read()),
       .Cost = priceTicket,
       .CbAdsComplete = video});
}

// Answers both the purchase for gems and the one paid for by a video. On another code the popup
// and the counts stay as they were.
void ArenaController::onTicketsBought(const std::string& result) {
  const JsonMap answer = GameUtilities::ParseStringToDictionary(result);
  if (answer.GetInt("code") != 1) return;
  const JsonMap data = answer.GetDictionary("data");
  GiftManager::Instance().ShowGiftReceive(data.GetDictionary("gift"), "arena", "", true);
  // Nothing here adds the new tickets to the player's count, so it is read only after the gift has
  // been handed to ShowGiftReceive.
  txtTicket->SetText(std::to_string(UserInfo::ArenaTicket.Value()));
  showTicketBar();
}

// The defence team.

void ArenaController::checkDefenceTeam() {
  // A record without a stored line-up means that the player has no defence team yet, and the popup
  // opens at once. The close hook set below stays until onDefenceSaved removes it.
  if (!currentData.GetDictionary("info").GetDictionary("line_up").IsNullOrEmpty()) return;
  // Closing the popup without saving leaves the arena.
  PopupLineUp::OnActionClose += Bind(this, &ArenaController::CloseArena);
  openDefenceTeam();
}

void ArenaController::setUpgradeHooks() {
  // Neither function holds this lobby. They look it up when called, and show does nothing if the
  // lobby has gone by then.
  PopupLineUp::SetLobby({.hide = [] { game().arenaController->SetActive(false); },
                         .show =
                             [] {
                               if (game().arenaController) game().arenaController->SetActive(true);
                             }});
}

void ArenaController::openDefenceTeam() {
  const JsonMap info = currentData.GetDictionary("info");
  UserInfo::PowerPointTeamDef = info.GetInt("power_point").Value();
  setUpgradeHooks();
  PopupController::Instance().ShowLineUp(Bind(this, &ArenaController::saveDefenceTeam), "team_defend", "accept",
                                         info.GetDictionary("line_up"), PopupLineUp::kNoFilter, "", 0, -1, {}, {});
}

// Turns the popup's slots into the records that the server stores. Values that are not maps and
// pets that the player does not own are left out, and the guardian is sent without counting
// towards the team's power.
void ArenaController::saveDefenceTeam(const JsonMap& team) {
  const JsonMap payload = JsonMap::New();
  std::vector<UserPet> pets;
  for (const auto& [slot, value] : team) {
    if (!value.IsMap()) continue;
    const JsonMap record = value.AsMap();
    if (slot == "guardian") {
      if (const Shared<UserGuardian> guardian =
              GameUtilities::GetUserGuardianById(record.GetInt("guardian_id").Value())) {
        payload.Set(slot, guardian->ToDictionary());
      }
      continue;
    }
    const Shared<UserPet> pet = GameUtilities::GetUserPetById(record.GetInt("pet_id").Value());
    if (!pet) continue;
    const JsonMap petRecord = pet->ToDictionary();
    petRecord.Remove("id");
    if (slot == "main") petRecord.Set("avatar_id", UserInfo::AvatarId);
    payload.Set(slot, petRecord);
    pets.push_back(*pet);
  }
  powerPointOfTeamDef = TeamPowerOf(pets);
  // Tests the payload rather than the popup's team, so a main slot whose pet was not found counts
  // as empty too. Nothing is sent then.
  if (!payload.ContainsKey("main")) return PopupController::Instance().ShowAlertBubble(Localised("no_main_pet"));
  ServiceHelper::Instance().Waited().UpdateLineUpDefendArena(Bind(this, &ArenaController::onDefenceSaved),
                                                             payload.ToJson(), UserInfo::Level, powerPointOfTeamDef);
  // Kept apart from line_up until the server accepts it. onDefenceSaved picks it up there, which
  // relies on the answer arriving after this method has returned.
  currentData.GetDictionary("info").Set("pending_line_up", payload);
}

void ArenaController::onDefenceSaved(const std::string& result) {
  const JsonMap answer = GameUtilities::ParseStringToDictionary(result);
  const JsonMap info = currentData.GetDictionary("info");
  const JsonMap saved = info.GetDictionary("pending_line_up");
  // Removed whatever the answer is, so a refused team cannot be taken for the result of a later
  // save.
  info.Remove("pending_line_up");
  if (answer.GetInt("code") != 1) {
    // Only a ban passes an action to the popup, which reloads the game. After another failure the
    // old team and its power stay in the record.
    const bool banned = answer.GetBool("ban");
    return PopupController::Instance().ShowPopUpHack(
        !banned, true, banned ? Action<>(Bind(&game(), &MainGameController::ReloadGame)) : Action<>());
  }
  // Must happen before the popup is hidden below, or closing it after a successful save could
  // close the arena as well.
  PopupLineUp::OnActionClose -= Bind(this, &ArenaController::CloseArena);
  if (saved) info.Set("line_up", saved);
  info.Set("power_point", powerPointOfTeamDef);
  txtPower->SetText(std::to_string(powerPointOfTeamDef));
  PopupController::Instance().HideLineUp();
}

// Changes the lobby's own record and sends nothing. The next openDefenceTeam starts from this
// team.
void ArenaController::copyDefenceTeam(const JsonMap& team) { currentData.GetDictionary("info").Set("line_up", team); }

// A battle.

void ArenaController::onStart() {
  PlayButtonSound();
  VornSDKController::Instance().LogEvent("arena_pve_start", {{"user_level", UserInfo::Level}});
  PopupLineUp::OnCopyTeam += Bind(this, &ArenaController::copyDefenceTeam);
  setUpgradeHooks();
  // The team passed to the callback is ignored: checkStart and findRival ask for the current main
  // pet and the team's power themselves.
  PopupController::Instance().ShowLineUp(Bind(this, [this](const JsonMap&) { checkStart(); }), "team_attack", "fight",
                                         {}, PopupLineUp::kNoFilter, "arena", 0, -1, {}, {});
}

// The checks run in order: a main pet, a ticket, then the time left. The first that fails ends the
// attempt. No ticket is taken here.
void ArenaController::checkStart() {
  if (!GameUtilities::CheckHaveMainPet(PopupLineUp::kAllBranches)) {
    return PopupController::Instance().ShowAlertBubble(Localised("no_main_pet"));
  }
  if (UserInfo::ArenaTicket < 1) {
    const std::string ticket = NameItemConfig::GetNameByItemType(GiftKey::ARENA_TICKET);
    return PopupController::Instance().ShowAlertBubble(Localised("not_enough_item", ticket),
                                                       Bind(this, &ArenaController::buyTicket));
  }
  // In whole seconds this means at least the limit: exactly the limit goes straight on, one second
  // less asks first. Confirming the warning continues with findRival, cancelling does not.
  if (currentRemainTimer > TIME_WARNING_ARENA_WILL_CLOSE - 1) return findRival();
  const std::string left = UtilitiesLog::ToColor(GameUtilities::ConvertSecondToHHMMSS(currentRemainTimer), 0, 1, 1, 1);
  PopupController::Instance().ShowPopupAlert(
      Localised("arena_will_close_soon", left),
      {.Callback = Bind(this, &ArenaController::findRival), .TapToHide = false, .VisibleBtnCancel = true});
}

void ArenaController::findRival() {
  // Read before the request, while the line-up popup is still open; onRivalFound hides that popup.
  GameStatic::CurrentPowerPointTeam = PopupController::Instance().GetCurrentPowerPointTeam();
  ServiceHelper::Instance().Waited().FindRivalArena(Bind(this, &ArenaController::onRivalFound));
}

void ArenaController::onRivalFound(const std::string& result) {
  const JsonMap answer = GameUtilities::ParseStringToDictionary(result);
  // Leaving here keeps the line-up popup open, so the player can try again.
  if (answer.GetInt("code") != 1) return;
  PopupController::Instance().HideLineUp();
  const auto rival = MakeShared<DataPlayerArena>(answer.GetDictionary("data"));
  VornSDKController::Instance().LogEvent("arena_pve_gameplay_start", {{"user_level", UserInfo::Level}});
  // In a running season the remaining time gives the moment of its end: at server time 1000000
  // with 1800 seconds left, the notice is set for 1001800. A wait for the next season has no such
  // end to announce.
  if (typeTimer == Enums::TypeTimer::ToEnd) {
    GameUtilities::AddTimerAction(GameStatic::SERVER_TIME + currentRemainTimer, showZeroEloNotice);
  }
  game().OnHandlePlayArena(rival);
}

// The other buttons.

void ArenaController::onShop() {
  PlayButtonSound();
  // CloseArena runs later through the shop's hook and would call OnClose. Emptying it here keeps
  // the lobby's usual follow-up from running when the player has moved to the shop.
  OnClose.Clear();
  MallShopManager::OnComplete += Bind(this, &ArenaController::CloseArena);
  game().ShowMallShop(kArenaShopTab, Bind(&game(), &MainGameController::ShowHome));
}

void ArenaController::onMilestones() {
  ArenaChallengeController::OnClose += [] {};
  game().ShowArenaChallengePvE();
}

void ArenaController::onChat() {
  transformNotify->SetActive(false);
  if (game().chatController) {
    game().chatController->ExpandChat();
    game().chatController->SetActive(true);
  }
}

void ArenaController::onHelp() { game().ShowHelp(kHelp); }

// The buy hook is bound to this lobby and must not outlive it. OnClose is taken out before it is
// called, so it runs once, and the module is removed last because the steps before still belong to
// the open lobby.
void ArenaController::CloseArena() {
  OnBuyTicket.Clear();
  game().HideArena();
  OnClose.Take()();
  RemoveBasicModule();
}

}  // namespace vorn
