// The client's handlers of the newer features' answers, each reached as a player reaches it: the veteran's game is at
// home against a sandbox of its own, a screen is opened, and the first command that it sends is answered with the
// fuzzer's bytes in the sandbox's place. The loop may catch what a garbled answer makes a handler throw; memory
// errors, leaks and hangs are what count. Then the game is reloaded, which closes every screen.

#include "tests/fuzz/screen_answers.h"

#include <fmt/format.h>

#include <deque>
#include <functional>
#include <memory>

#include "app/dev_modules.h"
#include "app/main_game_controller.h"
#include "core/constants/url_constant.h"
#include "engine/net/network.h"
#include "engine/net/web_request.h"
#include "tests/rewards/offer_flags.h"
#include "tests/support/game.h"

namespace vorn {
namespace {

using Main = MainGameController;

struct Opener {
  const char* name;
  std::function<void(Main&)> open;
};

const Opener kOpeners[] = {
    {"santa gift", [](Main& main) { main.ShowEventSantaGift(); }},
    {"slot machine", [](Main& main) { main.ShowEventSlotMachine(); }},
    {"treasure hunting", [](Main& main) { main.ShowEventTreasureHunting(); }},
    {"yolo", [](Main& main) { main.ShowEventYolo(); }},
    {"earth wheel", [](Main& main) { main.ShowEarthWheel(); }},
    {"summon chess", [](Main& main) { main.ShowEventSummonChess(); }},
    {"wishing wheel", [](Main& main) { main.ShowWishingWheel(1); }},
    {"fame wheel", [](Main& main) { main.dev2Module->ShowFameWheel(); }},
    {"newbie super wheel", [](Main& main) { main.ShowNewbieSuperWheel(); }},
    {"super heroes", [](Main& main) { main.ShowSuperHeroes(); }},
    {"lethal heroes", [](Main& main) { main.dev2Module->ShowLethalHeroes(true); }},
    {"secret shopping", [](Main& main) { main.ShowSecretShopping(); }},
    {"customizable bundle", [](Main& main) { main.ShowCustomizableBundle(); }},
    {"special offer", [](Main& main) { main.ShowSpecialOffer(true); }},
    {"sequential offer", [](Main& main) { main.ShowSequentialOffer(true); }},
    {"comeback offer", [](Main& main) { main.ShowComebackOffer(true); }},
    {"tournament", [](Main& main) { main.dev2Module->ShowEventTournament(); }},
    {"anniversary check-in", [](Main& main) { main.ShowCheckInAnniversary(); }},
    {"cash shop", [](Main& main) { main.ShowCashShop(2, {}, {}, false); }},
    {"mall shop", [](Main& main) { main.ShowMallShop(0, {}); }},
    {"altar", [](Main& main) { main.ShowAltar(); }},
    {"mail", [](Main& main) { main.ShowMailBox(); }},
    {"guild", [](Main& main) { main.ShowGuild(); }},
    {"arena", [](Main& main) { main.ShowArenaPVP(); }},
    {"skill arena", [](Main& main) { main.ShowArenaSkill(); }},
    {"arena challenge", [](Main& main) { main.ShowArenaChallengePvP(); }},
    {"world boss", [](Main& main) { main.ShowWorldBoss(); }},
    {"hell gate", [](Main& main) { main.ShowHellGate(); }},
    {"club war", [](Main& main) { main.ShowClubWar(); }},
    {"land war", [](Main& main) { main.dev3Module->ShowLandWar(Enums::TypeLoading::Waiting); }},
    {"tower", [](Main& main) { main.ShowTower(Enums::TypeLoading::Waiting); }},
    {"hunt guardian", [](Main& main) { main.ShowHuntGuardian(); }},
    {"ancient treasure", [](Main& main) { main.ShowAcientTreasure(Enums::TypeLoading::Waiting); }},
    {"new pet event", [](Main& main) { main.ShowNewPetEvent(Enums::TypeLoading::Waiting); }},
    {"quests", [](Main& main) { main.ShowQuestDaily(); }},
    {"achievements", [](Main& main) { main.ShowAchievement(); }},
    {"vip", [](Main& main) { main.ShowVip(1); }},
};

/// Between the client and the test's network: answers the first command after it is armed itself, or notes the
/// sandbox's answer to it.
class FirstAnswer final : public Network {
 public:
  explicit FirstAnswer(Network& inner) : inner(inner) { Network::Install(this); }

  void Swap(std::string_view bytes) {
    answer = bytes;
    mode = Mode::Swap;
  }
  void Note() { mode = Mode::Note; }
  void Stop() { mode = Mode::None; }
  /// The sandbox's answer that was noted, once it has come.
  const std::string& Noted() const { return noted; }

  void Send(std::shared_ptr<WebRequest> request) override {
    const bool isCommand = request->Sent().url.find("StreamingAssets/") == std::string::npos &&
                           !request->Sent().url.ends_with(UrlConstant::TOKEN);
    if (isCommand && mode == Mode::Swap) {
      mode = Mode::None;
      swapped.push_back(std::move(request));
      return;
    }
    if (isCommand && mode == Mode::Note) {
      mode = Mode::None;
      noting = request;
      noted.clear();
    }
    inner.Send(std::move(request));
  }
  std::unique_ptr<MessageSocket> Connect(const SocketAddress& address) override { return inner.Connect(address); }
  void Pump() override {
    inner.Pump();
    for (const auto& request : std::exchange(swapped, {})) request->Finish(WebResponse::Answered(200, answer));
    if (noting && noting->IsDone()) noted = std::exchange(noting, nullptr)->Text();
  }

 private:
  enum class Mode { None, Swap, Note };

  Network& inner;
  Mode mode = Mode::None;
  std::string answer;
  std::vector<std::shared_ptr<WebRequest>> swapped;
  std::shared_ptr<WebRequest> noting;
  std::string noted;
};

struct Session {
  Game game{Account::Veteran, WithOffers({"all"})};
  FirstAnswer first{game.Network()};

  void Open(const Opener& opener) {
    opener.open(Main::Instance());
    game.Wait(std::chrono::seconds(4));
  }

  /// Every screen closes, and the next input starts from the home.
  void Reload() {
    first.Stop();
    game.TakeFaults();
    Main::Instance().LogOutGame();
    game.RunToHome();
    game.Settle();
    game.TakeFaults();
  }
};

Session& session() {
  static Session* const made = new Session;
  return *made;
}

}  // namespace

void FuzzScreenAnswers(std::string_view input) {
  if (input.empty()) return;
  Session& current = session();
  current.first.Swap(input.substr(1));
  current.Open(kOpeners[static_cast<uint8_t>(input[0]) % std::size(kOpeners)]);
  current.Reload();
}

std::vector<std::string> ScreenAnswerSamples() {
  Session& current = session();
  std::vector<std::string> samples;
  for (size_t opener = 0; opener < std::size(kOpeners); ++opener) {
    current.first.Note();
    current.Open(kOpeners[opener]);
    if (!current.first.Noted().empty()) samples.push_back(char(opener) + current.first.Noted());
    current.Reload();
  }
  return samples;
}

}  // namespace vorn
