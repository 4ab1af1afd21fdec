#pragma once

#include <string>
#include <vector>

#include "app/basic_module.h"
#include "engine/render/sprite.h"

namespace vorn {

class Button;
class Skeleton;
class Text;

/// The help of a battle: a short sequence of pages that a tap turns. The first is an animation whose lettering is
/// Vietnamese pictures, which those of the player's language replace; the others are laid out in the template.
class HelpGamePlay : public BasicModule {
 public:
  /// The pages, in order.
  enum Page { kMatch, kClock, kSpecialPieces, kMana, kRage, kGuardian, kUltimate };

  /// The player's setting that asks for the clock's page at the next turn clock: the tutorial has no clock.
  static constexpr const char* kClockLessonDue = "help_clock_lesson_due";

  /// What the back key does; the battle screen sets it.
  static inline Action<> ActionClose;

  /// `onEnd` runs whenever the player has turned the last page; the help then closes as the back key does.
  void InitData(Action<> onEnd, Page first = kMatch);
  void Replay();
  void HideHelp();
  int CurrentPage() const { return page; }

 private:
  void onClose() { ActionClose(); }
  void HandleEndSpine() { callBack(); }
  void onNextPage();
  void showPage(int shown);
  void loadPictures();
  void reApplyLanguage();
  void reApplyImage(const char* slot, const char* suffix);

  Ref<Node> content;
  std::vector<Ref<Node>> pages;
  Ref<Button> btnNextPage;
  Ref<Text> txtPage, txtGoOn;
  FIELDS(content, pages, btnNextPage, txtPage, txtGoOn)

  int page = 0;
  Action<> callBack;
  Ref<Skeleton> skeletonAnimation;
  std::vector<Sprite> sprites;
  std::string spritesFolder;
};

}  // namespace vorn
