// The news and the help, and the fades that popups use.

#include "app/main_game_controller.h"
#include "core/game_static.h"
#include "engine/scene/canvas.h"
#include "engine/ui/image.h"
#include "tests/support/game.h"
#include "ui/popup_controller.h"
#include "ui/popups/ui_fader.h"

namespace vorn {
namespace {

TEST(Tour, News) {
  Game game;
  // An entry of a type the popup doesn't know is left out and does not stop the others: the
  // content still has four children.
  GameStatic::DataNews.GetList("news").Add(JsonMap{{"t", "unknown"}, {"v", "skipped"}});
  PopupController::Instance().ShowPopupNews();
  // Asking twice must not stack two popups, as a single Back closes the news below.
  PopupController::Instance().ShowPopupNews();
  game.Wait(0.5s);
  EXPECT_EQ(game.Get("PopupNews/transformContent")->ChildCount(), 4);
  EXPECT_EQ(game.TextOf("NewsHighlight"), "New game modes open as your level rises.");
  game.TourPicture("news");
  game.Back();
  EXPECT_FALSE(PopupController::Instance().IsNewsOpen());
}

TEST(News, TheTownsNewsButtonOpensTheNewsAgain) {
  Game game;
  ASSERT_FALSE(PopupController::Instance().IsNewsOpen()) << "the sandbox's news has been seen";
  game.Tap("News");
  game.Wait(0.5s);
  EXPECT_TRUE(game.IsShown("NewsHighlight"));
  game.Back();
  EXPECT_FALSE(PopupController::Instance().IsNewsOpen());

  // With no news at all the button opens nothing.
  GameStatic::DataNews = JsonMap();
  game.Tap("News");
  game.Wait(0.5s);
  EXPECT_FALSE(PopupController::Instance().IsNewsOpen()) << "no empty news";
}

TEST(Tour, Help) {
  Game game;
  MainGameController::Instance().ShowHelp("line_up");
  game.Wait(1s);
  // Lines are counted from 0 here, so the third one carries the number 3.
  EXPECT_EQ(game.TextOf("HelpLine#2/Image"), "3");
  game.TourPicture("help");
  game.Tap("HelpController/btnClose");
  EXPECT_TRUE(MainGameController::QueueModule.empty());

  // An unknown module has no lines, and its picture is made fully transparent.
  MainGameController::Instance().ShowHelp("no_such_module");
  EXPECT_FALSE(game.IsShown("HelpLine"));
  EXPECT_EQ(game.Get("imageModule")->Get<Image>()->Alpha(), 0);
}

TEST(Fader, FadesEvenlyAndOnlyWhileShown) {
  Driver driver;
  const Ref<Node> node = driver.Show(R"(<Node component="FadeGroup UIFader"/>)");
  const Ref<UIFader> fader = node->Get<UIFader>();
  const Ref<FadeGroup> group = node->Get<FadeGroup>();
  fader->FadeOut(0.5f);
  // Half of the half second gives an alpha of 0.5; the tolerance allows for whole frames. After
  // 0.55 seconds in all the fade is over and the alpha is exactly 0.
  driver.Wait(0.25s);
  EXPECT_NEAR(group->Alpha(), 0.5f, 0.04f);
  driver.Wait(0.3s);
  EXPECT_EQ(group->Alpha(), 0);

  // A fade of no length takes effect within the call, without a frame passing.
  fader->FadeIn(0);
  EXPECT_EQ(group->Alpha(), 1);
  // On an inactive node even an immediate fade is ignored, so the alpha stays 1.
  node->SetActive(false);
  fader->FadeOut(0);
  EXPECT_EQ(group->Alpha(), 1);
}

}  // namespace
}  // namespace vorn
