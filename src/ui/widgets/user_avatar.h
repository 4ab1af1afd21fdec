#pragma once

#include <string>

#include "engine/scene/component.h"
#include "engine/scene/input.h"

namespace vorn {

class Image;
class Text;

/// A player's avatar, which is the portrait of a pet.
class UserAvatar : public Component, public PointerHandler {
 public:
  void InitData(int id, const std::string& level, bool showBorder = false);
  /// A hidden avatar keeps its old picture.
  void UpdateAvatar(int id);

  void SetActionClick(Action<> action);
  void AddActionClick(const Action<>& action);
  /// The action is given the avatar's id.
  void SetActionChoseAvatar(Action<int> action);
  void AddActionChoseAvatar(const Action<int>& action);

  void OnPointerClick(const PointerEvent& event) override;
  /// Whether a tap does anything; an avatar that only shows who plays has no action.
  bool HasAction() const { return OnClick || OnChoseAvatar; }

  Ref<Image> avatar, avatarBorder, avatarFrame;
  Ref<Text> txtLevel;
  int avatarId = 1;

 private:
  void OnCreate() override { refreshFeedback(); }
  void refreshFeedback();

  FIELDS(avatar, avatarBorder, txtLevel)
  OPTIONAL_FIELDS(avatarFrame)

  Action<> OnClick;
  Action<int> OnChoseAvatar;
};

}  // namespace vorn
