#include "core/player/tutorial_state.h"
#include "engine/scene/clock.h"
#include "engine/ui/scroll_view.h"
#include "tests/support/game.h"
#include "ui/lists/hold_button_event.h"
#include "ui/lists/object_moving.h"
#include "ui/lists/optimize_scroll_view.h"
#include "ui/lists/screen_pools.h"
#include "ui/lists/scroll_view_focus_functions.h"
#include "ui/lists/scroller_horizontal.h"
#include "ui/lists/swipe.h"

namespace vorn {
namespace {

constexpr Vec2 kMiddle{650, 325};

class LongList : public OptimizeScrollView {
 public:
  void SetData() override { count = 10'000; }
  Ref<CellView> GetCellView(RecyclingList&, int dataIndex, int) override { return takeCell(dataIndex); }
};
REGISTER_COMPONENT(LongList)

TEST(RecycledList, HoldsOnlyTheRowsInView) {
  Driver driver;
  const Ref<Node> shown = driver.Show(R"(<Canvas><RecycledList component="LongList"/><CellView name="Row"/></Canvas>)");
  const Ref<LongList> list = driver.Get<LongList>();
  list->InitData(shown->Find("Row"), 50);
  list->SetData();
  list->Scroller->ReloadData();
  list->Scroller->JumpToDataIndex(9000);
  driver.Frames(3);
  EXPECT_TRUE(driver.IsShown("Cell 9000"));
  EXPECT_LE(list->GetComponent<ScrollView>()->Content()->ChildCount(), 8);
}

TEST(DragScroller, ClampsItsStepsGlidesToItsBoundAndYieldsToTheTutorial) {
  Driver driver;
  driver.Show(R"(<Canvas><Image solid="true" fill="0" component="ScrollerHorizontal">
                   <Node field="transformContainer"/></Image></Canvas>)");
  const Ref<ScrollerHorizontal> scroller = driver.Get<ScrollerHorizontal>();
  const auto x = [&] { return scroller->transformContainer->LocalPosition().x; };
  scroller->InitScroller(200, -200, 5);
  driver.Press(kMiddle);
  driver.MoveTo(kMiddle + Vec2{20, 0});
  EXPECT_EQ(x(), 50);
  driver.Release(kMiddle + Vec2{20, 0});
  driver.Wait(1s);
  EXPECT_EQ(x(), 200);
  TutorialState::SetStep(1300);
  driver.Drag(kMiddle, kMiddle - Vec2{100, 0});
  EXPECT_EQ(x(), 200);
}

TEST(ScrollFocus, CentresAnItemOnRealTime) {
  Driver driver;
  driver.Show(R"(<Canvas><List><ListRow name="Row{i}" repeat="20"/></List></Canvas>)");
  const Ref<ScrollView> view = driver.Get<ScrollView>();
  const Ref<Node> row = view->Content()->Find("Row12");
  EXPECT_FALSE(ScrollViewFocusFunctions::IsVisibleOnScreen(row));
  Clock::SetTimeScale(0);
  view->StartRoutine(ScrollViewFocusFunctions::FocusOnItemCoroutine(view, row, 2));
  driver.Wait(0.55s);
  EXPECT_NEAR(row->ScreenRect().Center().y, kMiddle.y, 0.1);
  EXPECT_TRUE(ScrollViewFocusFunctions::IsVisibleOnScreen(row));
}

TEST(ScreenPool, GrowsOnlyWhenNoCardIsFree) {
  Game game;
  game.ExpectLoggedError("namePrefab Nothing");
  const Ref<Node> home = game.Show("<PoolEquipController/>");
  const Ref<PoolEquipController> pool = home->Get<PoolEquipController>();
  pool->InitPool();
  for (int round = 0; round < 2; ++round) {
    for (int i = 0; i < 31; ++i) pool->GetGameObjectByName("EquipItem");
    pool->ReturnAllToPoolNow("EquipItem");
  }
  EXPECT_EQ(home->ChildCount(), 31);
  const Ref<Node> card = pool->GetGameObjectByName("EquipItem");
  pool->AddToPool(card, 2.5f);
  EXPECT_NE(pool->GetGameObjectByName("EquipItem"), card);
  game.Wait(2.6s);
  EXPECT_EQ(pool->GetGameObjectByName("EquipItem"), card);
  EXPECT_FALSE(pool->GetGameObjectByName("Nothing"));
}

TEST(Carousel, TurnsBySwipeAndByItselfAndWraps) {
  Driver driver;
  driver.Show(R"(<Canvas><Carousel isAutoScroll="true"><PrimaryButton name="Page{i}" repeat="3" size="300 100"/>
                 </Carousel></Canvas>)");
  const Ref<Swipe> swipe = driver.Get<Swipe>();
  std::string pages;
  swipe->actionGetNumberComplete += [&](int page) { pages += std::to_string(page); };
  driver.Drag(kMiddle, kMiddle + Vec2{60, 0});
  driver.Wait(2s);
  EXPECT_NEAR(driver.Get("Page3")->ScreenRect().Center().x, kMiddle.x, 1);
  // It waits while the pointer rests on it.
  driver.Wait(10s);
  EXPECT_EQ(pages, "2");
  driver.MoveTo({4, 4});
  driver.Wait(12s);
  EXPECT_EQ(pages, "201");

  for (int i = 0; i < 2; ++i) swipe->pages->Child(0)->Destroy();
  driver.Wait(6s);
  EXPECT_NEAR(driver.Get("Page3")->ScreenRect().Center().x, kMiddle.x, 1);
}

TEST(HoldButton, TellsAClickFromAHoldAndFromAScroll) {
  Driver driver;
  driver.Show(R"(<Canvas><List><ListRow component="HoldButtonEvent" height="900"/></List></Canvas>)");
  std::string events;
  const auto note = [&](char letter) { return [&events, letter](const JsonValue&) { events += letter; }; };
  driver.Get<HoldButtonEvent>()->AddEventListener(note('c'), note('L'), note('h'), {}, note('.'));
  driver.TapAt(kMiddle);
  driver.Drag(kMiddle, kMiddle + Vec2{0, 80});
  EXPECT_EQ(std::exchange(events, ""), "c..");
  driver.Press(kMiddle);
  driver.Wait(0.6s);
  driver.Release(kMiddle);
  EXPECT_TRUE(events.starts_with("Lhhhh") && events.ends_with("h.") && events.rfind('L') == 0) << events;
}

TEST(HomingFlight, CurvesOntoItsTargetAndRefusesASecondOne) {
  Driver driver;
  const Ref<Node> node = driver.Show(R"(<ObjectMoving rotation="200"/>)");
  const Ref<ObjectMoving> mover = node->Get<ObjectMoving>();
  std::string arrived;
  driver.Frames();
  mover->MovingToTarget(Vec2{4, 1}, node, 10, [&] { arrived += "first"; });
  mover->MovingToTarget(Vec2{0, 9}, node, 10, [&] { arrived += "second"; });
  EXPECT_LT(node->Position().x, 0);
  driver.Wait(2s);
  EXPECT_EQ(node->Position(), (Vec2{4, 1}));

  const Ref<Node> target = driver.Show(R"(<Node x="90"/>)");
  mover->MovingToTarget(target, node, [&] { arrived += " lost"; });
  target->Destroy();
  driver.Frames(2);
  EXPECT_EQ(arrived, "first lost");
  EXPECT_FALSE(mover->IsBusy);
}

}  // namespace
}  // namespace vorn
