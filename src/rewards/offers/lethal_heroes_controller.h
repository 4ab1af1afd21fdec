#pragma once

#include "rewards/offers/hero_package_controller.h"

namespace vorn {

/// The package of one featured pet. The home prepares it hidden, and shows it once a day.
class LethalHeroesController : public HeroPackageController {
 public:
  /// Each runs once: when the screen has opened, and when it closes.
  static inline Action<> OnComplete, OnClose;
  /// Set once the screen has been filled.
  static inline bool IsLoadComplete = false;
  static void DisposeEvent();

  LethalHeroesController() : HeroPackageController(HeroPackageKind::LethalHeroes, OnComplete, OnClose) {}

 protected:
  void markLoadComplete() override { IsLoadComplete = true; }
};

}  // namespace vorn
