// The mini-game events: the earth wheel's spins and its three chests, the slot machine, summon chess, treasure
// hunting, yolo and the dice board. Every outcome is drawn here, from the weights that the load answer shows.

#include "sandbox/feature.h"

namespace vorn::sandbox {
namespace {

// Runs six games of chance from tables that hold their weights, prices and gifts. A play handler
// checks the request, uses the free turn or charges the player, draws with PickWeighted and grants
// the result at once. Lasting progress sits in the player's State and what is counted by the day
// in DailyState; both are written through the map they return, so a change made by one helper is
// seen by the next one that reads it. Where milestones are claimed by hand, a status helper
// derives "none", "claim" or "done" from a counter and a flag, and the load answer and the claim
// handler both go by it.
constexpr const char* kEarth = "earth_wheel";
constexpr const char* kEarthEvent = "ancient_chest";
// Pairs each chest card with the table list that its chest draws from. The card name is also the
// wallet entry that is counted and charged, so one row here serves the balances, the notice and
// the opening.
const std::vector<std::pair<std::string, std::string>> kChests{{"ancient_chest_silver_card", "chest_black"},
                                                               {"ancient_chest_gold_card", "chest_purple"},
                                                               {"ancient_chest_diamond_card", "chest_red"}};

JsonMap earthTable() { return TableMap(kEarth); }
/// The free spin is one a day.
bool earthFree(const Account& player) { return !player.DailyState(kEarth).GetBool("free_used"); }

// Adds the player's balance of every chest card to the answer. The balances are read at the moment
// of the call, so a handler that grants gifts has to call this after the grants, or cards just won
// would be missing from the counts.
JsonMap withKeys(const Account& player, JsonMap answer) {
  for (const auto& [card, list] : kChests) answer.Set(card, player.Count(card));
  return answer;
}

JsonValue earthInfo(Request& request) {
  const Account player = request.Player();
  const JsonMap table = earthTable();
  JsonMap answer{{"spin_1", table.Get("spin_1")},
                 {"spin_10", table.Get("spin_10")},
                 {"is_free", earthFree(player)},
                 {"random", table.Get("random")},
                 {"chest_black", table.Get("chest_black")},
                 {"chest_purple", table.Get("chest_purple")},
                 {"chest_red", table.Get("chest_red")},
                 {"pet_event", table.Get("pet_event")}};
  return withKeys(player, answer);
}

JsonValue earthSpin(Request& request) {
  const Account player = request.Player();
  const JsonMap table = earthTable();
  const int quantity = request.Int("quantity");
  const std::string& type = request.Text("type");
  // The table prices one spin and ten spins and nothing else, so any other quantity is refused.
  // The free spin is worth a single spin: "free" with a quantity of 10 fails the next check.
  Require(quantity == 1 || quantity == 10);
  Require(type == "gem" || (type == "free" && quantity == 1));
  if (type == "free") {
    Require(earthFree(player), "no_free_turn");
    // The free spin is marked as used before the draw, so a second request on the same day finds
    // it gone and gets "no_free_turn".
    player.DailyState(kEarth).Set("free_used", true);
  } else {
    player.Charge("gem", table.GetInt(quantity == 1 ? "spin_1" : "spin_10"));
  }
  const JsonList gifts = JsonList::New();
  for (int spin = 0; spin < quantity; ++spin) {
    // Each spin is a draw of its own and is granted on its own, so ten spins give ten entries, and
    // the same sector can come up more than once. The sector's "id" goes out as "index".
    const JsonMap sector = PickWeighted(table.GetList("random"), "percent");
    gifts.Add(JsonMap{{"index", sector.Get("id")}, {"gift", player.Grant(sector.GetDictionary("gift"))}});
  }
  // Raised once for the whole request with the number of spins, not once for each spin, so a
  // listener has to add the quantity.
  Raise(player, {Signal::kWheelSpun, kEarth, quantity});
  return withKeys(player, JsonMap{{"gift", gifts}});
}

JsonValue earthOpen(Request& request) {
  const Account player = request.Player();
  const std::string& card = request.Text("item");
  const int quantity = request.Int("quantity");
  Require(quantity == 1 || quantity == 10);
  // The card name comes from the request and is later used as a wallet entry to charge, so it must
  // be one of the names in kChests. The lookup also gives the list to draw from:
  // "ancient_chest_gold_card" leads to "chest_purple".
  const auto chest = std::ranges::find(kChests, card, &std::pair<std::string, std::string>::first);
  Require(chest != kChests.end());
  // Checked ahead of the charge so that a lack of cards is answered with this game's own reason.
  Require(player.Count(card) >= quantity, "not_enough_key");
  player.Charge(card, quantity);
  const JsonList gifts = JsonList::New();
  for (int open = 0; open < quantity; ++open) {
    // Opening ten chests charges ten cards in one go and then makes ten separate draws from the
    // same list, each with its own entry in the answer.
    gifts.Add(player.Grant(PickWeighted(earthTable().GetList(chest->second), "percent").GetDictionary("gift")));
  }
  return JsonMap{{"gift", gifts}};
}

void announceEarthWheel(const Account& player, const JsonMap& events) {
  // The event asks for attention when the free spin is unused or at least one card of any kind is
  // held. It is announced under the event's name, which differs from the name of the table.
  bool waits = earthFree(player);
  for (const auto& [card, list] : kChests) waits = waits || player.Count(card) > 0;
  events.Set(kEarthEvent,
             JsonMap{{"is_notify", waits ? 1 : 0}, {"end_date", EndOfThisWeek()}, {"config", JsonMap::New()}});
}

// The slot machine. A turn draws one of the symbols or a loss, by the weights of "random" and "lose_percent". Wins in a
// row make the streak, which starts over past its top milestone; each milestone that the streak comes to pays its
// bonus, and counts as done until the streak falls below it again, as the client counts it.
constexpr const char* kSlot = "slot_machine";

JsonMap slotTable() { return TableMap(kSlot); }
bool slotFree(const Account& player) { return !player.DailyState("slot_machine_day").GetBool("free_used"); }

// The milestones are the keys of "bonus", which are text. They are turned into numbers before
// sorting, since as text "10" would come before "5". slotSpin needs the ascending order, because
// it takes the last element as the top milestone.
std::vector<int> slotMiles(const JsonMap& table) {
  std::vector<int> miles;
  for (const auto& [key, gift] : table.GetDictionary("bonus")) miles.push_back(JsonValue(key).ToInt().Value());
  std::ranges::sort(miles);
  return miles;
}

JsonValue slotInfo(Request& request) {
  const Account player = request.Player();
  const JsonMap table = slotTable();
  const JsonMap state = player.State(kSlot);
  const JsonMap reached = ChildMap(state, "reached");
  const JsonMap bonus = JsonMap::New();
  for (int mile : slotMiles(table)) {
    const std::string key = std::to_string(mile);
    // There is no "claim" status here: slotSpin grants a milestone's bonus itself as soon as the
    // streak comes to it, so a milestone is either done or not.
    bonus.Set(key, JsonMap{{"status", reached.GetBool(key) ? "done" : "none"},
                           {"gift", table.GetDictionary("bonus").GetDictionary(key)}});
  }
  return JsonMap{{"random", table.Get("random")},
                 {"lose_percent", table.Get("lose_percent")},
                 {"win_consecutive", state.GetInt("streak")},
                 {"spin_1", table.Get("spin_1")},
                 {"spin_10", table.Get("spin_10")},
                 {"is_free", slotFree(player)},
                 {"bonus", bonus},
                 {"pet_event", table.Get("pet_event")}};
}

JsonValue slotSpin(Request& request) {
  const Account player = request.Player();
  const JsonMap table = slotTable();
  const int quantity = request.Int("quantity");
  const std::string& type = request.Text("type");
  Require(quantity == 1 || quantity == 10);
  Require(type == "gem" || (type == "free" && quantity == 1));
  if (type == "free") {
    Require(slotFree(player), "no_free_turn");
    player.DailyState("slot_machine_day").Set("free_used", true);
  } else {
    player.Charge("gem", table.GetInt(quantity == 1 ? "spin_1" : "spin_10"));
  }
  // The symbols are gathered in a new list so that the loss can be added as one more row without
  // changing the table's own list. The loss has the id -1 and no gift, and it competes in the same
  // draw by its "percent".
  const JsonList draws = JsonList::New();
  for (const JsonMap& symbol : table.GetList("random").Maps()) draws.Add(symbol);
  draws.Add(JsonMap{{"id", -1}, {"is_win", false}, {"percent", table.Get("lose_percent")}});

  const JsonMap state = player.State(kSlot);
  const JsonMap reached = ChildMap(state, "reached");
  const std::vector<int> miles = slotMiles(table);
  const JsonList gifts = JsonList::New();
  const JsonList bonusGifts = JsonList::New();
  // The streak is loaded from the stored state and written back after the last turn, so it runs on
  // from one request to the next, whether they spin once or ten times.
  auto streak = state.GetInt("streak");
  for (int turn = 0; turn < quantity; ++turn) {
    const JsonMap drawn = PickWeighted(draws, "percent");
    const bool win = drawn.GetBool("is_win");
    gifts.Add(JsonMap{{"id", drawn.Get("id")},
                      {"is_win", win},
                      {"gift", win ? player.Grant(drawn.GetDictionary("gift")) : JsonMap::New()}});
    streak = win ? streak + 1 : ClampedInt();
    // With milestones 3, 5 and 10, a streak of 10 stays 10 and pays the top bonus. The next win
    // makes 11, which becomes 1; the loop below then unmarks all three, and they can be earned
    // again. The empty check is needed because back() on an empty vector is undefined.
    if (!miles.empty() && streak > miles.back()) streak -= miles.back();
    // The marks are brought up to date after every turn, not once at the end, so a single request
    // for ten can pay the same milestone twice. With a milestone at 3, three wins pay it, a loss
    // unmarks it, and three more wins pay it again.
    for (int mile : miles) {
      const std::string key = std::to_string(mile);
      if (!reached.GetBool(key) && streak >= mile) {
        reached.Set(key, true);
        bonusGifts.Add(JsonMap{{"id", mile}, {"gift", player.Grant(table.GetDictionary("bonus").GetDictionary(key))}});
      } else if (reached.GetBool(key) && streak < mile) {
        reached.Set(key, false);
      }
    }
  }
  state.Set("streak", streak);
  return JsonMap{{"gifts", gifts}, {"bonus_gift", bonusGifts}};
}

void announceSlotMachine(const Account& player, const JsonMap& events) {
  events.Set(
      kSlot,
      JsonMap{{"is_notify", slotFree(player) ? 1 : 0}, {"end_date", EndOfThisWeek()}, {"config", JsonMap::New()}});
}

// Summon chess. Each box pays a gift drawn by the weights of "box", and a piece drawn by the weights of "pieces" among
// the kinds that the board still has room for. A full colour pays its set's gift, the pieces collected climb the
// milestones, and a board that has paid everything may be reset.
constexpr const char* kChess = "summon_chess";
// The pieces of a full board, both colours together. A set is complete at half of this, 16 pieces
// of its colour, and a reset asks for all 32.
constexpr int kChessBoard = 32;
constexpr const char* kChessSets[]{"black_enough_gift", "white_enough_gift"};

JsonMap chessTable() { return TableMap(kChess); }

/// Counted as the wallet counts, wide and refused where even that would overflow.
int64_t chessTotal(const JsonMap& board, std::string_view colour = "") {
  int64_t total = 0;
  for (const auto& [kind, count] : board) {
    // The colour is matched as the ending of the kind's name, such as "_black". With no colour
    // given, every kind counts.
    if (colour.empty() || kind.ends_with(colour)) {
      Require(!__builtin_add_overflow(total, count.ToLong().Value(), &total));
    }
  }
  return total;
}

// Gives the stored board itself, not a copy: chessOpen adds its pieces straight to this map. Kinds
// of the table that the player has never drawn are entered with 0, so the answer lists every kind
// even before the first box.
JsonMap chessBoard(const Account& player) {
  const JsonMap board = ChildMap(player.State(kChess), "chess_man");
  for (const JsonMap& piece : chessTable().GetList("pieces").Maps()) {
    if (!board.ContainsKey(piece.GetString("kind"))) board.Set(piece.GetString("kind"), 0);
  }
  return board;
}

// The claimed flag is looked at first, so a paid set stays "done" whatever the counts say.
// Otherwise the set is ready at 16 pieces of its colour: 15 black pieces give "none" and the 16th
// gives "claim". A set name that does not start with "black" is counted as white, so callers must
// pass a name from kChessSets.
std::string chessSetStatus(const Account& player, const std::string& set) {
  if (ChildMap(player.State(kChess), "claimed").GetBool(set)) return "done";
  const std::string colour = set.starts_with("black") ? "_black" : "_white";
  return chessTotal(chessBoard(player), colour) >= kChessBoard / 2 ? "claim" : "none";
}

// Milestones go by the pieces of both colours together, and their paid flags are kept under
// "bonus", apart from the "claimed" flags of the sets.
std::string chessMileStatus(const Account& player, const std::string& mile) {
  if (ChildMap(player.State(kChess), "bonus").GetBool(mile)) return "done";
  return chessTotal(chessBoard(player)) >= JsonValue(mile).ToInt() ? "claim" : "none";
}

JsonMap chessInfoOf(const Account& player) {
  const JsonMap table = chessTable();
  const JsonMap answer{{"chess_man", chessBoard(player)},
                       {"total_chess_man", chessTotal(chessBoard(player))},
                       {"chess_box", player.Count("chess_box")},
                       {"chess_box_fee_1", table.Get("chess_box_fee_1")},
                       {"chess_box_fee_10", table.Get("chess_box_fee_10")},
                       {"box", table.Get("box")},
                       {"pieces", table.Get("pieces")}};
  for (const char* set : kChessSets) {
    answer.Set(set, JsonMap{{"gift", table.GetDictionary(set)}, {"status", chessSetStatus(player, set)}});
  }
  const JsonMap progress = JsonMap::New();
  for (const auto& [mile, gift] : table.GetDictionary("progress_bonus")) {
    progress.Set(mile, JsonMap{{"status", chessMileStatus(player, mile)}, {"gift", gift}});
  }
  answer.Set("progress_bonus", progress);
  return answer;
}

JsonValue chessInfo(Request& request) { return chessInfoOf(request.Player()); }

JsonValue chessOpen(Request& request) {
  const Account player = request.Player();
  const JsonMap table = chessTable();
  const int quantity = request.Int("quantity");
  const std::string& type = request.Text("type_box");
  Require(quantity == 1 || quantity == 10);
  if (type == "chess_box") {
    player.Charge("chess_box", quantity);
  } else {
    Require(type == "gem");
    player.Charge("gem", table.GetInt(quantity == 1 ? "chess_box_fee_1" : "chess_box_fee_10"));
  }
  const JsonMap board = chessBoard(player);
  const JsonList gifts = JsonList::New();
  for (int box = 0; box < quantity; ++box) {
    gifts.Add(player.Grant(PickWeighted(table.GetList("box"), "percent").GetDictionary("gift")));
    // The list is built anew for each box, because the piece from the box before may have filled
    // its kind. A kind with a "max" of 2 and one piece on the board can be drawn by the first box,
    // and is then left out for the second.
    const JsonList room = JsonList::New();
    for (const JsonMap& piece : table.GetList("pieces").Maps()) {
      if (board.GetInt(piece.GetString("kind")) < piece.GetInt("max")) room.Add(piece);
    }
    // Once every kind is at its limit there is nothing to draw from. The box still pays its gift,
    // but adds no piece.
    if (room.Count() > 0) Increase(board, PickWeighted(room, "percent").GetString("kind"));
  }
  return JsonMap{{"gift_return", gifts},
                 {"total_chess_man", chessTotal(board)},
                 {"chess_box", player.Count("chess_box")},
                 {"chess_man", board}};
}

JsonValue chessSet(Request& request) {
  const Account player = request.Player();
  const std::string& set = request.Text("type");
  // The set's name is used as a key into the state and the table, and chessSetStatus would take an
  // unknown name for a white set, so only the two known names get past this line.
  Require(std::ranges::find(kChessSets, set) != std::end(kChessSets));
  Require(chessSetStatus(player, set) == "claim", "not_claimable");
  // The flag is set before the answer is built, so the statuses below already show this set as
  // "done".
  ChildMap(player.State(kChess), "claimed").Set(set, true);
  const JsonMap answer{{"gift", player.Grant(chessTable().GetDictionary(set))}};
  for (const char* each : kChessSets) answer.Set(each, JsonMap{{"status", chessSetStatus(player, each)}});
  return answer;
}

JsonValue chessBonus(Request& request) {
  const Account player = request.Player();
  // Turning the number back into text gives the form in which the table keys its milestones, so
  // the same string serves for the gift, the status and the flag.
  const std::string mile = std::to_string(request.Int("id"));
  const JsonMap gifts = chessTable().GetDictionary("progress_bonus");
  Require(gifts.ContainsKey(mile));
  Require(chessMileStatus(player, mile) == "claim", "not_claimable");
  ChildMap(player.State(kChess), "bonus").Set(mile, true);
  return JsonMap{{"gift", player.Grant(gifts.GetDictionary(mile))}};
}

JsonValue chessReset(Request& request) {
  const Account player = request.Player();
  // A reset needs a full board, both sets paid and every milestone paid. Nothing that the player
  // could still claim is lost by it.
  Require(chessTotal(chessBoard(player)) >= kChessBoard, "not_finished");
  for (const char* set : kChessSets) Require(chessSetStatus(player, set) == "done", "not_finished");
  for (const auto& [mile, gift] : chessTable().GetDictionary("progress_bonus")) {
    Require(chessMileStatus(player, mile) == "done", "not_finished");
  }
  // Clears the piece counts, the set flags and the milestone flags together; leaving any flag
  // behind would block that reward on the new board. Unopened boxes are counted by the account and
  // not in this state. The answer then fills the board with zeros again.
  player.State(kChess).Clear();
  return chessInfoOf(player);
}

void announceSummonChess(const Account& player, const JsonMap& events) {
  events.Set("chess_master", JsonMap{{"is_notify", player.Count("chess_box") > 0 ? 1 : 0},
                                     {"end_date", EndOfThisWeek()},
                                     {"config", JsonMap::New()}});
}

// Treasure hunting. A board is dealt face down: four piece boxes on cards drawn at random, and on each other card a
// gift or a blank drawn by the weights of "card_weights". Three flips a day are free. The four boxes open the chest,
// which holds the sample gifts, and every flip climbs the milestones, which start over a thousand flips lower once all
// are claimed.
constexpr const char* kHunt = "treasure_hunting";
constexpr int kHuntFreeFlips = 3;
// Taken off the flip count when the last milestone has been claimed; see huntBonus.
constexpr int kHuntRound = 1000;

JsonMap huntTable() { return TableMap(kHunt); }

// Gives the player's current board and deals one if there is none. Since the deal happens on
// demand, each handler that needs the cards can call this first, and huntReset gets a new board
// just by removing the old one. A deal also puts the chest back to "none", but leaves the flip
// count and the claimed milestones alone.
JsonList huntBoard(const Account& player) {
  const JsonMap state = player.State(kHunt);
  if (state.GetList("cards").Count() > 0) return state.GetList("cards");
  const JsonMap table = huntTable();
  const auto count = table.GetInt("cards");
  std::vector<int> boxes;
  for (int card = 0; card < count; ++card) boxes.push_back(card);
  // After the shuffle, the first four entries are the cards that hide the piece boxes. The code
  // below reaches four places into the vector, so the table must give at least four cards.
  Shuffle(boxes);
  const JsonList cards = JsonList::New();
  for (int card = 0; card < count; ++card) {
    // The place among the first four gives the number of the piece. If the shuffled order begins
    // 7, 2, 11, 0, then card 2 is found at place 1 and hides "piece_box_2"; it goes out with the
    // id 3, because ids count from 1. A card not found there gets a gift drawn by weight, cloned
    // so that the board has its own copy.
    const auto box = std::ranges::find(boxes.begin(), boxes.begin() + 4, card);
    const JsonMap hidden = box != boxes.begin() + 4
                               ? JsonMap{{"piece_box_" + std::to_string(box - boxes.begin() + 1), 1}}
                               : PickWeighted(table.GetList("card_weights"), "percent").GetDictionary("gift").Clone();
    cards.Add(JsonMap{{"id", card + 1}, {"hidden", hidden}, {"flipped", false}});
  }
  state.Set("cards", cards);
  state.Set("box_status", "none");
  return cards;
}

int huntFreeFlips(const Account& player) {
  return std::max<int>(
      0, static_cast<int>(kHuntFreeFlips - player.DailyState("treasure_hunting_day").GetInt("free_used")));
}

// The flag comes before the count, so a claimed milestone reads "done" until huntBonus clears the
// flags for the next round.
std::string huntMileStatus(const Account& player, int mile) {
  const JsonMap state = player.State(kHunt);
  if (ChildMap(state, "claimed").GetBool(std::to_string(mile))) return "done";
  return state.GetInt("total_flip") >= mile ? "claim" : "none";
}

JsonValue huntInfo(Request& request) {
  const Account player = request.Player();
  const JsonMap table = huntTable();
  const JsonMap state = player.State(kHunt);
  const JsonList cards = JsonList::New();
  for (const JsonMap& card : huntBoard(player).Maps()) {
    const bool flipped = card.GetBool("flipped");
    // What a card hides is given away only once it is flipped. For a face-down card the gift is an
    // empty map, so the answer does not tell where the boxes are.
    cards.Add(JsonMap{{"id", card.Get("id")},
                      {"status", flipped ? "done" : "none"},
                      {"gift", flipped ? card.GetDictionary("hidden") : JsonMap::New()}});
  }
  const JsonList bonus = JsonList::New();
  for (const JsonMap& mile : table.GetList("bonus").Maps()) {
    bonus.Add(JsonMap{{"id", mile.Get("id")},
                      {"status", huntMileStatus(player, mile.GetInt("id").Value())},
                      {"gift", mile.GetDictionary("gift")}});
  }
  return JsonMap{{"total_flip", state.GetInt("total_flip")},
                 {"turn_free", huntFreeFlips(player)},
                 {"turn_cost", table.Get("turn_cost")},
                 {"next_day", EndOfToday() - Now()},
                 {"box_config", table.Get("box_config")},
                 {"cards", cards},
                 {"bonus", bonus},
                 {"box_status", state.GetString("box_status")},
                 {"card_weights", table.Get("card_weights")}};
}

JsonValue huntFlip(Request& request) {
  const Account player = request.Player();
  const std::string& type = request.Text("type");
  const int id = request.Int("id");
  const JsonList cards = huntBoard(player);
  // Stays empty if no card has the id that was sent, and the check after the loop refuses that.
  // Otherwise it refers to the card on the stored board, so setting "flipped" on it further down
  // changes the board itself.
  JsonMap card;
  for (const JsonMap& each : cards.Maps()) {
    if (each.GetInt("id") == id) card = each;
  }
  Require(!card.IsNullOrEmpty(), "no_card");
  // This check and the one before it come ahead of the payment, so a wrong or repeated card costs
  // neither a free flip nor gems.
  Require(!card.GetBool("flipped"), "already_flipped");
  if (type == "free") {
    Require(huntFreeFlips(player) > 0, "no_free_turn");
    Increase(player.DailyState("treasure_hunting_day"), "free_used");
  } else {
    Require(type == "gem");
    player.Charge("gem", huntTable().GetInt("turn_cost"));
  }
  card.Set("flipped", true);
  const JsonMap state = player.State(kHunt);
  // Counts every flip, free or paid, whatever the card hides.
  Increase(state, "total_flip");
  const JsonMap gift = card.GetDictionary("hidden");
  const std::string kind = gift.FirstKey();
  // The first key of the hidden map tells what kind of card it is. Piece boxes are not granted to
  // the account; they are counted from the flipped cards. This works only because the present card
  // was marked as flipped above, so the fourth box already finds four. A key that starts with
  // "trash_" is a blank: it is shown in the answer but not granted.
  if (kind.starts_with("piece_box_")) {
    int found = 0;
    for (const JsonMap& each : cards.Maps()) {
      if (each.GetBool("flipped") && each.GetDictionary("hidden").FirstKey().starts_with("piece_box_")) ++found;
    }
    if (found == 4 && state.GetString("box_status") == "none") state.Set("box_status", "claim");
  } else if (!kind.starts_with("trash_")) {
    player.Grant(gift);
  }
  return JsonMap{{"gift", gift}};
}

JsonValue huntChest(Request& request) {
  const Account player = request.Player();
  const JsonMap state = player.State(kHunt);
  // The chest goes from "none" to "claim" with the fourth box and to "done" here, and only a new
  // deal puts it back. So it opens once for each board.
  Require(state.GetString("box_status") == "claim", "no_chest");
  state.Set("box_status", "done");
  // The samples are merged into one new map and paid by a single grant. Each is cloned first, so
  // the merge works on copies and not on the table's rows.
  const JsonMap gift = JsonMap::New();
  for (const JsonMap& sample : huntTable().GetList("box_config").Maps())
    MergeMaps(gift, sample.GetDictionary("gift").Clone());
  return JsonMap{{"gift", player.Grant(gift)}};
}

JsonValue huntBonus(Request& request) {
  const Account player = request.Player();
  const int mile = request.Int("checkpoint");
  const JsonMap table = huntTable();
  const JsonMap row = RequireRow(table.GetList("bonus"), "id", mile);
  Require(huntMileStatus(player, mile) == "claim", "not_claimable");
  const JsonMap state = player.State(kHunt);
  const JsonMap claimed = ChildMap(state, "claimed");
  claimed.Set(std::to_string(mile), true);
  const JsonMap gift = player.Grant(row.GetDictionary("gift"));
  // The milestone just claimed is already flagged at this point, so claiming the last open one
  // makes this true in the same request.
  bool all = true;
  for (const JsonMap& each : table.GetList("bonus").Maps())
    all = all && claimed.GetBool(std::to_string(each.GetInt("id").Value()));
  // Flips beyond the round are kept: a player who claims the last milestone at 1007 flips goes on
  // with 7. The flags are cleared along with it, or the next round's milestones would read "done"
  // from the start.
  if (all) {
    // The track starts over, as the client counts it.
    state.Set("total_flip", state.GetInt("total_flip") - kHuntRound);
    claimed.Clear();
  }
  return JsonMap{{"gift", gift}};
}

JsonValue huntReset(Request& request) {
  const Account player = request.Player();
  const JsonMap state = player.State(kHunt);
  bool any = false;
  // At least one card must have been flipped. If no board exists yet, the call deals one, which
  // has no flipped card, and the reset is refused.
  for (const JsonMap& card : huntBoard(player).Maps()) any = any || card.GetBool("flipped");
  Require(any, "nothing_flipped");
  state.Remove("cards");
  // Deals the new board right away, which also sets the chest to "none": a chest must be opened
  // before the reset, as it goes with the old board. The flip count carries over.
  huntBoard(player);
  return JsonMap::New();
}

void announceTreasureHunting(const Account& player, const JsonMap& events) {
  events.Set(kHunt, JsonMap{{"is_notify", huntFreeFlips(player) > 0 ? 1 : 0},
                            {"end_date", EndOfThisWeek()},
                            {"config", JsonMap::New()}});
}

// Yolo. A spin draws a slot of the ring by the weights of "random"; a wish slot pays the wish that the spin's "choose"
// names for it, each wish held by one slot at most. Spins are limited each day, and each climbs the milestones.
constexpr const char* kYolo = "yolo";

JsonMap yoloTable() { return TableMap(kYolo); }
// The limit less today's spins, held at zero so that a limit lowered in the table below the spins
// already made does not give a negative number.
int yoloSpinsLeft(const Account& player) {
  return std::max<int>(
      0, static_cast<int>(yoloTable().GetInt("limit_day") - player.DailyState("yolo_day").GetInt("spins")));
}

std::string yoloMileStatus(const Account& player, const std::string& mile) {
  const JsonMap state = player.State(kYolo);
  if (ChildMap(state, "claimed").GetBool(mile)) return "done";
  return state.GetInt("total_turn") >= JsonValue(mile).ToInt() ? "claim" : "none";
}

JsonValue yoloInfo(Request& request) {
  const Account player = request.Player();
  const JsonMap table = yoloTable();
  const JsonMap bonus = JsonMap::New();
  for (const auto& [mile, gift] : table.GetDictionary("bonus")) {
    bonus.Set(mile, JsonMap{{"status", yoloMileStatus(player, mile)}, {"gift", gift}});
  }
  return JsonMap{{"turn", yoloSpinsLeft(player)},
                 {"fee_turn", table.Get("fee_turn")},
                 {"limit_day", table.Get("limit_day")},
                 {"random", table.Get("random")},
                 {"gift_choose", table.Get("gift_choose")},
                 {"bonus", bonus},
                 {"total_turn", player.State(kYolo).GetInt("total_turn")}};
}

JsonValue yoloSpin(Request& request) {
  const Account player = request.Player();
  const JsonMap table = yoloTable();
  Require(yoloSpinsLeft(player) > 0, "no_turn_today");
  const JsonMap choose = request.Map("choose");
  const JsonMap wishes = table.GetDictionary("gift_choose");
  // The wishes already given to a slot. Every wish slot of the ring is checked, not just the one
  // that will be drawn, because the draw comes after the payment and a bad choice must be refused
  // before it. If slots 1 and 5 are wish slots, sending 3 for the first and 4 for the second
  // passes, while 3 for both is refused with "wish_taken".
  std::vector<int> held;
  for (const JsonMap& slot : table.GetList("random").Maps()) {
    if (!slot.GetBool("is_choose")) continue;
    const int wish = SentInt(choose.Get(std::to_string(slot.GetInt("index").Value())));
    Require(wishes.ContainsKey(std::to_string(wish)), "no_wish");
    Require(std::ranges::find(held, wish) == held.end(), "wish_taken");
    held.push_back(wish);
  }
  player.Charge("gem", table.GetInt("fee_turn"));
  Increase(player.DailyState("yolo_day"), "spins");
  Increase(player.State(kYolo), "total_turn");
  const JsonMap slot = PickWeighted(table.GetList("random"), "percent");
  // A wish slot takes two steps to its gift: the slot's index finds the wish in "choose", and the
  // wish finds the gift in "gift_choose". Any other slot carries its own gift.
  const JsonMap gift = slot.GetBool("is_choose")
                           ? wishes.GetDictionary(choose.Get(std::to_string(slot.GetInt("index").Value())).ToString())
                           : slot.GetDictionary("gift");
  return JsonMap{{"gift", player.Grant(gift.Clone())}, {"index", slot.Get("index")}};
}

JsonValue yoloBonus(Request& request) {
  const Account player = request.Player();
  const std::string mile = std::to_string(request.Int("type"));
  const JsonMap gifts = yoloTable().GetDictionary("bonus");
  Require(gifts.ContainsKey(mile));
  Require(yoloMileStatus(player, mile) == "claim", "not_claimable");
  ChildMap(player.State(kYolo), "claimed").Set(mile, true);
  return JsonMap{{"gift", player.Grant(gifts.GetDictionary(mile))}};
}

void announceYolo(const Account& player, const JsonMap& events) {
  events.Set(kYolo, JsonMap{{"id", 7},
                            {"is_notify", yoloSpinsLeft(player) > 0 ? 1 : 0},
                            {"end_date", EndOfThisWeek()},
                            {"config", JsonMap::New()}});
}

// The dice board. A run starts on node 0 and throws the die, by the weights of "dice", until it lands on the last node
// (a throw that would pass it lands on it) or on a devil. A gift node pays its gift, an angel throws again and a frog
// jumps by the weights of "frog_jumps", never off the board. Every face counts toward the milestones, which start over
// from nothing once all are claimed. One run a day is free.
constexpr const char* kDice = "santa_gift";
// The number of the last node. A run begins on node 0, and at + face is cut to this value, so no
// lookup goes past the end of the board.
constexpr int kDiceLast = 36;
// The most moves that one run may record. Throws move forward, but frogs can jump back, so without
// a cap the length of a run would depend on luck and on the table's weights alone.
constexpr int kDiceLongestRun = 200;

JsonMap diceTable() { return TableMap(kDice); }
bool diceFree(const Account& player) { return !player.DailyState("santa_gift_day").GetBool("free_used"); }

std::string diceMileStatus(const Account& player, const std::string& mile) {
  const JsonMap state = player.State(kDice);
  if (ChildMap(state, "claimed").GetBool(mile)) return "done";
  return state.GetInt("total_point") >= JsonValue(mile).ToInt() ? "claim" : "none";
}

JsonValue diceInfo(Request& request) {
  const Account player = request.Player();
  const JsonMap table = diceTable();
  const JsonMap progress = JsonMap::New();
  for (const auto& [mile, gift] : table.GetDictionary("progress")) {
    progress.Set(mile, JsonMap{{"status", diceMileStatus(player, mile)}, {"gift", gift}});
  }
  return JsonMap{{"roll_dice_fee", table.Get("roll_dice_fee")},
                 {"list_node", table.Get("list_node")},
                 {"total_point", player.State(kDice).GetInt("total_point")},
                 {"progress", progress},
                 {"is_free", diceFree(player)},
                 {"dice", table.Get("dice")},
                 {"frog_jumps", table.Get("frog_jumps")}};
}

JsonValue diceRoll(Request& request) {
  const Account player = request.Player();
  const JsonMap table = diceTable();
  if (request.Text("type") == "free") {
    Require(diceFree(player), "no_free_turn");
    player.DailyState("santa_gift_day").Set("free_used", true);
  } else {
    Require(request.Text("type") == "gem");
    player.Charge("gem", table.GetInt("roll_dice_fee"));
  }
  const JsonMap nodes = table.GetDictionary("list_node");
  const JsonMap state = player.State(kDice);
  const JsonList steps = JsonList::New();
  // One record for each move: its jump, and the node where it ends.
  const auto land = [&](int jump, int at) {
    // Everything that happens on arrival is done here, for throws and frog jumps alike, so a gift
    // node pays each time it is landed on, also by a frog. The type is returned so that the caller
    // can decide how the run goes on.
    const JsonMap node = nodes.GetDictionary(std::to_string(at));
    const JsonMap record{{"jump", jump}, {"step", at}, {"type", node.GetString("type")}};
    if (node.GetString("type") == "gift") record.Set("gift", player.Grant(node.GetDictionary("gift")));
    steps.Add(record);
    return node.GetString("type");
  };
  int at = 0;
  // Every node but a devil and the last one simply leads to another throw, which is why angels and
  // gift nodes have no branch of their own here.
  while (steps.Count() < kDiceLongestRun) {
    const int face = PickWeighted(table.GetList("dice"), "percent").GetInt("face").Value();
    // The whole face counts, even when the board cuts the throw short. A 6 thrown on node 34 adds
    // 6 points and is recorded as a jump of 6, though the run stops on 36. Frog jumps add no
    // points.
    Increase(state, "total_point", face);
    at = std::min(at + face, kDiceLast);
    std::string type = land(face, at);
    // A frog may land on another frog, so jumps are repeated until some other node is reached. The
    // cap is checked here too, since this loop adds records of its own.
    while (type == "frog" && steps.Count() < kDiceLongestRun) {
      const auto jump = PickWeighted(table.GetList("frog_jumps"), "percent").GetInt("jump");
      // The jump is recorded as the distance really moved: from node 3, a jump of -5 is held at
      // node 1 and recorded as -2. For that, land has to be called before the position is updated.
      const int to = std::clamp(static_cast<int>(at + jump), 1, kDiceLast);
      type = land(to - at, to);
      at = to;
    }
    // Tested after any frog jumps, so a frog that lands on a devil or on the last node ends the
    // run as well.
    if (type == "devil" || at == kDiceLast) break;
  }
  return steps;
}

JsonValue diceBonus(Request& request) {
  const Account player = request.Player();
  const std::string mile = std::to_string(request.Int("id"));
  const JsonMap gifts = diceTable().GetDictionary("progress");
  Require(gifts.ContainsKey(mile));
  Require(diceMileStatus(player, mile) == "claim", "not_claimable");
  const JsonMap state = player.State(kDice);
  const JsonMap claimed = ChildMap(state, "claimed");
  // Flagged before the check below, so that the claim of the last open milestone also starts the
  // new round.
  claimed.Set(mile, true);
  const JsonMap gift = player.Grant(gifts.GetDictionary(mile));
  bool all = true;
  for (const auto& [each, unused] : gifts) all = all && claimed.GetBool(each);
  // Unlike the treasure hunt, nothing is carried over: the points go back to 0 however far they
  // were past the last milestone.
  if (all) {
    // The track starts over, as the client counts it.
    state.Set("total_point", 0);
    claimed.Clear();
  }
  return JsonMap{{"gift", gift}};
}

// Announced under a name of its own, not under the name of the table, and it asks for attention
// only while the free run of the day is unused.
void announceDiceBoard(const Account& player, const JsonMap& events) {
  events.Set(
      "roll_dice",
      JsonMap{{"is_notify", diceFree(player) ? 1 : 0}, {"end_date", EndOfThisWeek()}, {"config", JsonMap::New()}});
}

// The load answers are plain Get routes, while every request that draws, pays or resets is Signed.
const Routes kRoutes{
    Get(UrlConstant::GET_INFO_EARTH_WHEEL, earthInfo),
    Signed(UrlConstant::GET_GIFT_EARTH_WHEEL, earthSpin).Spends({{"quantity", 1}, {"type", "gem"}}),
    Signed(UrlConstant::OPEN_REWARD_EARTH_WHEEL, earthOpen)
        .Spends({{"item", "ancient_chest_silver_card"}, {"quantity", 1}},
                {{"op", "grant"}, {"json", R"({"ancient_chest_silver_card": 3})"}}),
    Get(UrlConstant::GET_DATA_SLOT_MACHINE, slotInfo),
    Signed(UrlConstant::GET_GIFT_SLOT_MACHINE, slotSpin).Spends({{"quantity", 1}, {"type", "gem"}}),
    Get(UrlConstant::GET_DATA_SUMMON_CHESS, chessInfo),
    Signed(UrlConstant::OPEN_SUMMON_CHESS_BOX, chessOpen).Spends({{"quantity", 1}, {"type_box", "gem"}}),
    Signed(UrlConstant::RECEIVE_BONUS_SUMMON_CHESS_16, chessSet),
    Signed(UrlConstant::RECEIVE_BONUS_SUMMON_CHESS, chessBonus),
    Signed(UrlConstant::RESET_SUMMON_CHESS, chessReset),
    Get(UrlConstant::GET_DATA_TREASURE_HUNTING, huntInfo),
    Signed(UrlConstant::FLIP_TREASURE_HUNTING, huntFlip).Spends({{"type", "gem"}, {"id", 1}}),
    Signed(UrlConstant::OPEN_CHEST_TREASURE_HUNTING, huntChest),
    Signed(UrlConstant::RECEIVE_BONUS_TREASURE_HUNTING, huntBonus),
    Signed(UrlConstant::RESET_TREASURE_HUNTING, huntReset),
    Get(UrlConstant::GET_INFO_EVENT_YOLO, yoloInfo),
    Signed(UrlConstant::GET_GIFT_EVENT_YOLO, yoloSpin).Spends({{"choose", R"({"1": 3, "5": 4, "9": 5})"}}),
    Signed(UrlConstant::GET_BONUS_EVENT_YOLO, yoloBonus),
    Get(UrlConstant::GET_DATA_SANTA_GIFT, diceInfo),
    Signed(UrlConstant::ROLL_DICE_SANTA_GIFT, diceRoll).Spends({{"type", "gem"}}),
    Signed(UrlConstant::RECEIVE_BONUS_SANTA_GIFT, diceBonus),
};

// Each of these adds its game to the same event answer. The functions write under different keys,
// so the order in which they run does not matter; a new game needs a key that none of the others
// uses.
const Addition kEarthWheelEvent{UrlConstant::DATA_ALL_EVENT, announceEarthWheel};
const Addition kSlotMachineEvent{UrlConstant::DATA_ALL_EVENT, announceSlotMachine};
const Addition kSummonChessEvent{UrlConstant::DATA_ALL_EVENT, announceSummonChess};
const Addition kTreasureHuntingEvent{UrlConstant::DATA_ALL_EVENT, announceTreasureHunting};
const Addition kYoloEvent{UrlConstant::DATA_ALL_EVENT, announceYolo};
const Addition kDiceBoardEvent{UrlConstant::DATA_ALL_EVENT, announceDiceBoard};

}  // namespace
}  // namespace vorn::sandbox
