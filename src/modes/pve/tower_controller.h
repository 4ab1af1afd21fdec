#pragma once

#include "app/basic_module.h"

namespace vorn {

/// The lobby of the tower.
class TowerController : public BasicModule {
 public:
  /// Runs once, when the screen has opened.
  static inline Action<> OnComplete;

  void ShowBackComponent(bool isShow);
};

}  // namespace vorn
