#include <algorithm>

#include "app/main_game_controller.h"
#include "bench/list_frames.h"
#include "bench/measuring.h"
#include "core/config/pet_model.h"
#include "core/game_static.h"
#include "core/player/user_info.h"
#include "core/player/user_pet.h"
#include "shop/altar/altar_controller.h"
#include "tests/support/driver/frame_meter.h"
#include "tests/support/game.h"

namespace vorn {
namespace {

/// Pets of which only pieces are held, added until that many pets have pieces; the bag and the altar list each pet
/// that has, so both lists hold that many, whatever the account already has.
void holdPiecesOf(size_t count) {
  const std::vector<Shared<PetModel>> originals = GameStatic::ConfigPetModel;
  size_t holding =
      std::ranges::count_if(UserInfo::UserPets, [](const Shared<UserPet>& pet) { return pet->Piece() > 0; });
  for (int id = 100'000; holding < count; ++id, ++holding) {
    const Shared<PetModel> model = MakeShared<PetModel>(*originals[id % originals.size()]);
    model->Id = id;
    GameStatic::ConfigPetModel.push_back(model);
    UserInfo::UserPets.push_back(MakeShared<UserPet>(JsonMap{{"id", id}, {"stat", 0}, {"piece", 1 + id % 40}}));
  }
}

/// The slowest frame while the list opens, and the median one while it scrolls to and fro.
std::vector<double> listFrames(size_t rows, bool altar) {
  Game game;
  holdPiecesOf(rows);
  FrameMeter meter(DrawEvery());
  game.Frames();
  meter.Take();
  const char* list = altar ? "scrollPiece" : "BagItemLayout/Shelf";
  if (altar) {
    MainGameController::Instance().ShowAltar();
  } else {
    game.Tap("Bag/Button");
    game.WaitFor("toggPiece");
    game.Tap("toggPiece");
  }
  game.Wait(1s);
  const double opening = Percentile(meter.Take(), 100);
  return {opening, MedianScrollFrame(game, meter, list)};
}

void reportList(const std::string& name, bool altar) {
  ReportListOf500(name, [altar](int rows) { return listFrames(rows, altar); });
}

TEST(Bench, BagList) { reportList("bag", false); }

TEST(Bench, AltarList) { reportList("altar", true); }

}  // namespace
}  // namespace vorn
