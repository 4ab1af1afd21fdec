// The game and the sandbox are killed while the random player plays, or in the middle of a purchase, a spin, a claim or
// a guild action to which a life is steered. The seed decides at which input, request or tap; how far the victim gets
// in the microseconds that follow is up to the machine.

#include <gmock/gmock.h>
#include <unistd.h>

#include <csignal>
#include <cstdio>
#include <thread>

#include "app/main_game_controller.h"
#include "core/constants/url_constant.h"
#include "core/game_static.h"
#include "core/player/user_guardian.h"
#include "core/player/user_info.h"
#include "core/player/user_pet.h"
#include "engine/storage/files.h"
#include "engine/storage/settings_store.h"
#include "engine/ui/text_input.h"
#include "platform/desktop/desktop_platform.h"
#include "tests/soak/random_player.h"
#include "tests/soak/soak_run.h"
#include "tests/support/battle_player.h"
#include "tests/support/game.h"

namespace vorn {
namespace {

constexpr const char* kInputsSetting = "soak_inputs";
constexpr int kMostInputsInALife = 200;
constexpr int kLongestFuseMicroseconds = 3000;
/// A steered action takes some frames, each a few milliseconds on the machine.
constexpr int kLongestSteeredFuseMicroseconds = 60'000;
constexpr int kMailFlowers = 37;

using namespace std::chrono_literals;

constexpr const char* kVipPoints = "vip_point";

/// The server's count of a kind in the player's stock, or of the VIP points that only payments bring.
int64_t serverCount(Game& game, const std::string& kind) {
  const JsonMap account = game.Sandbox().ReadDocument("accounts", UserInfo::SmartFoxName());
  if (kind == kVipPoints) return account.GetDictionary("info").GetDictionary("vip_data").GetLong(kind).Value();
  return account.GetDictionary("items").GetLong(kind).Value();
}

/// What the client shows of it; the VIP points are not counted.
int64_t shownCount(const std::string& kind) {
  if (kind == "gem") return UserInfo::Gem.Value();
  if (kind == "flower_guardian") return UserInfo::FlowerGuardian.Value();
  if (kind == "fame_coin") return UserInfo::FameCoin.Value();
  return 0;
}

/// A battle of the sandbox's host that a restart settles as it starts: one bought, opened or being fought, or one
/// that ended and waits to be paid out.
bool holdsAnUnsettledBattle(const JsonMap& account) {
  for (const auto& [zone, battle] : account.GetDictionary("features").GetDictionary("hosted_battles")) {
    const std::string stage = battle.AsMap().GetString("stage");
    if (stage == "bought" || stage == "opened" || stage == "paid" || stage == "ended") return true;
  }
  return false;
}

/// A moment to which a life is steered: `open` goes there from home and gives how much one whole action moves the
/// player's stock of `kind`; `act` makes the tap that starts it; `afterwards` checks what else must hold once the
/// player is back.
struct Moment {
  const char* name;
  const char* kind;
  std::function<int64_t(Game&, Luck&)> open;
  std::function<void(Game&)> act;
  std::function<void(Game&)> afterwards = {};
  /// It sends no request to the sandbox's HTTP side once it has begun.
  bool realtime = false;
  /// The request whose answer may light the fuse instead of the tap.
  const char* answer = nullptr;
};

/// The guild boss's panel, on the node that can be fought.
void openGuildBoss(Game& game) {
  game.Tap("Guild");
  game.WaitFor("btnBoss", 10s);
  game.Settle();
  game.Tap("btnBoss");
  game.WaitFor("canvasSelectBoss");
  game.Settle();
  for (const Ref<Node>& node : game.FindAll("btnNode")) {
    if (game.CanTap(node) && node->Parent()->Find("notify")) {
      game.Tap(node);
      break;
    }
  }
  game.WaitFor("canvasInfoBoss");
  game.Settle();
}

JsonMap guildBoss(Game& game) {
  const std::string guild = game.Sandbox().ReadAccount().GetDictionary("info").GetString("club_id");
  return game.Sandbox().ReadDocument("guilds", guild).GetDictionary("boss");
}

const Moment kMoments[] = {
    // Other gifts bring gems at a login too, so a purchase is counted by its VIP points.
    {"purchase",
     kVipPoints,
     [](Game& game, Luck&) {
       game.Tap("Gem/Plus");
       game.WaitFor("Pack1/btnItem");
       game.Settle();
       const int64_t before = serverCount(game, kVipPoints);
       game.Tap("Pack1/btnItem");
       game.Settle();
       return serverCount(game, kVipPoints) - before;
     },
     [](Game& game) { game.Tap("Pack1/btnItem"); },
     {},
     false,
     UrlConstant::VORN_VERIFY_IAP},
    {"spin",
     "fame_coin",
     [](Game& game, Luck&) {
       if (UserInfo::FameCoin < 1) throw std::runtime_error("no fame coin to spin with");
       game.Tap("VongQuay/Button");
       game.Tap("fame_wheel/btnGo");
       game.WaitFor("FameWheelLayout/btnSpin");
       game.Settle();
       return int64_t{-1};
     },
     [](Game& game) { game.Tap("btnSpin"); },
     {},
     false,
     UrlConstant::GET_GIFT_FAME_WHEEL},
    {"claim",
     "flower_guardian",
     [](Game& game, Luck& luck) {
       game.Sandbox().PatchAccount([&](const JsonMap& account) {
         const JsonMap features = account.GetDictionary("features");
         JsonMap inbox = features.GetDictionary("inbox");
         if (!inbox) features.Set("inbox", inbox = JsonMap::New());
         if (!inbox.GetList("mails")) inbox.Set("mails", JsonList::New());
         inbox.GetList("mails").Insert(0, JsonMap{{"id", fmt::format("soak{}", luck.NextBits())},
                                                  {"title", "Compensation"},
                                                  {"message", "Thank you for playing."},
                                                  {"gift", JsonMap{{"flower_guardian", kMailFlowers}}},
                                                  {"sender_type", 3},
                                                  {"sender_id", "Vorn Team"},
                                                  {"created_date", "2026-12-24 09:30"},
                                                  {"expire_at", GameStatic::SERVER_TIME + 90000}});
       });
       game.Tap("Inbox");
       game.WaitFor("btnReceive");
       game.Settle();
       return int64_t{kMailFlowers};
     },
     [](Game& game) { game.Tap("btnReceive"); },
     {},
     false,
     UrlConstant::MAIL_BOX_RECEIVE},
    {"guild rename",
     "gem",
     [](Game& game, Luck& luck) {
       game.Tap("Guild");
       game.WaitFor("btnEdit", 10s);
       game.Settle();
       const auto rename = [&] {
         std::string name = "Soak";
         for (int letter = 0; letter < 8; ++letter) name += static_cast<char>('a' + luck.Range(0, 26));
         if (!game.CanTap("btnInputName")) game.Tap("btnEdit");
         game.Tap("btnInputName");
         game.Get("inputName")->Get<TextInput>()->SetText("");
         game.Type("inputName", name);
       };
       rename();
       const int64_t before = UserInfo::Gem.Value();
       game.Tap("btnConfirmName");
       game.Settle();
       rename();
       return UserInfo::Gem.Value() - before;
     },
     [](Game& game) { game.Tap("btnConfirmName"); },
     {},
     false,
     UrlConstant::RENAME_GUILD},
    // The guild boss's battle runs on the sandbox's host; the fight is charged when it begins, so the kill comes in
    // the middle of a paid battle. A battle that a stopped sandbox left open is voided at the restart, which gives back
    // what its fight took: a turn bought with gems moves them by that much, a free turn by nothing.
    {"guild boss battle", "gem",
     [](Game& game, Luck&) {
       openGuildBoss(game);
       const int64_t before = serverCount(game, "gem");
       game.Tap("btnFight");
       game.WaitFor("btnOkay");
       game.Tap("btnOkay");
       BattleScreenPlayer player(game);
       player.WaitForBattle();
       if (!player.WaitForMyTurn()) throw std::runtime_error("the battle ended at once");
       return before - serverCount(game, "gem");
     },
     [](Game& game) { BattleScreenPlayer(game).PlayMove(); },
     [](Game& game) {
       openGuildBoss(game);
       EXPECT_TRUE(game.CanTap("btnFight")) << "the guild boss is still taken by a battle that runs no more";
       EXPECT_EQ(guildBoss(game).GetString("fighter"), "");
       game.Back();
       game.Back();
       game.Settle();
     },
     true},
};

/// What the player has been shown, in numbers that never go down.
JsonMap shownProgress() {
  constexpr int kRoom = 1000;
  const JsonMap progress{
      {"level", UserInfo::Level},
      {"stage", (UserInfo::CurrentMapDiff * kRoom + UserInfo::CurrentMapId) * kRoom + UserInfo::CurrentNode},
      {"setting", SettingsStore::GetInt(kInputsSetting)}};
  for (const Shared<UserPet>& pet : UserInfo::UserPets) {
    if (pet->Stat != 0) progress.Set(fmt::format("pet {}", pet->Id), pet->Star * kRoom + pet->Level);
  }
  for (const Shared<UserGuardian>& guardian : UserInfo::UserGuardians) {
    if (guardian->Stat != 0) progress.Set(fmt::format("guardian {}", guardian->Id), guardian->Level);
  }
  return progress;
}

class SoakKills : public testing::TestWithParam<uint64_t> {
 protected:
  /// In a copy of this process.
  void playUntilKilled(uint64_t lifeSeed) {
    Luck life(lifeSeed);
    RandomPlayer player(game, life.NextBits());
    comeBack();
    if (HasFailure()) return;
    if (life.OneIn(2) && steer(life)) {
      const Moment& moment = kMoments[steered];
      const auto lightFuse = [](int fuse) {
        std::thread([fuse] {
          usleep(fuse);
          kill(getpid(), SIGKILL);
        }).detach();
      };
      // At the tap, or when the answer comes back to a client that is slow to take it, so that the kill often falls
      // between the server's doing and the client's knowing.
      if (moment.answer && life.OneIn(2)) {
        game.Network().Edit(moment.answer, [lightFuse, fuse = life.Range(0, kLongestFuseMicroseconds),
                                            slowness = life.Range(0, kLongestFuseMicroseconds)](const JsonMap&) {
          lightFuse(fuse);
          usleep(slowness);
        });
      } else {
        lightFuse(life.Range(0, kLongestSteeredFuseMicroseconds));
      }
      moment.act(game);
      for (;;) {
        game.Frames();
        recordShown();
      }
    }
    for (int inputs = life.Range(0, kMostInputsInALife); inputs > 0; --inputs) playAndRecord(player);
    if (HasFailure() || !game.TakeFaults().empty()) FAIL() << "before the kill; " << player.Story();
    std::thread([fuse = life.Range(0, kLongestFuseMicroseconds)] {
      usleep(fuse);
      kill(getpid(), SIGKILL);
    }).detach();
    for (;;) playAndRecord(player);
  }

