#include <fstream>

#include "battle/rules/fighter/server_user_data.h"
#include "battle/rules/server_game_logic_basic.h"
#include "bench/list_frames.h"
#include "bench/measuring.h"
#include "core/config/campaign_model.h"
#include "core/config/pet_model.h"
#include "core/game_static.h"
#include "core/player/user_info.h"
#include "core/player/user_pet.h"
#include "core/utilities/records.h"
#include "tests/support/battle_player.h"
#include "tests/support/driver/frame_meter.h"

namespace vorn {
namespace {

void append(std::vector<double>& all, const std::vector<double>& more) {
  all.insert(all.end(), more.begin(), more.end());
}

/// The frames from each of the player's swaps to the next turn, with all skills and supports kept charged. Most
/// of them only wait for an animation, so a busy one is the median of the slowest tenth.
void reportBusyFrames(const std::string& key, int drawEvery) {
  Game game;
  CampaignModel& stage = *GameUtilities::GetCampaignModel(1, 3, 10);
  stage.Hp = stage.MaxHp = 10'000'000;
  BattleScreenPlayer player(game);
  player.LaunchStage(3, 10);

  FrameMeter meter(drawEvery);
  std::vector<double> frames;
  bool goesOn = player.WaitForMyTurn();
  for (int move = 0; goesOn && move < Rounds(8); ++move) {
    for (const Shared<ServerUserData>& fighter : player.Rules().ListUserInGame) {
      fighter->Mp = fighter->MaxMp;
      fighter->Ap = fighter->MaxAp;
    }
    meter.Take();
    player.PlayMove();
    goesOn = IsMeasuring() && player.WaitForMyTurn();
    append(frames, meter.Take());
  }
  Report(key, Percentile(frames, 95),
         fmt::format("usually {:.2f}, at worst {:.2f}", Median(frames), Percentile(frames, 100)));
}

TEST(Bench, BattleFrameLogic) { reportBusyFrames("frame_logic_ms", FrameMeter::kNeverDraw); }

TEST(Bench, BattleFrame) { reportBusyFrames("battle_frame_ms", DrawEvery()); }

/// A first start, with nothing cached, up to the frame in which the splash has gone.
TEST(Bench, Boot) {
  const double beforeMain = FrameMeter::ProcessorMilliseconds();
  const auto boot = []() -> std::vector<double> {
    Game game(Account::Veteran, Game::Until::NotStarted);
    FrameMeter meter(DrawEvery());
    game.RunToHome();
    return {FrameMeter::ProcessorMilliseconds()};
  };
  std::vector<double> boots;
  for (int round = 0; round < Rounds(5); ++round) append(boots, InOwnProcess(boot));
  Report("boot_cpu_ms", beforeMain + Median(boots), fmt::format("every frame drawn; {:.0f} before main", beforeMain));
}

/// Reads what the tour's tests wrote; see `FrameMeter::RunFrame`.
TEST(Bench, ScreenOpening) {
  std::map<std::string, std::vector<double>> runs;
  std::ifstream file(BuildFile("slowest-frames.txt"));
  std::string test, frameNumber;
  for (double milliseconds = 0; file >> test >> milliseconds >> frameNumber;) runs[test].push_back(milliseconds);
  if (runs.empty()) return;

  std::map<double, std::string> byTime;
  for (const auto& [name, times] : runs) byTime[Median(times)] = name;
  const auto& [milliseconds, name] = *byTime.rbegin();
  Report("screen_open_ms", milliseconds, fmt::format("in Tour.{}", name));
  Report("screen_count", static_cast<double>(runs.size()), "the tests of the tour, whose slowest frames were measured");
}

void ownPetsUpTo(size_t count) {
  const std::vector<Shared<PetModel>> originals = GameStatic::ConfigPetModel;
  for (int id = 100'000; GameStatic::ConfigPetModel.size() < count; ++id) {
    const Shared<PetModel> model = MakeShared<PetModel>(*originals[id % originals.size()]);
    model->Id = id;
    GameStatic::ConfigPetModel.push_back(model);
    UserInfo::UserPets.push_back(MakeShared<UserPet>(JsonMap{{"id", id}, {"stat", 1}, {"level", 1}}));
  }
}

/// The slowest frame while the house opens, and the median one while it scrolls to and fro.
std::vector<double> petHouseFrames(size_t pets) {
  Game game;
  ownPetsUpTo(pets);
  FrameMeter meter(DrawEvery());
  game.Frames();
  meter.Take();
  game.Tap("PetHouse/Button");
  game.Wait(1s);
  const double opening = Percentile(meter.Take(), 100);
  return {opening, MedianScrollFrame(game, meter, "optimizeScrollView")};
}

TEST(Bench, PetHouse) { ReportListOf500("list", petHouseFrames); }

}  // namespace
}  // namespace vorn
