#include "sandbox/server/protocol.h"

#include <set>

#include "core/constants/game_constants.h"
#include "core/encrypt_extension.h"
#include "sandbox/feature.h"
#include "sandbox/frame/sessions.h"
#include "sandbox/frame/test_orders.h"

namespace vorn::sandbox {
namespace {

const std::set<std::string> kEnciphered{UrlConstant::INIT_DATA_VER_2,
                                        UrlConstant::CONFIG_CAMPAIGN_VER_2,
                                        UrlConstant::CONFIG_EQUIP_VER_2,
                                        UrlConstant::CONFIG_LINE_UP_TEAM,
                                        UrlConstant::CONFIG_GUARDIAN,
                                        UrlConstant::CONFIG_CLUB_BOSS,
                                        UrlConstant::CLUB_WAR_AWARD,
                                        UrlConstant::CONFIG_ACIENT_TREASURE_VER_2,
                                        UrlConstant::UPGRADE_PET_VER_2,
                                        UrlConstant::UPGRADE_RUNE_PET,
                                        UrlConstant::RESET_RUNE_PET,
                                        UrlConstant::SUMMON_GUARDIAN,
                                        UrlConstant::UPGRADE_LEVEL_GUARDIAN,
                                        UrlConstant::UPGRADE_EVOLVE_GUARDIAN,
                                        UrlConstant::UPGRADE_SKILL_GUARDIAN,
                                        UrlConstant::GET_INFO_TOWER_VER_2,
                                        UrlConstant::GET_GUARDIAN_NOTIFY,
                                        UrlConstant::GET_GUARDIAN_INFO,
                                        UrlConstant::FIND_RIVAL_ARENA_VER_2,
                                        UrlConstant::GET_INFO_CLUB_BOSS,
                                        UrlConstant::ON_GET_CONFIG_AWARD_ACIENT_TREASURE};

/// The fields whose texts, followed by "sign", make up a command's "hash".
const std::map<std::string, std::vector<std::string>> kHashedFields{
    {UrlConstant::END_GAME_TOWER, {"win", "floor", "level", "power_point", "last_line_up", "fast_battle"}},
    {UrlConstant::WIN_BOSS, {"map_diff", "map_id", "node", "win", "power_point", "fast_battle"}},
    {UrlConstant::END_HUNT_GUARDIAN, {"hp", "guardian_id", "level", "power_point", "last_line_up", "fast_battle"}},
    {UrlConstant::END_WORLD_BOSS, {"damage", "hp", "week", "season"}},
    {UrlConstant::END_GAME_NEW_PET_EVENT, {"win"}},
    {UrlConstant::END_GAME_HELL_GATE, {"win"}},
    {UrlConstant::SET_LINE_UP_DEFEND_ARENA, {"level", "power_point", "data"}},
    {UrlConstant::END_GAME_ARENA, {"win", "level", "power_point", "last_line_up"}},
    {UrlConstant::END_GAME_ARENA_PVP, {"level", "power_point", "last_line_up"}},
    {UrlConstant::END_GAME_CLUB_BOSS, {"damage"}},
    {UrlConstant::END_GAME_LAND_WAR, {}},
    {UrlConstant::END_GAME_ACIENT_TREASURE, {"win", "level", "power_point", "last_line_up", "fast_battle"}},
};

JsonValue issueToken(Request& request) {
  const std::optional<SessionLogin>& login = request.Login();
  if (!login) Refuse("not logged in", Code::kNotAuthorised);
  request.Attach("token", IssueToken(*login));
  return {};
}

bool redeemToken(const Request& request) {
  if (!request.Has("token") || !request.Has("sign")) return false;
  const std::string& token = request.Text("token");
  return RedeemToken(token, request.UserId()) &&
         request.Text("sign") == GameUtilities::GetHashMD5(GameConstants::GAME_KEY + token);
}

const Routes kRoutes{Get(UrlConstant::TOKEN, issueToken)};

/// What many players' clients leave in memory between a login and a signed command: a token for each of so many
/// sessions.
const TestOrder kCrowdTokens{"crowd_tokens", [](const RealtimeObject& order, const RealtimeObject& reply) {
                               for (int session = 0; session < order.GetInt("sessions"); ++session) {
                                 IssueToken({.key = "crowd " + std::to_string(session), .userId = "crowd"});
                               }
                               reply.PutLong("tokens", static_cast<int64_t>(LiveTokens()));
                             }};

}  // namespace

bool IsEnciphered(const std::string& path) { return kEnciphered.contains(path); }

void CheckSignatures(const std::string& path, const Request& request) {
  request.UserId();
  if (!redeemToken(request)) Refuse("Invalid token", Code::kNotAuthorised);
  const auto hashed = kHashedFields.find(path);
  if (hashed == kHashedFields.end()) return;
  std::string source;
  for (const std::string& field : hashed->second) source += request.Text(field);
  Require(request.Text("hash") == GameUtilities::GetHashMD5(source + request.Text("sign")));
}

}  // namespace vorn::sandbox
