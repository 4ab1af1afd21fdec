/*
 * Plays battles against the sandbox as a client would report them, so that one test can run over
 * the modes that the sandbox declares. The functions of a mode keep nothing between them: prepare
 * goes first where there is one, then start, whose text is handed to end. A report travels as a
 * signed form whose hash source repeats the values of some of its fields. ReportedClients matches
 * the sandbox's names against the fixed table and fails the test on a mismatch in either
 * direction.
 */
#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "core/constants/url_constant.h"
#include "tests/support/network/sandbox_caller.h"
#include "tests/support/network/sandbox_process.h"

namespace vorn {

/// How a client starts and reports the battle of a mode that it fights by itself.
struct ReportedClient {
  /// As the sandbox declares it.
  const char* name;
  // Empty for a mode that needs nothing before its start. Calling an empty std::function throws,
  // so test it first.
  std::function<void(SandboxCaller&)> prepare;
  /// Starts the battle, with the fields that a client may add to its start (its number); gives what the report has to
  /// name.
  std::function<std::string(SandboxCaller&, const JsonMap& fields)> starts;
  // A std::function cannot carry a default argument, so this wrapper supplies the absent fields
  // for a plain start.
  std::string start(SandboxCaller& caller, const JsonMap& fields = {}) const { return starts(caller, fields); }
  std::function<JsonMap(SandboxCaller&, const std::string& named, bool won)> end;
};

/// The client of every reported mode that the tests know.
inline const std::vector<ReportedClient>& KnownReportedClients() {
  // Built once, at the first call, and kept until the program ends, so references into it stay
  // valid.
  static const std::vector<ReportedClient> clients{
      {"tower",
       {},
       [](SandboxCaller& caller, const JsonMap& fields) {
         // The comma operator sends the request, drops its answer and gives an empty text, because
         // this mode's report names nothing from the start.
         return caller.Signed(UrlConstant::UPDATE_START_GAME_TOWER, fields), std::string();
       },
       [](SandboxCaller& caller, const std::string&, bool won) {
         // Kept as text because the same characters go into the form and into the hash source.
         const std::string win = won ? "1" : "0";
         // The last argument spells out the result, floor, level, power and fast-battle flag in a
         // row: a win gives "1" + "12" + "30" + "0" + "False", or "112300False". Change a field
         // here and its digits there together.
         return caller.Signed(UrlConstant::END_GAME_TOWER,
                              {{"win", win},
                               {"floor", 12},
                               {"level", 30},
                               {"power_point", 0},
                               {"last_line_up", ""},
                               {"fast_battle", false},
                               {"data", "{}"}},
                              win + "12300False");
       }},
      {"acient_treasure",
       [](SandboxCaller& caller) {
         // The start needs a chosen branch, so the first one that the sandbox allows is taken,
         // which spares the test from knowing the branches.
         const JsonMap info = caller.Get(UrlConstant::GET_INFO_ACIENT_TREASURE_V2).GetDictionary("data");
         caller.Signed(UrlConstant::ON_CHOOSE_BRANCH_ACIENT_TREASURE,
                       {{"branch", info.GetList("allow")[0].ToString()}});
       },
       [](SandboxCaller& caller, const JsonMap& fields) {
         return caller.Signed(UrlConstant::START_GAME_ACIENT_TREASURE, fields), std::string();
       },
       [](SandboxCaller& caller, const std::string&, bool won) {
         // Asks again which branch the season is on, since nothing is carried over from prepare;
         // the report therefore names the branch that the sandbox holds.
         const JsonMap info = caller.Get(UrlConstant::GET_INFO_ACIENT_TREASURE_V2).GetDictionary("data");
         const std::string win = won ? "1" : "0";
         return caller.Signed(UrlConstant::END_GAME_ACIENT_TREASURE,
                              {{"win", win},
                               {"branch", info.GetDictionary("season").GetString("branch")},
                               {"level", 30},
                               {"power_point", 0},
                               {"last_line_up", ""},
                               {"fast_battle", false},
                               {"data", "{}"}},
                              win + "300False");
       }},
      {"hunt_guardian",
       {},
       [](SandboxCaller& caller, const JsonMap& fields) {
         return caller.Signed(UrlConstant::START_HUNT_GUARDIAN, fields), std::string();
       },
       [](SandboxCaller& caller, const std::string&, bool won) {
         // This report has no "win" field: the result is told by the damage alone, in "hp", and
         // the same digits open the hash source. A loss reports 0.
         const std::string damage = won ? "999999999" : "0";
         return caller.Signed(UrlConstant::END_HUNT_GUARDIAN,
                              {{"hp", damage},
                               {"guardian_id", 1},
                               {"level", 30},
                               {"power_point", 0},
                               {"last_line_up", ""},
                               {"fast_battle", false},
                               {"data", "{}"}},
                              damage + "1300False");
       }},
      {"new_pet_event",
       {},
       [](SandboxCaller& caller, const JsonMap& fields) {
         return caller.Signed(UrlConstant::START_GAME_NEW_PET_EVENT, fields), std::string();
       },
       [](SandboxCaller& caller, const std::string&, bool won) {
         const std::string win = won ? "1" : "0";
         // Only the result is hashed here, as the form has no level or power to repeat.
         return caller.Signed(UrlConstant::END_GAME_NEW_PET_EVENT, {{"win", win}, {"data", "{}"}}, win);
       }},
      {"arena",
       {},
       [](SandboxCaller& caller, const JsonMap& fields) {
         // The rival that the sandbox picked has to be named in the report, so its id is what the
         // start gives.
         return caller.Signed(UrlConstant::FIND_RIVAL_ARENA_VER_2, fields).GetDictionary("data").GetString("user_id");
       },
       [](SandboxCaller& caller, const std::string& rival, bool won) {
         const std::string win = won ? "1" : "0";
         // An empty rival falls back to a fixed bot's id, so that the report still names someone.
         return caller.Signed(UrlConstant::END_GAME_ARENA,
                              {{"user_id", rival.empty() ? "bot_Bramble Keeper" : rival},
                               {"win", win},
                               {"level", 30},
                               {"power_point", 0},
                               {"last_line_up", ""},
                               {"data", "{}"}},
                              win + "300");
       }},
  };
  return clients;
}

/// How the client plays each mode of the sandbox's own list of reported modes, in its order; a failure for one that
/// the table above does not know, so that a mode declared later is tried too.
inline std::vector<ReportedClient> ReportedClients(SandboxProcess& sandbox) {
  const std::vector<ReportedClient>& known = KnownReportedClients();
  std::vector<ReportedClient> modes;
  // The sandbox's list leads, so the result keeps its order, and a mode known only to the table is
  // left out of it.
  for (const RealtimeObject& declared : sandbox.Order({{"op", "reported_modes"}}).GetArray("modes").Objects()) {
    const std::string name = declared.GetString("mode");
    const auto client = std::ranges::find_if(known, [&](const ReportedClient& mode) { return mode.name == name; });
    if (client == known.end()) {
      // Does not end the loop: the other modes are still returned and tried while the test is
      // marked as failed.
      ADD_FAILURE() << "the test does not know how a client plays " << name;
    } else {
      modes.push_back(*client);
    }
  }
  // Catches the opposite mismatch: with five modes in the table and four of them declared, 4
  // against 5 fails.
  EXPECT_EQ(modes.size(), known.size()) << "a mode of the table is not declared";
  return modes;
}

}  // namespace vorn
