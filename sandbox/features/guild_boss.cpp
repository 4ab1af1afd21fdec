// The guild boss: each guild climbs a chain of bosses of one difficulty a week. The boss's hit points belong to the
// guild document and one member fights it at a time; each member has a free fight that comes back some hours after it
// was used, and then fights whose gem price rises. "FightGuildBoss" opens a match against the node's boss at the
// guild's remaining hit points, "club/boss/startgame" takes the fight and its price and holds the boss for the member
// until the battle ends, the battle host writes the damage of a paid match into the guild when it ends, and
// "club/boss/endgame" pays for it once.

#include <algorithm>
#include <limits>

#include "battle/rules/rule_terms.h"
#include "battle/rules/variants/stage_variants.h"
#include "core/config/boss_models.h"
#include "core/constants/server_command.h"
#include "core/constants/server_key.h"
#include "sandbox/battles/battle_host.h"
#include "sandbox/battles/hosted_battle.h"
#include "sandbox/battles/seat_team_rules.h"
#include "sandbox/feature.h"
#include "sandbox/features/guilds.h"
#include "sandbox/frame/zone.h"

namespace vorn::sandbox {
namespace {

constexpr const char* kTable = "club_boss";
constexpr const char* kGuilds = "guilds";
constexpr const char* kFree = "free";
constexpr const char* kGems = "gems";
/// What "cost_turn" says when the member has no fight left.
constexpr int kNoTurnLeft = -1;
/// The ranking orders the nodes of each difficulty above those of the one below.
constexpr int kNodesOfDiff = 100;
/// The guilds that the ranking shows.
constexpr int kShownGuilds = 50;

JsonMap table() { return TableMap(kTable); }
JsonList nodes() { return table().GetList("nodes"); }
int lastDiff() {
  int diff = 1;
  for (const JsonMap& row : nodes().Maps()) diff = std::max<int>(diff, static_cast<int>(row.GetInt("diff")));
  return diff;
}
/// Empty when the chain of that difficulty has no such node.
JsonMap nodeRecord(int diff, int node) {
  for (const JsonMap& row : nodes().Maps()) {
    if (row.GetInt("diff") == diff && row.GetInt("node") == node) return row;
  }
  return {};
}

constexpr int kFirstSeededUser = 900000;
constexpr int64_t kSeededHits[] = {2500, 1800, 900};

/// The sandbox's own members of a guild have been at the week's first boss before the player comes.
void seedDamage(const JsonMap& guild, const JsonMap& boss) {
  size_t hits = 0;
  for (const JsonMap& member : guild.GetList("members").Maps()) {
    const auto account = Account::Find(member.GetString("account"));
    if (!account || std::stoll(account->UserId()) < kFirstSeededUser || hits == std::size(kSeededHits)) continue;
    const int64_t hit = std::min<int64_t>(kSeededHits[hits++], static_cast<int64_t>(boss.GetLong("hp") - 1));
    boss.GetDictionary("damage").Set(account->Id(), hit);
    boss.Set("hp", boss.GetLong("hp") - hit);
  }
}

/// The difficulty that a guild's boss starts a new week on: the next once the last one was cleared.
int diffOfNewWeek(const JsonMap& boss) {
  if (boss.GetInt("diff") < 1) return 1;
  return boss.GetBool("cleared") ? std::min<int>(static_cast<int>(boss.GetInt("diff") + 1), lastDiff())
                                 : boss.GetInt("diff").Value();
}

/// The guild's boss of this week: difficulty, node, the node's hit points, each member's damage to it, its fighter,
/// whom the fight's battle holds it for until it ends (see release). A new week starts on the next difficulty once the
/// last one was cleared.
JsonMap bossOf(const JsonMap& guild) {
  const JsonMap boss = ChildMap(guild, "boss");
  if (boss.GetInt("week") != ThisWeek()) {
    const int diff = diffOfNewWeek(boss);
    boss.Clear();
    boss.Set("week", ThisWeek()).Set("diff", diff).Set("node", 1).Set("cleared", false);
    boss.Set("hp", nodeRecord(diff, 1).GetLong("hp")).Set("damage", JsonMap::New()).Set("fighter", "");
    seedDamage(guild, boss);
  }
  return boss;
}

JsonMap guildOf(const Account& player) {
  Require(!player.ClubId().empty(), "not_join_club");
  const JsonMap guild = Document(kGuilds, player.ClubId());
  Require(!guild.IsNullOrEmpty() && FindRow(guild.GetList("members"), "account", player.Id()), "not_join_club");
  return guild;
}

// A member's fights.

JsonMap turnsOf(const Account& player) { return player.State("guild_boss"); }
bool freeTurnReady(const Account& player) { return Now() >= turnsOf(player).GetLong("free_at"); }
/// The paid fights used since the free one last came back.
int paidUsed(const Account& player) {
  const JsonMap turns = turnsOf(player);
  return turns.GetLong("paid_since") == turns.GetLong("free_at") ? turns.GetInt("paid").Value() : 0;
}
int costOfNextFight(const Account& player) {
  if (freeTurnReady(player)) return 0;
  const JsonList costs = table().GetList("costs");
  const int used = paidUsed(player);
  return used < static_cast<int>(costs.Count()) ? costs[used].ToInt().Value() : kNoTurnLeft;
}
/// What the next fight takes: the free one, which comes back some hours later, or the next paid one and its gems.
Price priceOfNextFight(const Account& player, int cost) {
  const auto use = [](const char* key, JsonValue value) {
    return Price::Use{.feature = "guild_boss", .path = {key}, .value = std::move(value)};
  };
  if (freeTurnReady(player)) {
    return {.uses = {use("free_at", Now() + static_cast<int64_t>(table().GetInt("free_reset_hours")) * kHour)}};
  }
  return {.cost = JsonMap{{"gem", cost}},
          .uses = {use("paid", paidUsed(player) + 1), use("paid_since", turnsOf(player).GetLong("free_at"))}};
}

JsonList topDamage(const JsonMap& boss) {
  std::vector<JsonMap> rows;
  for (const auto& [account, damage] : boss.GetDictionary("damage")) {
    const auto member = Account::Find(account);
    if (!member) continue;
    rows.push_back(JsonMap{{"user_id", member->UserId()},
                           {"full_name", member->Name()},
                           {"damage", damage.ToLong()},
                           {"avatar_id", member->Info().GetInt("avatar_id")},
                           {"exp", member->Count("exp")}});
  }
  std::ranges::stable_sort(rows, std::greater{}, [](const JsonMap& row) { return row.GetLong("damage"); });
  const JsonList list = JsonList::New();
  for (const JsonMap& row : rows) list.Add(row);
  return list;
}

JsonValue info(Request& request) {
  const Account player = request.Player();
  const JsonMap boss = bossOf(guildOf(player));
  const int cost = costOfNextFight(player);
  const int64_t untilFree = std::max<int64_t>(static_cast<int64_t>(turnsOf(player).GetLong("free_at") - Now()), 0);
  return JsonMap{{"diff", boss.GetInt("diff")},
                 {"node", boss.GetInt("node")},
                 {"is_receive", boss.GetBool("cleared")},
                 {"time_reset_session", std::max<int64_t>(EndOfThisWeek() - Now(), 1)},
                 {"info_fight", JsonMap{{"boss_hp", std::max<int64_t>(static_cast<int64_t>(boss.GetLong("hp")), 0)},
                                        {"type_turn", cost == 0 && freeTurnReady(player) ? kFree : kGems},
                                        {"cost_turn", cost},
                                        {"time_reset", untilFree},
                                        {"top_damage", topDamage(boss)}}}};
}

JsonValue config(Request&) { return nodes(); }

/// Where a guild's boss stands in the ranking: its node, above those of the difficulties below.
int rankedNode(int diff, int node) { return node + (diff - 1) * kNodesOfDiff; }

/// The guilds of each server whose boss has been met in a week, by the node reached that week: the week and the server
/// make the group.
const DocumentOrder kBossesByNode{
    kGuilds,
    "guild boss node of the week",
    {"$.server_id", "$.boss"},
    [](const JsonMap& guild) -> std::optional<OrderPlace> {
      const JsonValue& server = guild.Get("server_id");
      const JsonMap boss = guild.GetDictionary("boss");
      const JsonValue& week = boss ? boss.Get("week") : JsonValue();
      if (server.GetKind() != JsonValue::Kind::Integer || week.GetKind() != JsonValue::Kind::Integer)
        return std::nullopt;
      const std::optional<int64_t> group = GuildWeekGroup(server.ToLong(), week.ToLong());
      if (!group) return std::nullopt;
      return OrderPlace{.group = *group,
                        .number = rankedNode(boss.GetInt("diff").Value(), boss.GetInt("node").Value())};
    }};

JsonMap rankingRow(const JsonMap& guild, int node) {
  return {{"name", guild.GetString("name")},
          {"node", node},
          {"quantity", guild.GetList("members").Count()},
          {"max_quantity", guild.GetInt("max_quantity")},
          {"flag_icon", guild.GetInt("flag_icon")},
          {"flag_pattern", guild.GetInt("flag_pattern")},
          {"flag_color", guild.GetInt("flag_color")}};
}

/// The seeded rivals and the server's guilds, by the node that they have reached: those whose boss has been met this
/// week by its node, and the oldest of the others at the first node of the difficulty that their week starts on.
JsonValue top(Request& request) {
  const Account player = request.Player();
  std::vector<JsonMap> rows;
  for (const JsonMap& row : table().GetList("top").Maps()) rows.push_back(row.Clone());
  if (const std::optional<int64_t> group = GuildWeekGroup(player.ServerId(), ThisWeek())) {
    for (const std::string& id : HighestDocuments(kBossesByNode, *group, kShownGuilds)) {
      const JsonMap guild = Document(kGuilds, id);
      const JsonMap boss = guild.GetDictionary("boss");
      rows.push_back(rankingRow(guild, rankedNode(boss.GetInt("diff").Value(), boss.GetInt("node").Value())));
    }
  }
  // Among twice the shown number, enough of those whose boss nobody has met yet, unless most of the oldest guilds
  // have met theirs, when those fill the list.
  for (const std::string& id : HighestDocuments(kGuildsByAge, player.ServerId(), 2 * kShownGuilds)) {
    const JsonMap guild = Document(kGuilds, id);
    const JsonMap boss = guild.GetDictionary("boss");
    if (boss && boss.GetInt("week") == ThisWeek()) continue;
    rows.push_back(rankingRow(guild, rankedNode(boss ? diffOfNewWeek(boss) : 1, 1)));
  }
  std::ranges::stable_sort(rows, std::greater{}, [](const JsonMap& row) { return row.GetInt("node"); });
  if (rows.size() > kShownGuilds) rows.resize(kShownGuilds);
  const JsonList list = JsonList::New();
  for (size_t i = 0; i < rows.size(); ++i) {
    // The rank of a guild's own progress shows the node of its difficulty.
    const auto node = rows[i].GetInt("node");
    list.Add(rows[i].Set("top", static_cast<int>(i + 1)).Set("node", node > kNodesOfDiff ? node % kNodesOfDiff : node));
  }
  return JsonMap{{"top", list}};
}

// The guild zone.

void tellMembers(const std::string& clubId, const RealtimeObject& status) {
  for (const PeerPtr& peer : PeersIn(ZoneName::kGuild)) {
    if (peer->ClubId() == clubId) peer->Send(ServerCommand::UPDATE_STATUS_CLUB_BOSS, status);
  }
}

/// The member now fighting, for the others.
void greetWithFighter(const Account& player, const JsonMap& data) {
  if (player.ClubId().empty()) return;
  const JsonMap guild = Document(kGuilds, player.ClubId());
  if (guild.IsNullOrEmpty()) return;
  const std::string fighter = bossOf(guild).GetString("fighter");
  if (fighter.empty() || fighter == player.Id()) return;
  if (const auto account = Account::Find(fighter)) data.Set("display_name", account->Name());
}

using HostedGuildBoss = SharedBossRules<>;

JsonMap guildOfSeat(const Match& match) { return Document(kGuilds, match.Seats().at(1).notes.GetString("club_id")); }

/// The guild's hit points are read when the battle starts and written when it ends.
std::unique_ptr<ServerGameLogicSolo> makeRules(const Match& match, BattleContext context) {
  const Seat& player = match.Seats().at(0);
  const JsonMap& notes = match.Seats().at(1).notes;
  const JsonMap boss = bossOf(guildOfSeat(match));
  Require(boss.GetInt("node") == notes.GetInt("node") && boss.GetLong("hp") > 0, "boss_dead");
  constexpr int64_t kWidest = std::numeric_limits<int>::max();
  const JsonMap record = nodeRecord(notes.GetInt("diff").Value(), notes.GetInt("node").Value()).Clone();
  record.Set("max_hp", std::min<int64_t>(static_cast<int64_t>(record.GetLong("hp")), kWidest))
      .Set("hp", std::min<int64_t>(static_cast<int64_t>(boss.GetLong("hp")), kWidest));
  context.Player.SmartFoxName = player.name;
  context.Player.DisplayName = player.displayName;
  context.Player.Level = player.level;
  context.Player.AvatarId = player.avatarId;
  context.Opponent.WorldBoss = MakeShared<WorldBossModel>(record);
  return std::make_unique<HostedGuildBoss>(std::move(context), player.lineUp);
}

void endRecord(const Match& match, const MatchEnd& end) {
  const JsonMap& notes = match.Seats().at(1).notes;
  end.dataEndGame.PutInt("currentNode", notes.GetInt("node").Value())
      .PutInt("currentDiff", notes.GetInt("diff").Value())
      .PutLong("damage", std::max<int64_t>(static_cast<int64_t>(end.dataEndGame.GetLong(ServerKey::HP)), 0))
      .PutString(ServerKey::TEAM_WIN, end.teamWin);
}

/// Moves to the next node once the boss has fallen; past the last one the chain is cleared.
void advance(const JsonMap& boss) {
  const auto next = boss.GetInt("node") + 1;
  boss.Set("node", next).Set("damage", JsonMap::New());
  const JsonMap record = nodeRecord(boss.GetInt("diff").Value(), static_cast<int>(next));
  if (record) {
    boss.Set("hp", record.GetLong("hp"));
  } else {
    boss.Set("hp", 0).Set("cleared", true);
  }
}

void settle(const Match& match, const MatchEnd& end) {
  const Account player = Account::Find(match.Seats().at(0).name).value();
  const JsonMap guild = guildOfSeat(match);
  const JsonMap boss = bossOf(guild);
  const int64_t damage = std::max<int64_t>(static_cast<int64_t>(end.dataEndGame.GetLong("damage")), 0);
  const auto before = boss.GetLong("hp");
  const bool killed = before > 0 && damage >= before;
  Increase(ChildMap(boss, "damage"), player.Id(), std::min(damage, before.Value()));
  const JsonMap& notes = match.Seats().at(1).notes;
  // What the guild's chat may show of the fall: the boss and the damage that each member did to it.
  const JsonMap result{{"node", notes.GetInt("node")},
                       {"diff", notes.GetInt("diff")},
                       {"damage", damage},
                       {"killed", killed},
                       {"club_id", guild.GetString("id")}};
  if (killed) {
    result.Set("boss_id", nodeRecord(notes.GetInt("diff").Value(), notes.GetInt("node").Value()).GetInt("boss_id"));
    result.Set("ranking", topDamage(boss));
    advance(boss);
  } else {
    boss.Set("hp", before - damage);
  }
  EndHostedBattle(player, ZoneName::kGuild, end.Winner() == 0, result);
  tellMembers(guild.GetString("id"), RealtimeObject{{"hp", killed ? ClampedLong() : boss.GetLong("hp")}});
  Raise(player, {Signal::kBattlePlayed, kTable});
}

Seat bossSeat(const JsonMap& guild, int diff, int node) {
  const JsonMap record = nodeRecord(diff, node);
  Seat boss{.name = "guild_boss_" + std::to_string(node),
            .displayName = "guild_boss_" + std::to_string(node),
            .level = record.GetInt("level").Value(),
            .lineUp = JsonMap{{kMainSlot, JsonMap{{ServerKey::PET_ID, record.GetInt("boss_id")},
                                                  {ServerKey::LEVEL, record.GetInt("level")},
                                                  {ServerKey::STAR, record.GetInt("star")},
                                                  {ServerKey::SKIN, 1}}}},
            .isBot = true};
  boss.notes.Set("club_id", guild.GetString("id")).Set("diff", diff).Set("node", node);
  return boss;
}

/// Another member's fight is not a refusal: the client hears "OtherUserAttacking". The fighters come from the
/// player's own pets, named by id.
void fight(const ZoneRequest& request) {
  const Account player = request.Player();
  if (MatchOf(ZoneName::kGuild, request.peer->Name())) return;
  const JsonMap guild = guildOf(player);
  const JsonMap boss = bossOf(guild);
  if (!boss.GetString("fighter").empty()) return request.peer->Send(ServerCommand::OTHER_USER_ATTACKING);
  Require(!boss.GetBool("cleared"), "club_boss_hunted");
  const auto diff = boss.GetInt("diff");
  const auto node = boss.GetInt("node");
  const int sentDiff = request.Int("diff");
  const int sentNode = request.Int("node");
  Require(sentDiff == diff && sentNode == node, "wrong_node");
  Require(boss.GetLong("hp") > 0, "boss_dead");
  const int cost = costOfNextFight(player);
  Require(cost >= 0, "no_turn_left");
  Require(player.Count("gem") >= cost, "not_enough_gem");
  const JsonMap lineUp = LineUpOfPets(player, request.LineUp());
  // The fight's battle keeps its guild, which it lets go of the boss of however the member's guild changes meanwhile.
  Seat seat = SeatOf(player, lineUp);
  seat.notes.Set("club_id", guild.GetString("id"));
  OpenMatch(
      ZoneName::kGuild, {std::move(seat), bossSeat(guild, static_cast<int>(diff), static_cast<int>(node))},
      {.endRecord = endRecord, .settle = settle, .makeRules = makeRules, .charge = priceOfNextFight(player, cost)});
}

/// Uses up the fight that has begun, the free one or the next paid one, and charges its price, once. From now on the
/// boss is the player's until the battle ends; a match that another member's paid fight has overtaken stays unpaid,
/// and closes.
JsonValue startGame(Request& request) {
  const Account player = request.Player();
  PayForMatch(player, ZoneName::kGuild);
  const JsonMap guild = guildOf(player);
  const JsonMap boss = bossOf(guild);
  if (boss.GetString("fighter") != player.Id()) {
    Require(boss.GetString("fighter").empty(), ServerCommand::OTHER_USER_ATTACKING);
    boss.Set("fighter", player.Id());
    tellMembers(guild.GetString("id"), RealtimeObject{{"display_name", player.Name()}});
  }
  return JsonMap{{"gem", player.Count("gem")}};
}

/// A fight pays whether or not the boss fell, and more when it did.
JsonValue payOut(const Account& player, bool, const JsonMap& result) {
  const JsonMap gift = table().GetDictionary("gift_battle").Clone();
  const bool killed = result.GetBool("killed");
  if (killed) {
    for (const auto& [kind, count] :
         nodeRecord(result.GetInt("diff").Value(), result.GetInt("node").Value()).GetDictionary("gift")) {
      gift.Set(kind, gift.GetLong(kind) + count.ToLong());
    }
  }
  return JsonMap{{"gift", player.Grant(gift)}, {"kill_boss", killed}, {"damage", result.GetLong("damage")}};
}

const Routes kRoutes{
    Get(UrlConstant::CONFIG_CLUB_BOSS, config),
    Get(UrlConstant::GET_INFO_CLUB_BOSS, info),
    Get(UrlConstant::GET_TOP_CLUB_BOSS, top),
    Signed(UrlConstant::UPDATE_START_GAME_CLUB_BOSS, startGame).SpendsWithoutExample(kOpenedFirst),
    Signed(UrlConstant::END_GAME_CLUB_BOSS, ReportedEnd(ZoneName::kGuild)).Within(BodyBytes::kBattleResult),
};

/// The boss that the paid start held, which the other members may attack again. A fight that counted has told the
/// members its hit points as it settled.
void release(const Account& player, const JsonMap& battle) {
  // A battle that an older sandbox opened kept no guild of its own.
  std::string clubId = battle.GetDictionary("notes").GetString("club_id");
  if (clubId.empty()) clubId = player.ClubId();
  if (clubId.empty()) return;
  const JsonMap guild = Document(kGuilds, clubId);
  if (guild.IsNullOrEmpty()) return;
  const JsonMap boss = bossOf(guild);
  if (boss.GetString("fighter") != player.Id()) return;
  boss.Set("fighter", "");
  if (!battle.ContainsKey("won")) {
    tellMembers(clubId, RealtimeObject{{"hp", std::max<int64_t>(static_cast<int64_t>(boss.GetLong("hp")), 1)}});
  }
}

const HostedMode kHosted{ZoneName::kGuild, {.payOut = payOut, .release = release, .paidByStart = true}};

const Addition kFighter{ZoneName::kGuild, greetWithFighter};

/// A member watches the battle of the member who fights the guild's boss. With none running, the request is answered
/// under its own name, and the panel says so.
void view(const ZoneRequest& request) {
  const Account player = request.Player();
  const std::string fighter = bossOf(guildOf(player)).GetString("fighter");
  const MatchPtr match = fighter.empty() ? nullptr : MatchOf(ZoneName::kGuild, fighter);
  if (!match || !match->IsRunning() || fighter == player.Id()) return request.Reply();
  match->Watch(request.peer);
}

std::vector<ZoneCommands::Command> commands() {
  std::vector<ZoneCommands::Command> all;
  all.push_back({ServerCommand::FIGHT_GUILD_BOSS, MessageBytes::kTeam, fight});
  all.push_back({ServerCommand::VIEW_BATTLE_GUILD_BOSS, MessageBytes::kFewFields, view});
  return all;
}

const ZoneCommands kCommands{ZoneName::kGuild, commands()};

}  // namespace
}  // namespace vorn::sandbox
