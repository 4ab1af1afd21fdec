#pragma once

#include "engine/anim/tween.h"
#include "engine/scene/component.h"

namespace vorn {

class Button;
class FadeGroup;
class GameMainBasic;
class Image;

/// A panel that borrows the cards of a bar and gives the player five seconds to choose one.
class SelectPetSupport : public Component {
 public:
  void ShowSupport(const Ref<GameMainBasic>& screen, const Ref<Node>& bar);
  void HideSupport();

 private:
  void OnCreate() override;
  void onClose();
  void onClick();
  void returnCards();

  Ref<Node> thisContainer;
  Ref<Button> btnClose;
  Ref<Image> time;
  FIELDS(thisContainer, btnClose, time)

  Ref<FadeGroup> canvasGroup;
  Ref<Node> mainContainer;
  Ref<GameMainBasic> gameMainBasic;
  Tween tweener;
};

}  // namespace vorn
