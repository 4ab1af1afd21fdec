#pragma once

#include <string>

#include "engine/scene/component.h"
#include "engine/scene/input.h"

namespace vorn {

class Image;
class Text;

/// A player's avatar, which is the portrait of a pet.
class UserAvatar : public Component, public PointerHandler, public InertTaps {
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
  /// Without an action it shows who plays, as a battle's sides do, and opens nothing.
  std::string_view WhyTapInert() const override;

  Ref<Image> avatar, avatarBorder, avatarFrame;
  Ref<Text> txtLevel;
  int avatarId = 1;

 private:
  void OnCreate() override { refreshFeedback(); }
  void refreshFeedback();
  bool hasAction() const { return OnClick || OnChoseAvatar; }

  FIELDS(avatar, avatarBorder, txtLevel)
  OPTIONAL_FIELDS(avatarFrame)

  Action<> OnClick;
  Action<int> OnChoseAvatar;
};

}  // namespace vorn