  void playUntilSandboxIsKilled(RandomPlayer& player) {
    SandboxProcess& sandbox = game.Sandbox();
    if (luck.OneIn(2) && steer(luck)) {
      const Moment& moment = kMoments[steered];
      if (!moment.realtime) {
        sandbox.KillDuringNextPost(std::chrono::microseconds(luck.Range(0, kLongestFuseMicroseconds)));
      }
      moment.act(game);
      for (int frames = moment.realtime ? luck.Range(0, 120) : 600; sandbox.IsRunning() && frames > 0; --frames) {
        game.Frames();
        recordShown();
      }
      if (moment.realtime) sandbox.Kill();
      EXPECT_FALSE(sandbox.IsRunning()) << "the " << moment.name << " posted nothing";
      sandbox.Restart();
      MainGameController::Instance().LogOutGame();
      return;
    }
    for (int inputs = luck.Range(0, kMostInputsInALife); inputs > 0; --inputs) playAndRecord(player);
    if (luck.OneIn(2)) {
      const JsonMap before = sandbox.ReadAccount();
      sandbox.Restart();
      if (holdsAnUnsettledBattle(before)) {
        // The restart has settled it, giving back what it took or paying it out, and does so once: the store then
        // stands still across a restart again.
        const JsonMap settled = sandbox.ReadAccount();
        EXPECT_FALSE(holdsAnUnsettledBattle(settled));
        sandbox.Restart();
        EXPECT_EQ(sandbox.ReadAccount().ToJson(), settled.ToJson());
      } else {
        EXPECT_EQ(sandbox.ReadAccount().ToJson(), before.ToJson());
      }
    } else {
      sandbox.KillDuringNextPost(std::chrono::microseconds(luck.Range(0, kLongestFuseMicroseconds)));
      while (sandbox.IsRunning()) playAndRecord(player);
      for (int inputs = luck.Range(0, 10); inputs > 0; --inputs) playAndRecord(player);
      sandbox.Restart();
    }
    MainGameController::Instance().LogOutGame();
  }

