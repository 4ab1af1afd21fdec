
/*
 * Checks how gifts, which arrive as maps from a kind to its count or records, are split into
 * entries, added to the player's holdings, announced and drawn as cards. The helpers build a
 * sample for a row of the item table and a reading of each counter; several tests walk the whole
 * table with them and compare readings from before and after a grant. Holdings, hooks and the
 * log's listener are static state, so tests set the holdings that they depend on and put replaced
 * hooks back at the end.
 */
#include <gmock/gmock.h>

#include "core/config/item_data.h"
#include "core/config/pet_model.h"
#include "core/game_config.h"
#include "core/game_static.h"
#include "core/hooks.h"
#include "core/player/user_guardian.h"
#include "core/player/user_info.h"
#include "core/player/user_pet.h"
#include "core/player/user_stocks.h"
#include "core/utilities/records.h"
#include "core/utilities/scene.h"
#include "engine/base/log.h"
#include "engine/render/pictures.h"
#include "engine/scene/layout.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "modes/pve/hell_gate/hell_gate_controller.h"
#include "modes/pve/hell_gate/shop_hell_gate_controller.h"
#include "tests/support/game.h"
#include "ui/rewards/general_item.h"
#include "ui/rewards/gift_entry.h"
#include "ui/rewards/gift_manager.h"
#include "ui/rewards/item_view.h"
#include "ui/rewards/name_item_config.h"

