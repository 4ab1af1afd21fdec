#pragma once

#include <string>

#include "engine/base/action.h"

namespace vorn {

/// What other screens leave for the home screen. `HomeController` derives from it.
struct HomeState {
  /// The home scene was loaded in order to reopen another screen, so no popup opens by itself.
  static inline bool HAVE_CALLBACK_NOT_SHOW_CHECK_POPUP = false;
  /// The battle's result holds the action that ends the tutorial, which a level-up must leave in place.
  static inline bool RESULT_ENDS_TUTORIAL = false;
  /// The module that the home screen recommends next.
  static inline std::string RECOMMAND_MODULE;
  /// Runs at the end of every showing; whoever adds to it removes the entry.
  static inline Action<> OnShowHomeComplete;
  /// Runs once, at the end of the next showing.
  static inline Action<> OnShowRating;
  /// The tutorial's hooks: before the campaign opens, and when the campaign or the pet house is ready.
  static inline Action<> OnActionTutorial, OnActionTutorialComplete;
};

}  // namespace vorn
