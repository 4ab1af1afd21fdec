/*
 * Answers which modules give an item, and opens a module by its name. Two tables hold the
 * knowledge: `kSources` leads from an item's kind, and for some stones its id, to module names,
 * and `kOpeners` from a module name to a call on the router. The names are the only link between
 * the two, so callers can list them as rows and hand one back when it is chosen.
 */
#include "ui/tooltips/tooltip_config_way_of_obtaining.h"

#include "app/dev_modules.h"
#include "app/main_game_controller.h"
#include "core/constants/gift_key.h"
#include "core/constants/pet_branch.h"

namespace vorn {
namespace {

using Ways = TooltipConfigWayOfObtaining;
using Router = MainGameController;

// Arguments for the router calls in `kOpeners`. `kGemTab` and `kGoldWheel` are equal but go to
// different calls, so changing one must leave the other alone.
constexpr int kMarketTab = 1;
constexpr int kGemTab = 2;
constexpr int kGoldWheel = 2;

// An empty `onlyId` fits any id. A row with an id must therefore stand above the open row of the
// same type, or it would never be reached.
struct Source {
  std::string_view type;
  std::vector<std::string> modules;
  std::string_view onlyId = {};
};

/// The first row that fits is taken.
const Source kSources[] = {
    {GiftKey::PET_EQUIP, {Ways::MODULE_FORGE, Ways::MODULE_CAMPAIGN, Ways::MODULE_TOWER}},
    {GiftKey::EXP, {Ways::MODULE_CAMPAIGN}},
    {GiftKey::GOLD, {Ways::MODULE_CAMPAIGN, Ways::MODULE_TOWER}},
    {GiftKey::GEM, {Ways::MODULE_TOWER, Ways::MODULE_PAYMENT}},
    {GiftKey::ELIXIR, {Ways::MODULE_ALTAR, Ways::MODULE_LAND_WAR}},
    {GiftKey::GEM_SOUL, {Ways::MODULE_ALTAR, Ways::MODULE_LAND_WAR}},
    {GiftKey::STONES, {Ways::MODULE_GOLD_WHEEL, Ways::MODULE_FAME_WHEEL}, StoneBranch::Legend},
    {GiftKey::STONES, {Ways::MODULE_CAMPAIGN, Ways::MODULE_MARKET, Ways::MODULE_LAND_WAR}, StoneBranch::Evolve},
    {GiftKey::STONES, {Ways::MODULE_CAMPAIGN, Ways::MODULE_MARKET}},
    {GiftKey::ELO, {Ways::MODULE_ARENA_PVE}},
    {GiftKey::ELO_PVP, {Ways::MODULE_ARENA_PVP}},
    {GiftKey::SILVER_WHEEL, {Ways::MODULE_MARKET}},
    {GiftKey::GOLD_WHEEL, {Ways::MODULE_MARKET}},
    {GiftKey::PIECE, {Ways::MODULE_SUMMON}},
    {GiftKey::PIECE_GENERAL, {Ways::MODULE_CAMPAIGN}},
    {GiftKey::PIECE_GUARDIAN, {Ways::HUNT_GUARDIAN}},
    {GiftKey::FRUIT_GUARDIAN, {Ways::HUNT_GUARDIAN}},
    {GiftKey::FLOWER_GUARDIAN, {Ways::HUNT_GUARDIAN}},
    {GiftKey::SUMMON_BALL, {Ways::MODULE_TOWER}},
    {GiftKey::BATTLE_TICKET, {Ways::MODULE_DAILY_QUEST}},
};

void openSummon(Router& router) {
  router.ShowInfoUserInHome();
  router.ShowSummonPet();
}

void openLandWar(Router& router) {
  // Without this module the call does nothing, so the choice opens no screen.
  if (router.dev3Module) router.dev3Module->ShowLandWar();
}

// The lambdas in the table capture nothing, which lets them turn into plain function pointers;
// what they need comes through `router`.
struct Opener {
  std::string_view module;
  void (*open)(Router& router);
};

// Each module named in `kSources` has its opener here. A name added there alone would still get a
// row, but choosing it would open nothing.
constexpr Opener kOpeners[] = {
    {Ways::MODULE_SUMMON, openSummon},
    {Ways::MODULE_ALTAR, [](Router& router) { router.OpenAltarFromHome(); }},
    {Ways::MODULE_MARKET, [](Router& router) { router.ShowMallShop(kMarketTab, Bind(&router, &Router::ShowHome)); }},
    {Ways::MODULE_GOLD_WHEEL, [](Router& router) { router.ShowWishingWheel(kGoldWheel); }},
    {Ways::MODULE_TOWER, [](Router& router) { router.ShowTower(); }},
    {Ways::MODULE_DAILY_QUEST, [](Router& router) { router.ShowQuestDaily(); }},
    {Ways::MODULE_FORGE, [](Router& router) { router.OpenForgeFromHome(); }},
    {Ways::MODULE_FAME_WHEEL, [](Router& router) { router.dev2Module->ShowFameWheel(); }},
    {Ways::MODULE_PAYMENT, [](Router& router) { router.ShowCashShop(kGemTab, {}, {}, /*isPromote=*/false); }},
    {Ways::MODULE_CAMPAIGN, [](Router& router) { router.OpenCampaignFromHome(); }},
    {Ways::HUNT_GUARDIAN, [](Router& router) { router.OpenTreeFromHome(); }},
    {Ways::MODULE_ARENA_PVE, [](Router& router) { router.ShowArenaPVE(); }},
    {Ways::MODULE_ARENA_PVP, [](Router& router) { router.ShowArenaPVP(); }},
    {Ways::MODULE_LAND_WAR, openLandWar},
};

}  // namespace

// Stones with the id `StoneBranch::Evolve` pass over the `Legend` row and take the next, with
// three modules; stones with another id or none reach the open row, with two. A kind that is not
// listed gives an empty list, for which the item tooltip hides its "see more" button.
std::vector<std::string> Ways::GetModuleNameByItemType(std::string_view type, std::string_view id) {
  for (const Source& source : kSources) {
    if (source.type == type && (source.onlyId.empty() || source.onlyId == id)) return source.modules;
  }
  return {};
}

void Ways::OpenModuleByName(std::string_view module) {
  for (const Opener& opener : kOpeners) {
    if (opener.module == module) return opener.open(Router::Instance());
  }
}

}  // namespace vorn
