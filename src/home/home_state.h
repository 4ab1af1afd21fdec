#pragma once

#include <string>

namespace vorn {

/// What other screens leave for the home screen. `HomeController` derives from it.
struct HomeState {
  /// The home scene was loaded in order to reopen another screen, so no popup opens by itself.
  static inline bool HAVE_CALLBACK_NOT_SHOW_CHECK_POPUP = false;
  /// The module that the home screen recommends next.
  static inline std::string RECOMMAND_MODULE;
};

}  // namespace vorn
