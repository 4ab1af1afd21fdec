#pragma once

#include <string>

#include "core/json.h"
#include "engine/scene/input.h"
#include "guild/hall/guild_flag_picker.h"

namespace vorn {

class TextInput;

/// The hall's panel in which officers change the slogan and the flag, and the master renames the guild.
class EditGuildController : public GuildFlagPicker, public InertTaps {
 public:
  static constexpr int FEE_RENAME = 500;

  /// After a change: the hall asks for its guild again.
  Action<> UpdateInfoData;

  void OnShow(const JsonMap& dataInfo, int role);
  void OnClose();
  /// The slogan's caption only labels it.
  std::string_view WhyTapInertBelow(const Node& control) const override;

 private:
  void OnCreate() override;
  void onClickConfirm();
  void editInfoComplete(const std::string& result);
  void onClickInputName();
  void onClickCloseEditName();
  void onClickConfirmEditName();
  void renameGuildComplete(const std::string& result);
  /// The key of the bubble that refuses the name, or empty.
  static std::string refusalOf(const std::string& name);

  Ref<Text> txtName;
  Ref<TextInput> inputSlogan, inputName;
  Ref<Button> btnInputName, btnInputSlogan, btnConfirm, btnClose, btnConfirmName, btnCloseEditName;
  Ref<Node> transEditName;
  FIELDS(txtName, inputSlogan, inputName, btnInputName, btnInputSlogan, btnConfirm, btnClose, btnConfirmName,
         btnCloseEditName, transEditName)

  JsonMap oldData;
};

}  // namespace vorn
