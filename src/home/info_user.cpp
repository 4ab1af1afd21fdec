/*
 * Runs the top resource bar: it picks the counters to show, writes their amounts and decides which
 * of them get a "+". kCounters ties each kind to its tooltip item and to where its amount is read,
 * while the kind's number is the index of its text and row. OnCreate builds the rows from the
 * texts and attaches the taps, so it must run before a show. A show hides every row, drops the
 * rows added for single items, then turns on the requested kinds and refreshes them from the
 * player's stock. The static DicAction carries what the screen in front registered, both as the
 * list of counters and as the actions behind their "+".
 */
#include "home/info_user.h"

#include <algorithm>

#include "app/reload.h"
#include "app/screen_opener.h"
#include "boot/localised.h"
#include "boot/prefabs_helper.h"
#include "core/player/user_info.h"
#include "core/utilities/records.h"
#include "engine/scene/canvas.h"
#include "engine/ui/button.h"
#include "engine/ui/text.h"
#include "home/home_support.h"
#include "home/info_user_item.h"
#include "shop/cash/cash_shop_manager.h"
#include "ui/widgets/effect_scale_click.h"

namespace vorn {

using namespace HomeSupport;

REGISTER_COMPONENT(InfoUser)
ON_RELOAD(InfoUser::DisposeEvent)

namespace {

using Kind = InfoUser::Kind;

constexpr float kHomeOffset = -110;

// The amount has three sources: the stock pointer when there is one, the player's gold for Gold,
// and the stone lookup by item for the rest. Stock is a pointer, so the amount is read afresh at
// each call.
struct Counter {
  Kind kind;
  /// The item of its tooltip, if it has one; for a stone, the kind of stone.
  std::string_view item;
  const HeldInt* stock = nullptr;

