#include "tests/soak/random_player.h"

#include <algorithm>

#include "app/basic_module.h"
#include "battle/screen/board/game_board_logic.h"
#include "battle/screen/board/piece_controller.h"
#include "battle/screen/game_main_basic.h"
#include "boot/loading_controller.h"
#include "boot/localised.h"
#include "engine/application.h"
#include "engine/assets/scenes.h"
#include "engine/base/log.h"
#include "engine/scene/camera.h"
#include "engine/scene/clock.h"
#include "engine/scene/component_types.h"
#include "engine/scene/stage.h"
#include "tests/soak/faulty_network.h"
#include "tests/support/game.h"

namespace vorn {
namespace {

constexpr double kPatienceSeconds = 60;
/// Enough to have found the one card of a crowded screen that the tutorial lets through.
constexpr int kPatienceInputs = 500;
constexpr double kLongFrameSeconds = 0.2;
constexpr size_t kInputsRemembered = 15;
constexpr const char* kBoardPath = "/GameBoard/";
constexpr int kTapsToLookRound = 5;
/// The back and help bar, which is the same on every screen.
constexpr const char* kBackBarPath = "/BackComponent/";
constexpr const char* kAlertConfirm = "PopupAlert/Panel/Row/btnConfirm";

bool isFree(const PieceController& piece) { return piece.CanActionBySkill() && piece.CanActionByTutorial(); }

}  // namespace

void RandomPlayer::Act() {
  // The wheel is how the player gets past the first page of a list or a row, whose further cells no tap can reach.
  static constexpr std::pair<int, void (RandomPlayer::*)()> kPerCent[] = {
      {58, &RandomPlayer::tap},        {6, &RandomPlayer::doubleTap}, {4, &RandomPlayer::tapTwoThings},
      {3, &RandomPlayer::tapAnywhere}, {6, &RandomPlayer::drag},      {5, &RandomPlayer::scroll},
      {3, &RandomPlayer::type},        {6, &RandomPlayer::pressBack}, {7, &RandomPlayer::idle},
      {2, &RandomPlayer::loseFocus},
  };
  waitForControls();
  checkForResponse();
  noticeNewScreens();
  if (!luck.OneIn(4) && swapPieces()) return;
  int roll = luck.Range(0, 100);
  for (const auto& [share, input] : kPerCent) {
    if ((roll -= share) >= 0) continue;
    (this->*input)();
    break;
  }
  // Every other input comes while the game is still busy with this one.
  if (luck.OneIn(2)) Wait(luck.Range(0.0f, 0.8f));
}

void RandomPlayer::Wait(double seconds) {
  for (; seconds > 0; seconds -= kLongFrameSeconds) {
    Application::RunFrame(std::min(seconds, kLongFrameSeconds), {}, nullptr);
  }
}

// An impatient player does not just sit there, and some screens take a tap anywhere without having a control for it.
void RandomPlayer::waitForControls() {
  const double start = Clock::RealTime();
  pagers.clear();
  std::map<std::string, std::vector<Ref<Node>>> nodes;
  while ((controls = FindControls(&pagers, &nodes)).empty()) {
    if (Clock::RealTime() > patientSince(start) + kPatienceSeconds) {
      throw std::runtime_error("nothing could be tapped for a minute");
    }
    if (luck.OneIn(4)) tapAnywhere();
    if (luck.OneIn(12)) pressBack();
    Wait(2 * kLongFrameSeconds);
  }
  // A player who answers the quit question with yes has ended the life; the game would be gone.
  if (game.AlertText() == Localised("quit_game")) {
    std::erase_if(controls, [](const auto& control) { return control.first.ends_with(kAlertConfirm); });
  }
  inLists.clear();
  for (const auto& [kind, found] : nodes) {
    if (IsInScrollView(*found.front())) inLists.insert(kind);
  }
}

double RandomPlayer::patientSince(double since) const {
  return network ? std::max(since, network->HeldUpUntil()) : since;
}

void RandomPlayer::checkForResponse() {
  const double now = Clock::RealTime();
  const Ref<LoadingController> loading = LoadingController::FindInstance();
  if (!loading || !loading->CheckWating() || !game.AlertText().empty()) lastWithoutOverlay = now;
  if (now > patientSince(lastWithoutOverlay) + kPatienceSeconds) {
    throw std::runtime_error("the waiting overlay stayed for a minute");
  }

  std::string kinds;
  for (const auto& [kind, points] : controls) kinds += "\n  " + kind;
  if (std::exchange(lastKinds, kinds) != kinds) {
    lastChange = now;
    inputsSinceChange = 0;
    tappedSinceChange.clear();
  }
  // Stuck only once each of them has been tapped: the one that the tutorial lets through may be among the last.
  if (++inputsSinceChange > kPatienceInputs && now > lastChange + kPatienceSeconds && tappedEveryCell()) {
    throw std::runtime_error("none of these leads anywhere:" + kinds);
  }
}

void RandomPlayer::noticeNewScreens() {
  for (const Ref<Node>& root : Stage::Roots()) {
    for (const Ref<BasicModule>& module : root->GetAllInChildren<BasicModule>()) {
      if (reached.emplace(ComponentTypes::Of(*module).name).second) lookRound(*module);
    }
  }
  reached.merge(OpenScreens());
}

void RandomPlayer::LookRoundAgain(const std::string& screen) {
  for (const Ref<Node>& root : Stage::Roots()) {
    for (const Ref<BasicModule>& module : root->GetAllInChildren<BasicModule>()) {
      if (ComponentTypes::Of(*module).name == screen) lookRound(*module);
    }
  }
}

void RandomPlayer::lookRound(const BasicModule& screen) {
  newScreenPath = KindOf(*screen.GetNode()) + "/";
  tapsToLookRound = kTapsToLookRound;
  beforePaging.clear();
}

RandomPlayer::Target RandomPlayer::chooseTarget() {
  if (tapsToLookRound > 0) {
    --tapsToLookRound;
    const auto own = [&](const auto& control) {
      return control.first.starts_with(newScreenPath) && control.first.find(kBackBarPath) == std::string::npos;
    };
    Controls ownControls, ownPagers, broughtUp;
    std::copy_if(controls.begin(), controls.end(), std::inserter(ownControls, ownControls.end()), own);
    std::copy_if(ownControls.begin(), ownControls.end(), std::inserter(ownPagers, ownPagers.end()),
                 [&](const auto& control) { return pagers.contains(control.first) && timesTried[control.first] == 0; });
    // A tab often shows a list of the same kind of cell as the one before, so a kind whose cells have moved is new
    // too.
    std::copy_if(ownControls.begin(), ownControls.end(), std::inserter(broughtUp, broughtUp.end()),
                 [&](const auto& control) {
                   const auto before = beforePaging.find(control.first);
                   return !beforePaging.empty() && (before == beforePaging.end() || before->second != control.second);
                 });
    if (!broughtUp.empty()) return leastTried(broughtUp, 2 * static_cast<int>(broughtUp.size()));
    beforePaging.clear();
    // What a tab or a page brings up is looked round in its turn.
    if (!ownPagers.empty() && luck.OneIn(2)) {
      tapsToLookRound = kTapsToLookRound;
      beforePaging = controls;
      return leastTried(ownPagers, 0);
    }
    if (!ownControls.empty()) return leastTried(ownControls, 2 * static_cast<int>(ownControls.size()));
  }
  const int rivals = luck.OneIn(2) ? 2 * static_cast<int>(controls.size()) : luck.Range(0, 4);
  return leastTried(controls, rivals);
}

RandomPlayer::Target RandomPlayer::leastTried(const Controls& among, int rivals) {
  const auto* chosen = &luck.Pick(among);
  for (int rival = 0; rival < rivals; ++rival) {
    const auto& other = luck.Pick(among);
    if (timesTried[other.first] < timesTried[chosen->first]) chosen = &other;
  }
  // The cells of a list are tried in turn from one chosen by chance, so that a short visit does not always end among
  // the first few. Only a tap moves the turn on, so that a drag or a scroll that falls on a cell's turn does not skip
  // that cell.
  const int cells = static_cast<int>(chosen->second.size());
  ++timesTried[chosen->first];
  auto first = firstCell.find(chosen->first);
  if (first == firstCell.end()) first = firstCell.emplace(chosen->first, luck.Range(0, cells)).first;
  const int cell = (first->second + cellTurns[chosen->first]) % cells;
  return {chosen->first, chosen->second[cell], cell};
}

void RandomPlayer::tapped(const Target& target) {
  ++cellTurns[target.kind];
  tappedSinceChange[target.kind].insert(target.cell);
}

bool RandomPlayer::tappedEveryCell() const {
  return std::all_of(controls.begin(), controls.end(), [&](const auto& control) {
    const auto tappedCells = tappedSinceChange.find(control.first);
    return tappedCells != tappedSinceChange.end() && tappedCells->second.size() >= control.second.size();
  });
}

Vec2 RandomPlayer::anywhere() { return {luck.Range(0.0f, Screen::Size().x), luck.Range(0.0f, Screen::Size().y)}; }

void RandomPlayer::note(const std::string& input) {
  latestInputs.push_back(fmt::format("{:.2f} {}", Clock::RealTime(), input));
  Log::Debug("soak: {}", latestInputs.back());
  if (latestInputs.size() > kInputsRemembered) latestInputs.pop_front();
}

std::string RandomPlayer::Story() const {
  return fmt::format("the last inputs:\n  {}\non screen in {} at {:.2f}: {:.600}", fmt::join(latestInputs, "\n  "),
                     Scenes::ActiveName(), Clock::RealTime(), fmt::to_string(fmt::join(game.VisibleTexts(), " | ")));
}

void RandomPlayer::click(Vec2 point) {
  game.Press(point);
  game.Release(point);
}

// Blind drags alone would hardly ever win a battle, and would never see what follows a win.
bool RandomPlayer::swapPieces() {
  const auto isPiece = [](const auto& control) { return control.first.find(kBoardPath) != std::string::npos; };
  if (std::none_of(controls.begin(), controls.end(), isPiece)) return false;
  const Ref<GameMainBasic> battle = Stage::Find<GameMainBasic>();
  if (!battle || battle->IsEndGame) return false;
  const Ref<GameBoardLogic> board = battle->gameBoardLogic;
  if (!battle->GetAllowAction() || board->IsSwaping()) {
    note("watch the battle");
    Wait(1);
    return true;
  }
  std::vector<std::pair<Vec2, Vec2>> swaps;
  for (const GameBoardLogic::DataOneCase& move : board->GetAllLookForPossibles()) {
    const Ref<PieceController> first = board->GetPieceByRowCol(move.PieceSwap1.Row, move.PieceSwap1.Col);
    const Ref<PieceController> second = board->GetPieceByRowCol(move.PieceSwap2.Row, move.PieceSwap2.Col);
    if (!isFree(*first) || !isFree(*second)) continue;
    swaps.emplace_back(first->GetNode()->ScreenPosition(), second->GetNode()->ScreenPosition());
  }
  if (swaps.empty()) return false;
  note("swap two pieces");
  const auto [from, to] = luck.Pick(swaps);
  game.Drag(from, to, 2);
  return true;
}

void RandomPlayer::tap() {
  const Target target = chooseTarget();
  note("tap " + target.kind);
  click(target.point);
  tapped(target);
}

void RandomPlayer::doubleTap() {
  const Target target = chooseTarget();
  note("double tap " + target.kind);
  click(target.point);
  click(target.point);
  tapped(target);
}

void RandomPlayer::tapTwoThings() {
  tap();
  tap();
}

void RandomPlayer::tapAnywhere() {
  const Vec2 point = anywhere();
  note(fmt::format("tap at {:.0f} {:.0f}", point.x, point.y));
  click(point);
}

void RandomPlayer::drag() {
  const Target target = chooseTarget();
  note("drag " + target.kind);
  game.Drag(target.point, luck.OneIn(2) ? chooseTarget().point : anywhere(), 2);
}

// A player turns the wheel over a list, where it moves what the list shows, more often than over anything else; the
// town's rows of event buttons and a long list's further cells are reached no other way.
void RandomPlayer::scroll() {
  Controls lists;
  std::copy_if(controls.begin(), controls.end(), std::inserter(lists, lists.end()),
               [&](const auto& control) { return inLists.contains(control.first); });
  std::pair<std::string, Vec2> over;
  if (!lists.empty() && !luck.OneIn(4)) {
    const auto& [kind, points] = luck.Pick(lists);
    over = {kind, luck.Pick(points)};
  } else {
    const Target target = chooseTarget();
    over = {target.kind, target.point};
  }
  note("scroll " + over.first);
  game.Send({.type = InputEvent::Type::Wheel, .position = over.second, .wheel = {0, luck.Range(-20.0f, 20.0f)}});
}

void RandomPlayer::type() {
  static const std::string kTexts[] = {
      "0",
      "7",
      "-1",
      "99999999999999999999",
      " ",
      "Mèo con 🐱",
      "<color=red>{0}</size>",
      "\"'\\%",
      std::string(400, 'w'),
  };
  static constexpr Key kKeys[] = {Key::Enter, Key::Enter, Key::Backspace, Key::Delete, Key::Left, Key::Home, Key::Tab};
  const std::string& text = luck.Pick(kTexts);
  note(fmt::format("type {:.30}", text));
  game.Send({.type = InputEvent::Type::Text, .text = text});
  game.Send({.type = InputEvent::Type::KeyDown, .key = luck.Pick(kKeys)});
}

void RandomPlayer::pressBack() {
  note("back");
  game.Send({.type = InputEvent::Type::KeyDown, .key = Key::Escape});
}

void RandomPlayer::idle() {
  note("wait");
  Wait(luck.Range(0.0f, luck.OneIn(20) ? 20.0f : 2.0f));
}

void RandomPlayer::loseFocus() {
  if (luck.OneIn(2)) game.Press(chooseTarget().point);
  note("lose focus");
  game.Send({.type = InputEvent::Type::FocusLost});
  Wait(luck.Range(0.0f, 2.0f));
  game.Send({.type = InputEvent::Type::FocusGained});
}

}  // namespace vorn
