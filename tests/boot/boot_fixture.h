/*
 * Helpers for the start-up tests: they change what the game will be served, run it again, or
 * follow a start that ends in an alert. Configuration has to be edited before the run that should
 * read it.
 */
#pragma once

#include <gmock/gmock.h>

#include "app/main_game_controller.h"
#include "core/app_settings.h"
#include "core/constants/url_constant.h"
#include "core/game_static.h"
#include "core/player/user_info.h"
#include "core/utilities/settings.h"
#include "platform/desktop/desktop_platform.h"
#include "tests/support/game.h"

namespace vorn {

using testing::ElementsAre;
using testing::HasSubstr;

/// Changes one JSON value of the remote configuration.
inline void EditRemote(Game& game, const char* key, const std::function<void(const JsonValue&)>& edit) {
  std::string& text = game.Services().RemoteConfig().published[key];
  // The parsed value is edited in place through its lists and maps, although it is const, and is
  // then written back over the published text.
  const JsonValue value = JsonValue::Parse(text);
  edit(value);
  text = value.ToJson();
}

inline void SetInRegion(Game& game, const std::string& key, const JsonValue& value) {
  EditRemote(game, "server_config", [&](const JsonValue& regions) { regions.AsList()[0].AsMap().Set(key, value); });
}

inline void SetGameData(Game& game, const std::string& key, const JsonValue& value) {
  // The edit runs later, whenever the configuration is answered, so it holds copies of the key and
  // the value.
  const auto edit = [=](const JsonMap& config) { config.GetDictionary("game_data").Set(key, value); };
  game.Network().Edit("game_config", edit).Always();
}

inline void Reload(Game& game) {
  // Cleared first, so that a count afterwards covers the reload alone.
  game.Requests().Clear();
  MainGameController::Instance().ReloadGame();
  game.RunToHome();
}

/// Confirms the server when asked, and gives the text of the alert that ends the start-up.
inline std::string RunToAlert(Game& game) {
  game.Start();
  // Either may come first: a start can fail before it asks for the server, and then there is no
  // button to tap.
  game.WaitUntil([&] { return !game.AlertText().empty() || game.IsShown("btnContinue"); });
  if (game.AlertText().empty()) game.Tap("btnContinue");
  game.WaitUntil([&] { return !game.AlertText().empty(); });
  return game.AlertText();
}

}  // namespace vorn
