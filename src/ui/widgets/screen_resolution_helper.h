#pragma once

#include "core/singleton.h"

namespace vorn {

/// Holds the screen size that the host reports.
class ScreenResolutionHelper : public Singleton<ScreenResolutionHelper> {
 public:
  void SetWidth(int width) { ScreenWidth = width; }
  void SetHeight(int height) { ScreenHeight = height; }
  void OnHandleResize() {}

  int ScreenWidth = 0;
  int ScreenHeight = 0;
};

/// A marker without behaviour.
class PrintAwake : public Component {};

}  // namespace vorn
