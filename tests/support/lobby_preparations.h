#pragma once

// What a lobby's battle asks of the veteran's world beforehand, by the lobby's route: the hours of its season, and the
// teams and choices that a player makes there by drags that taps seldom make; and what a way into a screen without a
// route asks beyond its route's.

#include <cstdint>
#include <map>
#include <string>
#include <utility>

#include "core/json.h"
#include "core/utilities/formatting.h"
#include "engine/scene/clock.h"
#include "tests/support/game.h"
#include "tests/support/network/period_records.h"

namespace vorn {

/// The skill arena and the club war have their seasons at the weekend, and the live arena its hours in the evening:
/// the sandbox's clock moves on to Saturday at seven in the evening.
inline void MoveToSaturdayEvening(Game& game) {
  constexpr int64_t kDay = 24 * 60 * 60;
  constexpr int64_t kSevenInTheEvening = 19 * 60 * 60;
  const auto now = static_cast<int64_t>(Clock::UtcNow());
  const int daysAhead = (6 - DateTime::FromSeconds(now).DayOfWeek + 7) % 7;
  const int64_t ahead = daysAhead * kDay + kSevenInTheEvening - now % kDay;
  if (ahead > 0) game.Network().SkipServerTime(static_cast<double>(ahead));
}

/// The hell gate's three teams, of the veteran's own pets, locked for the season.
inline void LockHellGateTeams(Game& game) {
  game.Sandbox().PatchAccount([](const JsonMap& account) {
    const JsonMap teams{{"line_up_1", JsonMap{{"main", 5001}, {"1", 5005}}},
                        {"line_up_2", JsonMap{{"main", 3047}}},
                        {"line_up_3", JsonMap{{"main", 3048}}}};
    const JsonMap items{
        {"hell_gate_item_1", 0}, {"hell_gate_item_2", 0}, {"hell_gate_item_3", 0}, {"hell_gate_item_4", 0}};
    SetPeriodRecord(
        account, "hell_gate",
        JsonMap{
            {"floor", 1}, {"status", 1}, {"boss_id", 1002}, {"sweep_floor", 0}, {"teams", teams}, {"items", items}});
  });
}

/// A team of the veteran's own pets for every line, as the modes that fight by line ask for.
inline void SetTeamForEveryLine(const JsonMap& account) {
  const JsonMap lineUp = account.GetDictionary("setting").GetDictionary("line_up");
  const std::pair<const char*, std::pair<int, int>> teams[] = {{"f", {5005, 3048}}, {"w", {5001, 3054}},
                                                               {"e", {2008, 3049}}, {"l", {2011, 3057}},
                                                               {"d", {5002, 3058}}, {"t", {3047, 2009}}};
  for (const auto& [line, pets] : teams) {
    lineUp.Set(line, JsonMap{{"main", pets.first}, {"1", pets.second}, {"guardian", 1}});
  }
}

/// A team for every line of the ancient treasure, and one line chosen for the season: what the lobby's wheel asks for.
inline void ChooseTreasureLine(Game& game) {
  game.Sandbox().PatchAccount([](const JsonMap& account) {
    SetTeamForEveryLine(account);
    SetPeriodRecord(account, "acient_season", JsonMap{{"branch", "w"}, {"life", 3}});
  });
}

/// A team for the line of each guardian of the hunt, which fights the guardian of its line.
inline void ChooseHuntTeams(Game& game) { game.Sandbox().PatchAccount(SetTeamForEveryLine); }

/// The guild war's three teams for the week, of the veteran's own pets: what its lobby asks for before a search.
inline void ChooseGuildWarTeams(Game& game) {
  game.Sandbox().PatchAccount([](const JsonMap& account) {
    const auto pet = [](int id) { return JsonMap{{"pet_id", id}}; };
    const JsonMap guardian{{"guardian_id", 1}};
    const JsonMap teams{{"line_up_1", JsonMap{{"main", pet(5005)}, {"1", pet(5001)}, {"guardian", guardian}}},
                        {"line_up_2", JsonMap{{"main", pet(5002)}, {"guardian", guardian.Clone()}}},
                        {"line_up_3", JsonMap{{"main", pet(2008)}, {"guardian", guardian.Clone()}}}};
    PeriodRecordToPatch(account, "club_war").Set("teams", teams);
  });
}

/// What a lobby asks for beyond the hours of its season, by its route.
inline const std::map<std::string, void (*)(Game&)> kLobbyPreparations = {
    {"AcientTreasure", ChooseTreasureLine},
    {"ClubWar", ChooseGuildWarTeams},
    {"HellGate", LockHellGateTeams},
};

/// A letter from another player at the top of the veteran's mailbox, selected at the box's opening: what its reply
/// button asks for.
inline void DeliverALetter(Game& game) {
  game.Sandbox().PatchAccount([](const JsonMap& account) {
    const JsonMap features = account.GetDictionary("features");
    JsonMap inbox = features.GetDictionary("inbox");
    if (!inbox) features.Set("inbox", inbox = JsonMap::New());
    if (!inbox.GetList("mails")) inbox.Set("mails", JsonList::New());
    inbox.GetList("mails").Insert(0, JsonMap{{"id", "901"},
                                             {"title", "A rematch?"},
                                             {"message", "Shall we fight the volcano boss together tonight?"},
                                             {"sender_type", 4},
                                             {"sender_id", "77"},
                                             {"server_id", 1},
                                             {"full_name", "Mira"},
                                             {"created_date", "2026-12-24 09:30"}});
  });
}

/// An explore trip begun long enough ago that its claim offers a video first, as one of more than an hour does.
inline void ExploreForHours(Game& game) {
  constexpr int64_t kFiveHours = 5 * 60 * 60;
  game.Sandbox().PatchAccount([](const JsonMap& account) {
    const JsonMap features = account.GetDictionary("features");
    JsonMap trip = features.GetDictionary("explore");
    if (!trip) features.Set("explore", trip = JsonMap::New());
    trip.Set("since", static_cast<int64_t>(Clock::UtcNow()) - kFiveHours);
  });
}

/// Pieces of a pet of the player's choice, the first row of the bag's tab of pieces: what the choice of the pet asks
/// for, and the exchange of the pieces after it.
inline void GrantChoosablePieces(Game& game) { game.Sandbox().Grant({{"piece_choose_ssr", JsonMap{{"w", 25}}}}); }

/// What the way into a screen asks of the veteran's world beyond its route's, by the screen.
inline const std::map<std::string, void (*)(Game&)> kWayPreparations = {
    {"BagItemChoosePet", GrantChoosablePieces}, {"BagItemPopupExchangePiece", GrantChoosablePieces},
    {"GameMainHuntGuardian", ChooseHuntTeams},  {"PopupAdsExploreMultiply", ExploreForHours},
    {"SendInboxController", DeliverALetter},
};

/// Readies the veteran's world for the way into the screen.
inline void PrepareForWay(Game& game, const std::string& screen) {
  const auto preparation = kWayPreparations.find(screen);
  if (preparation != kWayPreparations.end()) preparation->second(game);
}

/// Readies the veteran's world for the battle of the lobby on the route.
inline void PrepareForLobby(Game& game, const std::string& route) {
  MoveToSaturdayEvening(game);
  const auto preparation = kLobbyPreparations.find(route);
  if (preparation != kLobbyPreparations.end()) preparation->second(game);
}

}  // namespace vorn
