#pragma once

#include "rewards/offers/hero_package_controller.h"

namespace vorn {

/// The super-heroes package, the featured-pet package's twin that opens only when asked for.
class SuperHeroesController : public HeroPackageController {
 public:
  /// Each runs once: when the screen has opened, and when it closes.
  static inline Action<> OnComplete, OnClose;
  static void DisposeEvent();

  void Init(const JsonMap& dataInit) { HeroPackageController::Init(dataInit, true); }

  SuperHeroesController() : HeroPackageController(HeroPackageKind::SuperHeroes, OnComplete, OnClose) {}
};

}  // namespace vorn