namespace vorn {
namespace {

/// JSON written with single quotes.
JsonMap gift(std::string text) {
  // Each single quote is replaced, so the text can hold no apostrophe.
  std::replace(text.begin(), text.end(), '\'', '"');
  return JsonValue::Parse(text).AsMap();
}

JsonList list(const std::string& text) { return gift("{'list':" + text + "}").GetList("list"); }

void give(const std::string& text) { GiftManager::AddGifts(gift(text), "test", ""); }

/// A count of the kind, two by default, in the shape that the kind has.
JsonMap sampleOf(const ItemData& row, int64_t count = 2) {
  // Kinds listed here get an id of their own and the rest fall back to "w": by default piece
  // becomes {'piece':{'5005':2}} and stones become {'stones':{'w':2}}.
  const std::map<std::string, std::string> ids = {{"piece", "5005"},       {"equip", "115"},     {"summon_ball", "2"},
                                                  {"piece_guardian", "3"}, {"piece_group", "1"}, {"line_up", "3f3w"}};
  const std::string& kind = row.KeyItem;
  if (!row.UseId) return {{kind, count}};
  // A pet is a record and not a count, so count is ignored.
  if (kind == "pet") return gift("{'pet':[{'id':5009,'level':30,'star':5}]}");
  if (GiftEntry::IsGradedPiece(kind)) {
    return {{kind, JsonList{JsonMap{{"type", 4}, {"branch", "f"}, {"quantity", count}}}}};
  }
  return {{kind, JsonMap{{ids.contains(kind) ? ids.at(kind) : "w", count}}}};
}

/// A reading of each of the player's counters that a gift raises, by the kind that raises it.
std::map<std::string, std::function<int64_t()>> countersByKind() {
  // The readings look at "w" because sampleOf gives that id; full_stones is read from "d", which a
  // gift of the stone w does not touch. The entry "no kind" matches no row, so the walk over the
  // table expects its stones to stand still.
  std::map<std::string, std::function<int64_t()>> counters = {
      {"gold", [] { return UserInfo::Gold.Value(); }},
      {"gem", [] { return UserInfo::Gem.Value(); }},
      {"exp", [] { return UserInfo::Exp.Value(); }},
      {"battle_ticket", [] { return UserInfo::BattleTicket.Value(); }},
      {"elo_club_war", [] { return UserInfo::EloClubWar.Value(); }},
      {"star_coin", [] { return UserInfo::StarCoin.Value(); }},
      {"piece_super", [] { return UserInfo::PieceSuper.GetInt("w").Value(); }},
      {"piece_3sr", [] { return UserInfo::Piece3Sr.GetInt("w").Value(); }},
      {"piece_choose_ssr", [] { return UserInfo::PieceChooseSSR.GetInt("w").Value(); }},
      {"piece_choose_sssr", [] { return UserInfo::PieceChooseSSSR.GetInt("w").Value(); }},
      {"branch_soul", [] { return UserInfo::BranchSoul.GetInt("w").Value(); }},
      {"stones", [] { return GameUtilities::GetUserStoneByType("w"); }},
      {"full_stones", [] { return GameUtilities::GetUserStoneByType("d"); }},
      {"no kind",
       [] { return GameUtilities::GetUserStoneByType("evo") + GameUtilities::GetUserStoneByType("legend"); }},
  };
  for (const Shared<ItemData>& row : GameStatic::ConfigItemData) {
    // The lambda copies the pointer and not the value, so each call reads the counter as it stands
    // then.
    if (HeldInt* stock = UserInfo::FindBagCounter(row->KeyItem))
      counters[row->KeyItem] = [=] { return stock->Value(); };
  }
  return counters;
}

Ref<Node> showShelf(Game& game) {
  return game
      .Show(R"(<Canvas order="900"><Backdrop picture="backdrop_plain"/>
                 <Grid name="Shelf" cell="100" columns="17" scale="0.75"/></Canvas>)")
      ->Find("Shelf");
}

std::string pictureOf(const Ref<Node>& card) {
  return card->FindDeep("rawImageItem")->Get<Image>()->GetSprite().Name();
}

TEST(Gifts, FlattenIntoSingleItems) {
  // In turn: six elements at 3 each become one full set, with evo kept apart; 3 and 4 of two
  // elements are no set; entries keep the order given; a kind that is not split stays whole, known
  // or not; and a value of the wrong shape yields no entry.
  const std::pair<const char*, const char*> cases[] = {
      {"{'stones':{'e':3,'f':3,'w':3,'t':3,'d':3,'l':3,'evo':2}}", "[{'full_stones':3},{'stones':{'evo':2}}]"},
      {"{'stones':{'e':3,'f':4}}", "[{'stones':{'e':3}},{'stones':{'f':4}}]"},
      {"{'gem':1,'piece':{'7':2,'5':3},'pet':[{'id':1},{'id':2}]}",
       "[{'gem':1},{'piece':{'7':2}},{'piece':{'5':3}},{'pet':{'id':1}},{'pet':{'id':2}}]"},
      {"{'piece_super_random':{'f':1,'w':2},'what':4}", "[{'piece_super_random':{'f':1,'w':2}},{'what':4}]"},
      {"{'piece':5,'pet':{'id':1}}", "[]"},
  };
  for (const auto& [given, entries] : cases) {
    EXPECT_EQ(JsonList::From(GiftManager::ConvertTolistGift(gift(given))).ToJson(), list(entries).ToJson());
  }
  // The six elements are equal, but evo in the same map makes it no full set.
  EXPECT_FALSE(GiftManager::checkIsFullStone(gift("{'evo':2,'e':3,'f':3,'w':3,'t':3,'d':3,'l':3}")));

  const JsonMap mixed = gift("{'gold':500,'piece_general':[{'type':4,'branch':'f','quantity':7}]}");
  // The 0 replaces the counts in the entries, while the second result keeps what was given: 7, the
  // last entry's count and not the sum 507.
  const auto [entries, received] = GiftManager::ConvertTolistGiftWithQuantity(mixed, 0);
  EXPECT_EQ(JsonList::From(entries), list("[{'gold':0},{'piece_general':{'type':4,'branch':'f','quantity':0}}]"));
  EXPECT_EQ(received, 7);
  EXPECT_EQ(GiftManager::GetNameItemByDictionary(gift("{'piece_general':[{'type':4,'branch':'f'}]}")),
            "piece_general4_f");
  EXPECT_EQ(GiftManager::GetNameItemByDictionary(gift("{'equip':{'101':1},'gold':1}")), "equip101");
}

TEST(Gifts, EachKindRaisesOnlyItsOwnCounter) {
  Game game;
  const std::map<std::string, std::function<int64_t()>> counters = countersByKind();
  // A gift of these kinds raises other kinds' counters too: full_stones adds 2 to "d", read under
  // its own name, and 2 to "w", read under stones.
  const std::multimap<std::string, std::string> alsoRaises = {{"three_keys", "silver_key"},
                                                              {"three_keys", "gold_key"},
                                                              {"three_keys", "diamond_key"},
                                                              {"full_stones", "stones"}};
  UserInfo::BattleTicket = 0;

  ASSERT_EQ(GameStatic::ConfigItemData.size(), 227u);
  for (const Shared<ItemData>& row : GameStatic::ConfigItemData) {
    // Readings must come before the grant. For three_keys with a count of 2, the silver, gold and
    // diamond counters are each expected 2 higher; every counter is compared, so one raised by
    // mistake fails under its own name.
    std::map<std::string, int64_t> expected;
    for (const auto& [name, read] : counters) expected[name] = read() + (name == row->KeyItem ? 2 : 0);
    for (const auto& [kind, name] : alsoRaises) expected[name] += kind == row->KeyItem ? 2 : 0;
    GiftManager::AddGifts(sampleOf(*row), "test", "");
    for (const auto& [name, read] : counters) EXPECT_EQ(read(), expected[name]) << name << " after " << row->KeyItem;
  }
}

// A garbled answer may hold any count, up to the ends of the width at which it is read. Every kind that the client
// knows is given each end twice, onto holdings that are not empty: a sum that the holding cannot take refuses the
// answer as a broken one is, and leaves the holding as it was, so that no counter moves against the count.
TEST(Gifts, ACountThatAHoldingCannotTakeRefusesTheAnswer) {
  Game game;
  const std::map<std::string, std::function<int64_t()>> counters = countersByKind();
  std::vector<std::string> reasons, reports;
  // The hooks are static and outlive the test, while the replacements capture its locals, so the
  // wired ones are kept here and put back at the end.
  const auto wiredAlert = Hooks::ShowPopUpAlertConnectionError;
  const auto wiredReport = Hooks::InsertLogError;
  Hooks::ShowPopUpAlertConnectionError = [&](const std::string& reason, bool) { reasons.push_back(reason); };
  Hooks::InsertLogError = [&](const std::string& report) { reports.push_back(report); };
  // Starts the collections with records, so that the extreme counts below are added to a count of
  // 3 and not to an absent record.
  give(
      "{'pet':[{'id':5005},{'id':5009}],'piece':{'5005':3,'5009':3},'piece_guardian':{'3':3},'equip':{'115':3},"
      "'piece_general':[{'type':4,'branch':'f','quantity':3}]}");

  for (const int64_t count : {int64_t{INT32_MAX}, int64_t{INT32_MIN}, INT64_MAX, INT64_MIN}) {
    for (const Shared<ItemData>& row : GameStatic::ConfigItemData) {
      std::map<std::string, int64_t> before;
      for (const auto& [name, read] : counters) before[name] = read();
      // From 0, INT32_MAX still fits a 32-bit counter the first time; the second grant would pass
      // its end.
      for (int time = 0; time < 2; ++time) GiftManager::AddGifts(sampleOf(*row, count), "test", "");
      for (const auto& [name, read] : counters) {
        // Only the direction is checked: a grant may be refused and change nothing, but a sum that
        // wrapped would move against the sign of the count.
        EXPECT_TRUE(count > 0 ? read() >= before[name] : read() <= before[name])
            << name << " went from " << before[name] << " to " << read() << " on " << count << " " << row->KeyItem;
      }
    }
  }
  EXPECT_FALSE(reports.empty());
  EXPECT_THAT(reasons, testing::Each(testing::Eq("parse error")));
  EXPECT_EQ(reasons.size(), reports.size());
  EXPECT_THAT(reports, testing::Each(testing::MatchesRegex("hack__ .* beyond its width: -?[0-9]+ \\+ -?[0-9]+")));
  Hooks::ShowPopUpAlertConnectionError = wiredAlert;
  Hooks::InsertLogError = wiredReport;
}

/// Every holding that a gift may change: the counters, each stone, and how many records each collection has.
std::map<std::string, int64_t> holdingsNow(const std::map<std::string, std::function<int64_t()>>& counters) {
  std::map<std::string, int64_t> now;
  for (const auto& [name, read] : counters) now[name] = read();
  for (const auto& [name, key] : {std::pair{"silver key", &UserInfo::SilverKey},
                                  {"gold key", &UserInfo::GoldKey},
                                  {"diamond key", &UserInfo::DiamondKey}}) {
    now[name] = key->Value();
  }
  for (const Shared<UserStone>& stone : UserInfo::UserStones) now["stone " + stone->TypeStone] = stone->Quantiy.Value();
  // Of a collection just the size is kept, so a new record shows up here while a changed count
  // inside one does not.
  now["pets"] = std::ssize(UserInfo::UserPets);
  now["guardians"] = std::ssize(UserInfo::UserGuardians);
  now["equipment"] = std::ssize(UserInfo::UserEquips);
  now["general pieces"] = std::ssize(UserInfo::UserPieceGenerals);
  for (const auto& [key, count] : HellGateController::HELL_ITEM) now[key] = count.ToLong().Value();
  return now;
}

// A grant that one of its holdings cannot take is refused whole: what it would have added to the others, and the
// records that it would have made, are not kept. So is a count wider than its holding, which no read may narrow. A
// gift of several entries is one grant: each is checked, with what the others bring to the same holding, before any
// is added.
TEST(Gifts, ARefusedGrantChangesNothing) {
  Game game;
  const std::map<std::string, std::function<int64_t()>> counters = countersByKind();
  std::vector<std::string> reports;
  const auto wiredAlert = Hooks::ShowPopUpAlertConnectionError;
  const auto wiredReport = Hooks::InsertLogError;
  Hooks::ShowPopUpAlertConnectionError = [](const std::string&, bool) {};
  Hooks::InsertLogError = [&](const std::string& report) { reports.push_back(report); };
  // Elements have one-letter types, unlike evo and legend. With the last element full, a set added
  // stone by stone would already have raised the earlier ones, so a partial grant shows. At least
  // one stone must stand before it, hence the check against 0.
  const int lastElement = [] {
    int last = -1;
    for (int i = 0; i < std::ssize(UserInfo::UserStones); ++i) {
      if (UserInfo::UserStones[i]->TypeStone.size() == 1) last = i;
    }
    return last;
  }();
  ASSERT_GT(lastElement, 0);
  // A pet without a record, so that a record made by a refused grant of its pieces would show as
  // one pet more.
  const auto newPet = [] {
    for (const Shared<PetModel>& model : GameStatic::ConfigPetModel) {
      if (!GameUtilities::GetUserPetById(model->Id)) return std::to_string(model->Id);
    }
    return std::string();
  }();
  ASSERT_FALSE(newPet.empty());
  // Emptied so that a record which a refused grant makes is a new one and changes the size.
  UserInfo::UserGuardians.clear();
  UserInfo::UserEquips.clear();
  UserInfo::UserPieceGenerals.clear();
  // The first item has room and the second is full, so a refused grant of both must leave the
  // first at 5.
  HellGateController::HELL_ITEM = JsonMap{{"hell_gate_item_1", 5}, {"hell_gate_item_2", INT32_MAX}};

  const struct {
    std::string gift;
    std::function<void()> before;
  } cases[] = {
      {"{'gold':5,'silver_key':5,'three_keys':1}",
       [] {
         // The 5 silver keys alone just fit, and the set of three keys brings one more: INT32_MAX
         // - 5 + 5 + 1 is one too many. Checked each by itself, both entries would pass.
         UserInfo::SilverKey = INT32_MAX - 5;
         UserInfo::DiamondKey = 0;
       }},
      {"{'gold':5,'piece_3sr':{'w':7},'gem':3000000000}", [] {}},
      {"{'full_stones':1}", [&] { UserInfo::UserStones[lastElement]->Quantiy = INT32_MAX; }},
      {"{'three_keys':1}", [] { UserInfo::DiamondKey = INT32_MAX; }},
      {"{'gem':3000000000}", [] {}},
      {"{'piece':{'" + std::string(newPet) + "':3000000000}}", [] {}},
      {"{'piece_guardian':{'3':3000000000}}", [] {}},
      {"{'equip':{'115':3000000000}}", [] {}},
      {"{'piece_general':[{'type':4,'branch':'f','quantity':3000000000}]}", [] {}},
  };
  for (const auto& [given, prepare] : cases) {
    prepare();
    // Taken after prepare, whose changes are not the grant's doing; they stay in force for the
    // cases that follow.
    const std::map<std::string, int64_t> before = holdingsNow(counters);
    give(given);
    EXPECT_EQ(holdingsNow(counters), before) << given;
    // The exchange empties the list for the next case; a refused grant is reported once, however
    // many entries it has.
    EXPECT_EQ(std::exchange(reports, {}).size(), 1u) << given;
  }
  // The hell gate's items are the lobby's to count, and one trial with the rest of the gift, whichever part is refused.
  for (const char* given :
       {"{'gold':5,'hell_gate_item_1':1,'hell_gate_item_2':1}", "{'hell_gate_item_1':1,'gem':3000000000}"}) {
    const std::map<std::string, int64_t> before = holdingsNow(counters);
    // In the first gift the full item refuses the gold and the other item with it; in the second
    // the gems, too many for 32 bits, keep the item from being counted.
    ShopHellGateController::TakePurchase(gift(given));
    EXPECT_EQ(holdingsNow(counters), before) << given;
    EXPECT_EQ(std::exchange(reports, {}).size(), 1u) << given;
  }
  Hooks::ShowPopUpAlertConnectionError = wiredAlert;
  Hooks::InsertLogError = wiredReport;
}

// The bag's answer sets the counters that it carries, which gifts raise as well. Once a gift has been added onto a bag
// that was empty, the answer that the server then gives, holding just what the gift brought, leaves every holding as
// the gift left it: no kind raises one counter while the bag sets another, or raises a counter twice.
TEST(Gifts, TheBagsAnswerAfterAGiftKeepsWhatTheGiftGave) {
  Game game;
  const std::map<std::string, std::function<int64_t()>> counters = countersByKind();
  for (const Shared<ItemData>& row : GameStatic::ConfigItemData) {
    // Kinds given by id are left out, as the answer built below holds a plain count.
    if (row->UseId) continue;
    UserInfo::ParseUserDataCoin({{"nothing", 0}});
    GiftManager::AddGifts(sampleOf(*row, 3), "test", "");
    const std::map<std::string, int64_t> given = holdingsNow(counters);
    // The answer's 3 must match what the gift left: a counter raised twice would stand at 6 and
    // drop to 3 here.
    UserInfo::ParseUserDataCoin({{row->KeyItem, 3}});
    EXPECT_EQ(holdingsNow(counters), given) << row->KeyItem;
  }
}

// The hell gate counts the items that the gift holds, whatever else it holds and in whatever order, and the rest is
// added with them; an item that the lobby does not know is skipped and said so once, as any unknown kind is.
TEST(Gifts, TheHellGateCountsTheItemsThatTheGiftHolds) {
  Game game;
  std::vector<std::string> warnings;
  // The listener writes to a local, so it is taken off before the test ends.
  Log::SetListener([&](LogLevel level, std::string_view line) {
    if (level == LogLevel::Warning) warnings.emplace_back(line);
  });
  HellGateController::HELL_ITEM = JsonMap{{"hell_gate_item_1", 5}};
  const int64_t gold = UserInfo::Gold.Value();
  // Item 1 goes from 5 to 6, item 4 starts at 2 without an entry before, and the unknown item 9
  // costs the rest of the gift nothing.
  HellGateController::TakeGift(gift("{'gold':9,'hell_gate_item_4':2,'hell_gate_item_9':3,'hell_gate_item_1':1}"),
                               "test");
  Log::SetListener(nullptr);
  EXPECT_EQ(HellGateController::HELL_ITEM.ToJson(), R"({"hell_gate_item_1":6,"hell_gate_item_4":2})");
  EXPECT_EQ(UserInfo::Gold.Value(), gold + 9);
  EXPECT_THAT(warnings, testing::ElementsAre(testing::HasSubstr("Skipped an unknown gift: hell_gate_item_9")));
}

TEST(Gifts, CollectionsGrowAndUnknownItemsAreSkipped) {
  Game game(Account::New);
  const size_t pets = UserInfo::UserPets.size();
  const int gems = UserInfo::Gem.Value();
  // The kind what, piece 99, equip x and pet 0 are skipped, and the gems after them still count.
  // Pieces of a pet not yet held make its record, with Stat and Level 0 and, after the second
  // gift, 4 + 3 = 7 pieces.
  give(
      "{'what':3,'piece':{'99':4,'5009':4},'equip':{'x':1,'205':2},'pet':[{'id':0}],'piece_guardian':{'3':5},'gem':7}");
  give("{'piece':{'5009':3},'equip':{'205':1},'piece_choose_sssr':{'f':99999}}");
  EXPECT_EQ(UserInfo::Gem, gems + 7);
  ASSERT_EQ(UserInfo::UserPets.size(), pets + 1);
  const Shared<UserPet> pet = GameUtilities::GetUserPetById(5009);
  EXPECT_EQ(std::tuple(pet->Stat, pet->Level, pet->Piece()), std::tuple(0, 0, 7));
  EXPECT_EQ(GameUtilities::getUserEquipById(205)->Quantity, 3);
  EXPECT_EQ(GameUtilities::GetUserGuardianById(3)->guardianModel->Id, 3);
  // The 99999 given is cut to the maximum, not refused.
  EXPECT_EQ(UserInfo::PieceChooseSSSR.GetInt("f"), GameConfig::MaxPieceChooseSSSR());

  // The whole pet fills the record that its pieces made: the pointer taken before sees Stat 1 and
  // level 4, with the 7 pieces kept. A pet given without a level starts at 1.
  give("{'pet':[{'id':5009,'level':4},{'id':3058}]}");
  EXPECT_EQ(std::tuple(pet->Stat, pet->Level, pet->Piece()), std::tuple(1, 4, 7));
  EXPECT_EQ(GameUtilities::GetUserPetById(3058)->Level, 1);

  UserInfo::UserPieceGenerals.clear();
  give(
      "{'piece_general':[{'type':4,'branch':'f','quantity':2},{'type':4,'branch':'w','quantity':1},"
      "{'type':4,'branch':'f','quantity':5}]}");
  ASSERT_EQ(UserInfo::UserPieceGenerals.size(), 2u);
  // Entries of the same type and branch are added into one record, 2 + 5 = 7, even with another
  // entry between them.
  EXPECT_EQ(UserInfo::UserPieceGenerals[0]->Quantity, 7);
}

TEST(Gifts, OnlyAWholeRarePetFromAnEventIsAnnounced) {
  Game game;
  // The whole pet given first, without an event's name, goes unannounced. Of the three counts of
  // pieces that follow one is announced, and the 49 of 5005 are not. SendBroadCastGift then
  // announces both items that it is given, even a mere 2 pieces.
  GiftManager::AddGifts(gift("{'pet':[{'id':5005}]}"), "test", "");
  GiftManager::AddGifts(gift("{'piece':{'5005':49,'2007':99,'5001':50}}"), "test", "fame_wheel");
  GiftManager::SendBroadCastGift(gift("{'stones':{'f':3},'piece':{'5005':2}}"), "event_yolo");
  game.Settle();
  const std::vector<std::string> expected = {R"("fame_wheel","SSR","Tidellebc_vorngames"])",
                                             R"("event_yolo","3","","stone_f"])",
                                             R"("event_yolo","2","piece","Pyrrow"])"};
  const auto sent = game.Requests().All("BroadCast");
  ASSERT_EQ(sent.size(), expected.size());
  for (size_t i = 0; i < sent.size(); ++i) EXPECT_THAT(sent[i].params.ToJson(), testing::HasSubstr(expected[i]));
}

TEST(Gifts, PopupsPlayOneAfterAnotherAndOnlyTheFirstCompletionRuns) {
  Game game;
  const int gems = UserInfo::Gem.Value();
  std::string completed;
  GiftManager::Instance().ShowGiftReceive(gift("{'gem':5,'what':1}"), "test", "", true, [&] { completed += "first"; });
  GiftManager::Instance().ShowGiftReceive(gift("{'gem':9,'carrot':1}"), "test", "", false,
                                          [&] { completed += "second"; });
  EXPECT_EQ(UserInfo::Gem, gems + 5);
  game.Wait(0.3s);
  EXPECT_TRUE(game.Sees("Gems"));
  // The second call's pop-ups wait for the first's: the carrot is not there at 2.3 s and is at 2.7
  // s. By 3.4 s the first completion has run, and the second call's has not.
  game.Wait(2s);
  EXPECT_FALSE(game.Sees("Carrot"));
  game.Wait(0.4s);
  EXPECT_TRUE(game.Sees("Carrot"));
  EXPECT_EQ(completed, "");
  game.Wait(0.7s);
  EXPECT_EQ(completed, "first");
}

TEST(ItemCards, AreReusedCleanAndGlowOnlyWhenReceived) {
  Game game;
  const Ref<Node> shelf = showShelf(game);
  GiftManager::Instance().ShowItemGift(gift("{'equip':{'115':1}}"), shelf, true);
  const Ref<GeneralItem> card = shelf->Child(0)->Get<GeneralItem>();
  EXPECT_TRUE(card->transBehind->Find("EffectGiftBehind1") && card->transFront->Find("EffectGiftFront3"));

  // No count is shown for 0 gold, while elo keeps its sign, so 0 reads +0; the 5000000000 checks a
  // count too large for 32 bits.
  const std::pair<const char*, const char*> quantities[] = {
      {"{'gold':123456}", "123k"},     {"{'gold':0}", ""},
      {"{'elo':-15}", "-15"},          {"{'elo':0}", "+0"},
      {"{'elo_club_war':-16}", "-16"}, {"{'elo_club_war':12}", "+12"},
      {"{'equip':{'115':3}}", "3"},    {"{'exp':5000000000}", "5000M"}};
  for (const auto& [given, text] : quantities) {
    GameUtilities::ClearTransform(shelf);
    GiftManager::Instance().ShowItemHaveFrame(gift(given), shelf);
    // Clearing the shelf frees the card and the next fill takes the same one, so a glow or text
    // left from its last use would show.
    EXPECT_EQ(shelf->Child(0), card->GetNode());
    EXPECT_EQ(card->txtQuantity->GetText(), text);
    EXPECT_EQ(card->transBehind->ChildCount() + card->transFront->ChildCount(), 0);
  }
}

TEST(ItemCards, ShowTheirLastFillWhateverArrivesLate) {
  Game game;
  const Ref<Node> shelf = showShelf(game);
  const Ref<GeneralItem> card = GiftManager::Instance().GetGeneralItem(shelf)->Get<GeneralItem>();
  // The second fill follows at once, so the first one's picture may arrive after it and must not
  // replace the gold's.
  card->InitData("mew_coin", {}, 1);
  card->InitData("gold", {}, 1);
  game.Wait(1s);
  EXPECT_EQ(pictureOf(card->GetNode()), "gift_icon/gold");

  shelf->SetActive(false);
  card->InitData("gem", {}, 1);
  // Filled twice while hidden: the last fill decides what is shown, and one tap runs the action
  // once.
  card->InitData("equip", gift("{'101':1}"), 1);
  int taps = 0;
  card->itemView->OnClickItemAction = [&] { ++taps; };
  shelf->SetActive(true);
  game.Tap("Shelf/EquipItem");
  EXPECT_EQ(taps, 1);
}

/// A list's layout, such as a grid's, that leaves its rows their sizes; it counts its runs and places nothing.
class CountedLayout : public LayoutGroup {
 public:
  int runs = 0;

