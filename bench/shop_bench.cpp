/*
 * Opens the bag's pieces or the altar's through one shared routine, whose flag picks the way in
 * and the list to scroll, and reports the frame times of each.
 */
#include "app/main_game_controller.h"
#include "bench/list_frames.h"
#include "bench/measuring.h"
#include "shop/altar/altar_controller.h"
#include "tests/support/driver/frame_meter.h"
#include "tests/support/game.h"
#include "tests/support/tables.h"

namespace vorn {
namespace {

/// The slowest frame while the list opens, and the median one while it scrolls to and fro.
std::vector<double> listFrames(size_t rows, bool altar) {
  Game game;
  HoldPiecesOf(rows);
  FrameMeter meter(DrawEvery());
  game.Frames();
  // Drops the frames drawn so far, so that start-up doesn't pass for a slow opening.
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
  // The 100th percentile is the slowest frame; taking it also empties the meter before the
  // scrolling.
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