  /// A run or a sandbox killed on purpose leaves the game to report the lost connection and the failed loading in its
  /// log; what must hold here is the progress that was shown.
  void forgiveWhatTheKillsLogged() { game.TakeLoggedErrors(); }

  /// `afresh` when the application has started again, rather than logged in again after losing the sandbox.
  void comeBack(bool afresh = true) {
    game.RunToHome();
    // A purchase that an earlier run left unfinished is credited at the start; a top-up that failed in this run waits
    // for the next one.
    if (afresh) {
      game.WaitUntil([&] { return game.Services().Store().Pending().empty(); }, 30s, "the pending purchases");
    }
    game.Settle();
    checkSteered();
    const JsonMap now = shownProgress();
    const JsonMap before = JsonValue::Parse(Files::Read(ledger).value_or("{}")).AsMap();
    for (const auto& [what, amount] : before) EXPECT_GE(now.GetInt(what), amount.ToInt()) << what << " was lost";
    game.ExpectStockMatchesServer();
  }

  /// Goes from home to a moment that the luck picks, and notes where the player's stock stands before its tap; false
  /// when the moment cannot be reached now.
  bool steer(Luck& life) {
    // A new player's tutorial leads nowhere else.
    if (account == Account::New) return false;
    steered = life.Range(0, static_cast<int>(std::size(kMoments)));
    const Moment& moment = kMoments[steered];
    int64_t once = 0;
    try {
      once = moment.open(game, life);
    } catch (const std::exception& error) {
      // The random player goes on from wherever this ended.
      fmt::print("The {} could not be reached: {}\n", moment.name, error.what());
      return false;
    }
    if (once == 0 && !moment.afterwards) return false;
    const JsonMap note{{"moment", steered},
                       {"before", serverCount(game, moment.kind)},
                       {"once", once},
                       {"shown_before", shownCount(moment.kind)}};
    Files::Write(steeredNote, note.ToJson());
    recordShown();
    // Said at once: a killed copy loses what it has not written.
    fmt::print("Killing in a {}\n", moment.name);
    std::fflush(stdout);
    return true;
  }

