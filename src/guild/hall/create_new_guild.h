#pragma once

#include <string>

#include "guild/hall/guild_flag_picker.h"

namespace vorn {

class TextInput;

/// The panel of the guild list in which a player without a guild founds one.
class CreateNewGuild : public GuildFlagPicker {
 public:
  static constexpr int FEE_CREATE_GUILD = 500;

  /// Set by the guild list.
  Action<> OnCreateNewGuildComplete, OnClose;

  void OnShow();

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