 private:
  void sizeChildren() override {}
  bool setsChildSizes() const override { return false; }
  void placeChildren() override { ++runs; }
};
// Registration lets the markup below create the layout by its class name.
REGISTER_COMPONENT(CountedLayout)

// A card being filled reads nothing of the list that it lies in, so that filling a long list lays it out once, in the
// frame, rather than once for each card.
TEST(ItemCards, FilledInAListLeaveItsLayoutToTheFrame) {
  Game game;
  const Ref<Node> shelf =
      game.Show(R"(<Canvas order="900"><Node name="Shelf" component="CountedLayout"/></Canvas>)")->Find("Shelf");
  const Ref<CountedLayout> layout = shelf->Get<CountedLayout>();
  // One frame does the layout that the new shelf itself needs, so that the count starts from 0 for
  // the cards.
  game.Frames(1);
  layout->runs = 0;
  const std::pair<const char*, const char*> fills[] = {
      {"gold", "{}"}, {"piece", "{'5005':3}"}, {"pet", "{'id':5009,'level':30,'star':5}"}, {"equip", "{'115':1}"}};
  for (int card = 0; card < 20; ++card) {
    const auto& [kind, value] = fills[card % std::size(fills)];
    const Ref<GeneralItem> item = GiftManager::Instance().GetGeneralItem(shelf)->Get<GeneralItem>();
    item->InitData(kind, gift(value), card + 1);
    item->SetTextAlign(Alignment::Center);
  }
  EXPECT_EQ(layout->runs, 0);
  game.Frames(1);
  EXPECT_EQ(layout->runs, 1);
}

TEST(Tour, EveryItemHasAPictureAndAName) {
  Game game;
  const Ref<Node> shelf = showShelf(game);
  const std::vector<std::string> rows = Pictures::Names();
  for (const Shared<ItemData>& row : GameStatic::ConfigItemData) {
    const JsonMap entry = GiftManager::ConvertTolistGift(sampleOf(*row)).front();
    const std::string name = NameItemConfig::GetNameByItemType(row->KeyItem, GiftEntry(entry).Value);
    // A key shown for want of a name, such as battle_ticket, starts in lower case and holds an
    // underscore; either one fails.
    EXPECT_TRUE(!std::islower(name.at(0)) && name.find('_') == std::string::npos)
        << row->KeyItem << " is named " << name;
    // The shelf takes eight rows of 17, which is 136 cards; the names of the items after them are
    // still checked.
    if (shelf->ChildCount() < 17 * 8) GiftManager::Instance().AddGiftToParent(entry, shelf);
  }
  game.Wait(1s);
  for (const Ref<Node>& card : shelf->Children()) {
    const std::string name = pictureOf(card);
    if (!name.starts_with("gift_icon/")) continue;
    // A card showing gift_icon/gold is looked up as goods_gold; the binary search relies on the
    // list of names being sorted.
    const std::string own = "goods_" + name.substr(name.find('/') + 1);
    // Names that end in a digit and kinds given by id are excused from having a picture of their
    // own in the list.
    const bool fromPattern =
        std::isdigit(own.back()) || GiftEntry(JsonMap{{card->Get<GeneralItem>()->itemKey, 0}}).Row->UseId;
    EXPECT_TRUE(fromPattern || std::binary_search(rows.begin(), rows.end(), own)) << own;
  }
  game.TourPicture("items");
}

TEST(Tour, PetsAndRareItems) {
  Game game;
  const Ref<Node> shelf = showShelf(game);
  const JsonMap pieces = JsonMap::New();
  for (int rarity = 1; rarity <= 9; ++rarity) {
    // All pets go into one map by their ids, so a single gift lays out 10 pieces of each.
    for (const auto& pet : GameUtilities::GetListPetModelByRarity(rarity)) pieces.Set(std::to_string(pet->Id), 10);
  }
  GiftManager::Instance().ShowItemGift({{"piece", pieces}}, shelf);
  const JsonMap rare = gift(
      "{'equip':{'101':1,'205':2,'309':3,'414':4,'516':5,'618':6},'summon_ball':{'1':1,'2':1,'3':1},'piece':{'5011':9},"
      "'stones':{'f':1,'e':2,'t':3,'w':4,'l':5,'d':6,'evo':7,'legend':8},'piece_guardian':{'1':1,'2':1,'5':1}}");
  GiftManager::Instance().ShowItemGift(rare, shelf, true);
  GiftManager::Instance().ShowItemNoFrame(gift("{'gold':25000,'gem':50,'exp':120}"), shelf, Alignment::Center);
  game.Wait(0.5s);
  game.TourPicture("items_rare");
}

}  // namespace
}  // namespace vorn
