// The lists of modes that the town's buildings offer in their gate popups.

#include "app/dev_modules.h"
#include "boot/loading_controller.h"
#include "core/game_static.h"
#include "core/player/user_info.h"
#include "core/utilities/parsing.h"
#include "core/utilities/settings.h"
#include "home/home_controller.h"
#include "home/home_gate_manager.h"
#include "home/home_support.h"
#include "modes/pve/world_boss_controller.h"
#include "net/http/service_helper.h"
#include "pets/awaken/awaken_pet_manager.h"

namespace vorn {

using namespace HomeSupport;

namespace {

using Main = MainGameController;
/// The seconds until a mode opens; nothing while it is open. Its clocks come from outside, so the count is taken with
/// `IntDifference`, as the town's other countdowns are.
using Closure = std::optional<int>;

DataGate openGate(const char* module, Action<> route) { return {JsonMap{{"module", module}}, std::move(route)}; }

/// A locked gate shows its level in place of its time.
DataGate levelGate(const char* module, Action<> route, Closure closure = {}) {
  // The level and the time are set independently, so a gate can carry both. With a required level
  // of 20, a player at 19 gets need_level 20 and one at 20 gets no such key.
  DataGate gate = openGate(module, std::move(route));
  if (UserInfo::Level < RequiredLevel(module)) gate.Data.Set("need_level", RequiredLevel(module));
  if (closure) gate.Data.Set("time", *closure);
  return gate;
}

DataGate rankedGate(const char* module, Action<> route) {
  DataGate gate = levelGate(module, std::move(route));
  // onShowArena fills both arena entries of this cache before it calls showGateArena, which builds
  // the ranked gates.
  gate.Data.Set("point", UserInfo::CachePointHome[module]);
  return gate;
}

std::vector<DataGate> thenRunning(const Action<>& hidePopup, std::vector<DataGate> gates) {
  // The hide action joins the route already in OnClickGo, so choosing a mode also dismisses the
  // popup that offered it.
  for (DataGate& gate : gates) gate.OnClickGo += hidePopup;
  return gates;
}

// The season includes its start but not its end. With a season from 100 to 200, a clock at 40
// gives 60 seconds, 150 gives nothing, and 200 gives -100: after the end the gate counts as shut,
// with a count that is not positive.
Closure outsideSeason(int64_t now, int64_t start, int64_t end) {
  return now < start || now >= end ? Closure(IntDifference(start, now)) : Closure();
}

DataGate hellGate() {
  return levelGate(
      "hell_gate", Routed(&Main::ShowHellGate),
      outsideSeason(GameStatic::NOW_TIME_HELL_GATE, GameStatic::START_TIME_HELL_GATE, GameStatic::END_TIME_HELL_GATE));
}

Closure acientTreasureClosure() {
  const ClampedLong start = UserInfo::CurrentDataInfoAcientTreasure.GetDictionary("start").GetLong("now");
  // There is no test for an end here: as soon as the server time reaches the start, the treasure
  // counts as open.
  return GameStatic::SERVER_TIME < start ? Closure(SecondsUntil(start.Value())) : Closure();
}

/// Also notes until when the stored world-boss answer holds. The boss goes by the hell gate's clock.
Closure worldBossClosure() {
  const JsonMap weeks = WorldBossController::DataInitToNotify.GetDictionary("time");
  const int64_t now = GameStatic::NOW_TIME_HELL_GATE;
  const ClampedLong start = weeks.GetDictionary("current_week").GetLong("start");
  const ClampedLong end = weeks.GetDictionary("current_week").GetLong("end");
  const ClampedLong nextStart = weeks.GetDictionary("next_week").GetLong("start");
  // This picks the next boundary that lies ahead. With a week from 100 to 200 and the next one
  // from 300, a clock at 50 gives 100, 150 gives 200, and 250 gives 300.
  const ClampedLong nextChange = now < start ? start : now < end ? end : nextStart;
  // No boundary lies ahead, so the stored weeks have run out. The expiry setting is left alone,
  // and the count is zero or below because the start has passed.
  if (nextChange <= now) return IntDifference(start.Value(), now);
  // loadCachedWorldBoss reads this back and stops using the stored answer from that second on.
  GameUtilities::SaveDataPref("time_to_fetch_new_data", fmt::format("{}", nextChange), true);
  // During the week the next change is its end, which must not appear as a countdown to an
  // opening, so being inside the week is tested separately.
  return start <= now && now < end ? Closure() : Closure(IntDifference(nextChange.Value(), now));
}

}  // namespace

void HomeController::hidePopupGate() { homeGateManager->HidePopup(); }

void HomeController::onShowWheelPanel() {
  // The wheels go in as plain open gates, with neither a level nor a time attached.
  homeGateManager->InitDataWheelGate(
      thenRunning(Bind(this, &HomeController::hidePopupGate),
                  {openGate("silver_wheel", Bind(this, &HomeController::onShowWishingWheelSilver)),
                   openGate("gold_wheel", Bind(this, &HomeController::onShowWishingWheelGold)),
                   openGate("fame_wheel", Bind(this, &HomeController::onShowFameWheel))}));
}

void HomeController::onShowCreationTower() {
  const auto showAwakening = [this] {
    AwakenPetManager::OnClose += Bind(this, &HomeController::ShowHome);
    Router().ShowUpgradeAwakenPet(0, {});
  };
  homeGateManager->InitData(
      thenRunning(Bind(this, &HomeController::hidePopupGate),
                  {levelGate("enhance", Bind(this, showAwakening)), levelGate("altar", Routed(&Main::ShowAltar)),
                   levelGate("exchange_pet", Routed(&Main::ShowExchangePet, Enums::TypeExChange::None))}));
}

void HomeController::onClickSpaceGate() {
  if (!accepts(Guard::Intro)) return;
  // Only the hell gate can carry a time in this popup. The treasure and the boss get a closure in
  // the mystery land, which waits for their data first.
  homeGateManager->InitData(thenRunning(Bind(this, &HomeController::hidePopupGate),
                                        {hellGate(), levelGate("guardian", Routed(&Main::ShowHuntGuardian)),
                                         levelGate("acient_treasure", Routed(&Main::ShowAcientTreasure)),
                                         levelGate("world_boss", Routed(&Main::ShowWorldBoss))}));
}

void HomeController::onShowArena() {
  if (!accepts(Guard::Strict)) return;
  const auto& points = UserInfo::CachePointHome;
  // The profile is asked for only while one of the two ranks is not cached. Later visits show the
  // popup at once.
  if (points.contains("arena_pve") && points.contains("arena_pvp")) return showGateArena();
  const auto onProfile = [](const JsonMap& profile) {
    UserInfo::CachePointHome["arena_pve"] = profile.GetDictionary("arena").GetInt("elo").Value();
    UserInfo::CachePointHome["arena_pvp"] = profile.GetDictionary("arena_pvp").GetInt("elo").Value();
    // The town may be gone when the answer comes, so the handler captures nothing and looks the
    // town up afresh. The ranks are stored either way.
    if (Town()) Town()->showGateArena();
  };
  ServiceHelper::Instance().OnGetUserProfile(WaitForData(onProfile), UserInfo::UserId, UserInfo::ServerId, "default");
}

void HomeController::showGateArena() {
  // Only the skill arena has a season. The two ranked arenas depend on the player's level alone.
  const Closure skillArena = outsideSeason(GameStatic::NOW_TIME_ARENA_SKILL, GameStatic::START_TIME_ARENA_SKILL,
                                           GameStatic::END_TIME_ARENA_SKILL);
  homeGateManager->InitDataArenaGate(thenRunning(
      Bind(this, &HomeController::hidePopupGate),
      {rankedGate("arena_pve", Routed(&Main::ShowArenaPVE)), rankedGate("arena_pvp", Routed(&Main::ShowArenaPVP)),
       levelGate("arena_skill", Routed(&Main::ShowArenaSkill), skillArena)}));
}

void HomeController::onClickMysteryLand() {
  if (!accepts(Guard::Intro)) return;
  // The overlay hold is a parameter of the waiting routine and lives as long as it does, so
  // stopping the routine is also what takes the overlay down.
  const Action<> giveUp = Bind(this, [this] { mysteryLandWait.Stop(); });
  // This is set before the boss data is asked for, so that a refusal finds its handler in place.
  WorldBossController::OnGetDataRefused = giveUp;
  // This may fill the boss data straight from the settings, in which case the wait below is for
  // the treasure alone.
  checkNotifyWorldBoss();
  ServiceHelper::Instance().GetInfoAcientTreasure([giveUp](const std::string& result) {
    const JsonMap answer = GameUtilities::ParseStringToDictionary(result);
    if (answer.GetInt("code") != 1 || !answer.GetDictionary("data")) return giveUp();
    UserInfo::CurrentDataInfoAcientTreasure = answer.GetDictionary("data");
  });
  // A second tap replaces the wait of the first, so the land is not opened twice.
  mysteryLandWait.Stop();
  mysteryLandWait = StartRoutine(enumeratorClickMysteryLand(WaitHold::Show()));
}

// The overlay is up from the tap until both answers are in and the land is shown, or one of them is refused.
Routine HomeController::enumeratorClickMysteryLand(WaitHold overlay) {
  // The two answers can come in either order, so the routine watches the stored data itself and
  // not one of the callbacks.
  co_await Until([] { return WorldBossController::DataInitToNotify && UserInfo::CurrentDataInfoAcientTreasure; });
  const Ref<Dev4Module> launcher = Router().dev4Module;
  // The land is shown by the launcher and not by the gate popup, so the closing action added to
  // its gates is the launcher's own.
  launcher->InitMysteryLand(
      thenRunning(Bind(launcher, &Dev4Module::ForceHideMysteryLand),
                  {levelGate("nine_abyss", Routed(&Main::ShowNewPetEvent)), hellGate(),
                   levelGate("acient_treasure", Routed(&Main::ShowAcientTreasure), acientTreasureClosure()),
                   levelGate("world_boss", Routed(&Main::ShowWorldBoss), worldBossClosure())}));
}

}  // namespace vorn
