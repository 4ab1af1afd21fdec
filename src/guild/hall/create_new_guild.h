#pragma once

#include <string>

#include "engine/scene/input.h"
#include "guild/hall/guild_flag_picker.h"

namespace vorn {

class TextInput;

/// The panel of the guild list in which a player without a guild founds one.
class CreateNewGuild : public GuildFlagPicker, public InertTaps {
 public:
  static constexpr int FEE_CREATE_GUILD = 500;

  /// Set by the guild list.
  Action<> OnCreateNewGuildComplete, OnClose;

  void OnShow();
  /// The fields' captions only label them.
  std::string_view WhyTapInertBelow(const Node& control) const override;

 private:
  void OnCreate() override;
  void onClickCreate();
  void createNewGuildComplete(const std::string& result);
  void onClickClose();

  Ref<TextInput> inputName, inputSlogan;
  Ref<Button> btnInputName, btnInputSlogan, btnCreate, btnClose;
  FIELDS(inputName, inputSlogan, btnInputName, btnInputSlogan, btnCreate, btnClose)
};

}  // namespace vorn