  void recordShown() { Files::Write(shownNote, std::to_string(shownCount(kMoments[steered].kind))); }

  /// The steered action happened once or not at all; what the player was shown as given, it keeps.
  void checkSteered() {
    const std::optional<std::string> text = Files::Read(steeredNote);
    if (!text) return;
    Files::Remove(steeredNote);
    const JsonMap note = JsonValue::Parse(*text).AsMap();
    const Moment& moment = kMoments[note.GetInt("moment").Value()];
    const auto once = note.GetLong("once");
    const auto change = serverCount(game, moment.kind) - note.GetLong("before");
    EXPECT_TRUE(change == 0 || change == once)
        << "killed in a " << moment.name << ", the " << moment.kind << " moved by " << change << "; one " << moment.name
        << " moves it by " << once;
    const auto shown = std::stoll(Files::Read(shownNote).value_or("0")) - note.GetLong("shown_before");
    if (once > 0 && shown == once) {
      EXPECT_EQ(change, once) << "killed in a " << moment.name << ", the " << moment.kind << " shown is lost";
    }
    if (moment.afterwards) moment.afterwards(game);
  }

  Luck luck{GetParam()};
  const Account account = GetParam() % 2 == 0 ? Account::New : Account::Veteran;
  Game game{account, Game::Until::NotStarted, GetParam()};

 private:
  void playAndRecord(RandomPlayer& player) {
    player.Act();
    SettingsStore::SetInt(kInputsSetting, SettingsStore::GetInt(kInputsSetting) + 1);
    Files::Write(ledger, shownProgress().ToJson());
  }

  const std::string ledger = game.Sandbox().DataFolder() + "/shown_progress.json";
  const std::string steeredNote = game.Sandbox().DataFolder() + "/steered.json";
  const std::string shownNote = game.Sandbox().DataFolder() + "/steered_shown.txt";
  int steered = 0;
};

TEST_P(SoakKills, LoseNoProgress) {
  const int count = SoakRun::Count(2);
  int kills = 0;
  for (; kills < count / 2 && !HasFailure(); ++kills) {
    game.PlayEarlierRun([this, lifeSeed = luck.NextBits()] { playUntilKilled(lifeSeed); });
  }
  comeBack();
  forgiveWhatTheKillsLogged();
  RandomPlayer player(game, luck.NextBits());
  for (; kills < count && !HasFailure(); ++kills) {
    playUntilSandboxIsKilled(player);
    comeBack(false);
    forgiveWhatTheKillsLogged();
  }
  if (HasFailure()) fmt::print("After {} kills; {}\n", kills, player.Story());
  SoakRun::Report("kills", kills);
}

INSTANTIATE_TEST_SUITE_P(, SoakKills, testing::ValuesIn(SoakRun::Seeds(1)));

}  // namespace
}  // namespace vorn