  // Nothing marks a stone explicitly: an entry without a stock pointer, other than Gold, is taken
  // for one. A new counter that is no stone therefore needs its stock here.
  bool IsStone() const { return !stock && kind != Kind::Gold; }
  int64_t Amount() const {
    if (stock) return stock->Value();
    return IsStone() ? GameUtilities::GetUserStoneByType(item) : UserInfo::Gold.Value();
  }
};

// Rows are found by kind, so the order of this table is free. The order of txtCounters is not: it
// has to follow the enum.
const Counter kCounters[] = {
    {Kind::Gold, "gold"},
    {Kind::Gem, "gem", &UserInfo::Gem},
    {Kind::StoneWater, "w"},
    {Kind::StoneFire, "f"},
    {Kind::StoneEarth, "e"},
    {Kind::StoneThunder, "t"},
    {Kind::StoneLight, "l"},
    {Kind::StoneDark, "d"},
    {Kind::StoneEvolve, "evo"},
    {Kind::TicketGuardian, "ticket_guardian", &UserInfo::HuntGuardianTicket},
    {Kind::FruitGuardian, "fruit_guardian", &UserInfo::FruitGuardian},
    {Kind::FlowerGuardian, "flower_guardian", &UserInfo::FlowerGuardian},
    {Kind::GemSoul, "gem_soul", &UserInfo::GemSoul},
    {Kind::ArenaCoin, "arena_coin", &UserInfo::ArenaCoin},
    {Kind::GuildCoin, "club_coin", &UserInfo::GuildCoin},
    {Kind::SilverWheel, "silver_coin", &UserInfo::SilverWheel},
    {Kind::GoldWheel, "gold_coin", &UserInfo::GoldWheel},
    {Kind::CandyHalloween, "candy_halloween", &UserInfo::CandyHalloween},
    {Kind::Elixir, "elixir", &UserInfo::Elixir},
    {Kind::ArenaTicket, "", &UserInfo::ArenaTicket},
    {Kind::Snowflake, "snowflake", &UserInfo::Snowflake},
    {Kind::OdinCoin, "odin_coin", &UserInfo::OdinCoin},
    {Kind::CloverCoin, "clover_coin", &UserInfo::CloverCoin},
    {Kind::Carrot, "carrot", &UserInfo::Carrot},
    {Kind::AtlantisCoin, "atlantis_coin", &UserInfo::AtlantisCoin},
    {Kind::OceanCoin, "ocean_coin", &UserInfo::OceanCoin},
    {Kind::Candle, "candle", &UserInfo::Candle},
    {Kind::Juice, "juice", &UserInfo::Juice},
    {Kind::CreamCake, "cream_cake", &UserInfo::CreamCake},
    {Kind::BattleTicket, "battle_ticket", &UserInfo::BattleTicket},
    {Kind::CandyHalloween2, "candy_halloween_2", &UserInfo::CandyHalloween2},
    {Kind::CakeHalloween2, "cake_halloween_2", &UserInfo::CakeHalloween2},
    {Kind::JuiceHalloween2, "juice_halloween_2", &UserInfo::JuiceHalloween2},
    {Kind::CandyXmas, "candy_xmas", &UserInfo::CandyXmas},
    {Kind::CandleXmas, "candle_xmas", &UserInfo::CandleXmas},
    {Kind::BellXmas, "bell_xmas", &UserInfo::BellXmas},
    {Kind::FaceTiger, "face_tiger", &UserInfo::FaceTiger},
    {Kind::HeadLion, "head_lion", &UserInfo::HeadLion},
    {Kind::GodOfWealth, "god_of_wealth", &UserInfo::GodOfWealth},
    {Kind::LegendStone, "legend"},
};

/// The other counters keep the "+" that the template gives them.
bool hasPlusOnlyWhenRegistered(Kind kind) {
  // The first test is a range, so it depends on the enum's order from Gold to StoneEvolve; a kind
  // inserted between them joins the rule.
  return (kind >= Kind::Gold && kind <= Kind::StoneEvolve) || kind == Kind::GemSoul || kind == Kind::BattleTicket;
}

// The tooltip gives the full amount, where the bar itself shows it shortened by ShortCutNumber.
void showTooltip(const std::string& itemKey, const JsonMap& data, int64_t amount) {
  const std::string note = fmt::format("{}: {}", GameUtilities::UppercaseFirst(Localised("owned")), amount);
  Router().ShowTooltipItem(itemKey, data, note, {});
}

void showTooltipOf(const Counter& counter) {
  const std::string item(counter.item);
  // All stones share the item "stones", and the data names which one: water passes {"w": "w"}.
  if (counter.IsStone()) return showTooltip("stones", JsonMap{{item, item}}, counter.Amount());
  showTooltip(item, {}, counter.Amount());
}

}  // namespace

// Both hooks are static and outlive the bar, so a reload has to drop the actions that are still
// waiting in them.
void InfoUser::DisposeEvent() {
  OnClick.Clear();
  OnClickLate.Clear();
}

void InfoUser::OnCreate() {
  // The rows must be collected first, because rowOf in the loop below reads them from listTrans.
  for (const Ref<Text>& text : txtCounters) listTrans.push_back(text->GetNode()->Parent());
  for (const Counter& counter : kCounters) {
    const Ref<Node> row = rowOf(counter.kind);
    if (const Ref<Button> plus = row->GetInChildren<Button>(true)) {
      plus->OnClick += Bind(this, &InfoUser::onClickPlus, counter.kind);
      dicButtonPlus[counter.kind] = plus->GetNode();
    }
    // The counter is captured by value. Where the item is empty, HandleClick stays unset, which is
    // what WhyTapInertBelow later looks for.
    if (!counter.item.empty()) row->Get<EffectScaleClick>()->HandleClick = [counter] { showTooltipOf(counter); };
  }
  transGoldNotify = rowOf(Kind::Gold)->Find("notify");
}

// An empty result means that this bar knows no reason for the tap to do nothing.
std::string_view InfoUser::WhyTapInertBelow(const Node& control) const {
  const bool isCounter =
      std::any_of(listTrans.begin(), listTrans.end(), [&](const Ref<Node>& row) { return row == &control; });
  const Ref<EffectScaleClick> effect = control.Get<EffectScaleClick>();
  if (isCounter && effect && !effect->HandleClick) {
    return "a counter without an item to show, as the power and the arena tickets, has no tooltip";
  }
  const auto gemPlus = dicButtonPlus.find(Kind::Gem);
  if (gemPlus != dicButtonPlus.end() && gemPlus->second == &control && gemPlusShowsWhatIsInFront()) {
    return "it leads to the cash shop's gems, which are the tab in front";
  }
  return {};
}

// The cash shop gives the gem "+" its own gem tab, so over that tab the "+" has nothing new to show. Any screen that
// stands in front of the shop registers a "+" of its own.
bool InfoUser::gemPlusShowsWhatIsInFront() {
  const ScreenRef<CashShopManager>& shop = Router().CashShop;
  // IsOpen is tested before CurrentTab, so the shop is not asked for its tab unless it is open.
  if (!Router().ENABLE_NEW_INFO_USER || !shop.IsOpen() || shop->CurrentTab() != CashShopManager::TAB_GEM_GOLD) {
    return false;
  }
  // Finding an action for the gem is not enough: it must equal the shop's own binding to its gem
  // tab. If another screen has registered its own action, the result is false and the "+" counts
  // as useful.
  const auto registered = DicAction.find(Kind::Gem);
  return registered != DicAction.end() &&
         registered->second == Action<>(Bind(shop.Get(), &CashShopManager::ShowTab, CashShopManager::TAB_GEM_GOLD));
}

// The lookup is checked: a kind beyond the rows, or any kind before OnCreate has filled them,
// throws std::out_of_range.
Ref<Node> InfoUser::rowOf(Kind kind) const { return listTrans.at(static_cast<size_t>(kind)); }

void InfoUser::ShowInfoUser(std::vector<Kind> listShow, int sortingOrder) {
  // The bar is the town's; over a battle, or its loading, it would take the battle's taps.
  if (!TownHasTheWindow()) return;
  // The list and order are kept for CacheListShowing, even when the list is empty. A refused show
  // returns above and leaves both as they were.
  currentList = std::move(listShow);
  currentOrder = sortingOrder;
  canvas->SetSortingOrder(sortingOrder);
  for (const Ref<Node>& row : listTrans) row->SetActive(false);
  removeDynamicRows();
  if (currentList.empty()) return;
  for (const Kind kind : currentList) {
    // A kind outside this enum range gets no row here, though it remains in currentList.
    if (kind >= Kind::Gold && kind <= Kind::GodOfWealth) showCounter(kind);
  }
  SetActive(true);
}

void InfoUser::ShowInfoUser(int sortingOrder, bool isHome) {
  std::vector<Kind> kinds;
  // Only the keys matter here: a kind registered with an empty action still gets its counter, just
  // without a "+".
  for (const auto& [kind, action] : DicAction) kinds.push_back(kind);
  ShowInfoUser(std::move(kinds), sortingOrder);
  // The bar sits at x = -110 on the home screen and at 0 elsewhere; y is kept.
  transParent->SetAnchoredPosition({isHome ? kHomeOffset : 0, transParent->AnchoredPosition().y});
}

void InfoUser::showCounter(Kind kind) {
  rowOf(kind)->SetActive(true);
  Refresh(kind);
  // Only rows with a button have an entry, and indexing without the check would add an empty one
  // and then call through it.
  if (dicButtonPlus.contains(kind)) dicButtonPlus[kind]->SetActive(plusLeadsSomewhere(kind));
}

// With the registry, a "+" does what the screen in front registered for its kind, and nothing without that.
bool InfoUser::plusLeadsSomewhere(Kind kind) {
  // contains comes first because indexing a missing kind would insert it into DicAction, and the
  // next show of the registered counters would then include it.
  const bool registered = DicAction.contains(kind) && DicAction[kind];
  if (kind == Kind::LegendStone) return true;
  if (Router().ENABLE_NEW_INFO_USER) return registered;
  // Without the registry, an unregistered GemSoul loses its "+", while a kind outside that rule
  // keeps it.
  return registered || !hasPlusOnlyWhenRegistered(kind);
}

// A kind that has no entry in kCounters keeps the text it has.
void InfoUser::Refresh(Kind kind) {
  for (const Counter& counter : kCounters) {
    if (counter.kind == kind) ShowValue(kind, counter.Amount());
  }
}

void InfoUser::ShowValue(Kind kind, int64_t value) {
  const auto index = static_cast<size_t>(kind);
  // A kind without a text is ignored here, whereas rowOf would throw for it.
  if (index < txtCounters.size()) txtCounters[index]->SetText(GameUtilities::ShortCutNumber(value));
}

// The gold row stands for the bar, so a bar that shows only other counters gives false.
bool InfoUser::IsShow() const { return rowOf(Kind::Gold)->ActiveInTree(); }

// There is a single slot, so a second call replaces what the first one kept.
void InfoUser::CacheListShowing() {
  cacheList = currentList;
  cacheOrder = currentOrder;
  cacheActive = ActiveInTree();
}

void InfoUser::ReshowFromCacheList() {
  // cacheActive starts as false, so a reshow before anything was cached hides the bar.
  if (!cacheActive) return HideUserInfo();
  ShowInfoUser(cacheList, cacheOrder);
}

void InfoUser::CreateNewInfo(const std::string& itemKey, int value, Action<> actionButtonPlus) {
  // An item key without data adds no row.
  if (!GameUtilities::GetItemDataByKey(itemKey)) return;
  const Ref<InfoUserItem> row = PrefabsHelper::CloneGameObject(prefabInfoItem, transParent);
  const Action<> onShowTooltipInfoItem = [itemKey, value] { showTooltip(itemKey, {}, value); };
  row->Init(itemKey, value, onShowTooltipInfoItem, std::move(actionButtonPlus));
  listInfoDynamic.push_back(row);
}

void InfoUser::removeDynamicRows() {
  // The list is emptied before the rows are destroyed, so a destroyed row is not left in it.
  for (const Ref<InfoUserItem>& row : std::exchange(listInfoDynamic, {})) row->GetNode()->Destroy();
}

void InfoUser::ShowTimer(const std::string& text) { txtPowerTimer->SetText(text); }

void InfoUser::InitTimeBuyGold(int timeRemain) {
  // The gold row is the parent, so the countdown waits while that counter is hidden. A dot that is
  // already lit stays lit.
  StartTimer(timerControllerGold, rowOf(Kind::Gold), timeRemain, Bind(this, &InfoUser::ShowGoldNotify, true));
}

void InfoUser::ShowGoldNotify(bool isShow) { SetShown(transGoldNotify, isShow); }

}  // namespace vorn
