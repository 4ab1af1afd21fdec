#pragma once

#include "app/main_game_controller.h"
#include "core/constants/url_constant.h"
#include "home/home_controller.h"
#include "home/home_support.h"
#include "tests/support/game.h"

namespace vorn {

using HomeSupport::Router;
using HomeSupport::Town;

/// An answer to "event/all" in which these events run and ask for their red dots.
inline std::string Schedule(const std::vector<std::string>& events) {
  const JsonList records = JsonList::New();
  for (const std::string& event : events) records.Add(JsonMap{{"type", event}, {"is_notify", 1}});
  return JsonMap{{"code", 1}, {"data", records}}.ToJson();
}

}  // namespace vorn
