/*
 * Moves a group's alpha from where it stands to a target over a span of clock time, one step a
 * frame.
 */
#include "ui/popups/ui_fader.h"

#include "engine/scene/canvas.h"
#include "engine/scene/clock.h"

namespace vorn {

REGISTER_COMPONENT(UIFader)

void UIFader::FadeAlpha(float alpha, float seconds) {
  if (ActiveInTree()) StartRoutine(FadeCanvasGroup(group(), group()->Alpha(), alpha, seconds));
}

void UIFader::SetAlpha(float alpha) { group()->SetAlpha(alpha); }

Routine UIFader::FadeCanvasGroup(Ref<FadeGroup> group, float start, float end, float seconds) {
  const double startTime = Clock::Time();
  // With `seconds` at 0 the loop is skipped, so nothing is divided by zero. From 1 to 0 over 2
  // seconds, 0.5 seconds in gives 0.75.
  for (double passed = 0; passed < seconds; passed = Clock::Time() - startTime) {
    group->SetAlpha(start + static_cast<float>(passed / seconds) * (end - start));
    co_await NextFrame();
  }
  // The loop's last step falls short of `end`; this lands on it exactly.
  group->SetAlpha(end);
}

Ref<FadeGroup> UIFader::group() {
  if (!uiElement) uiElement = GetNode()->GetOrAdd<FadeGroup>();
  return uiElement;
}

}  // namespace vorn
