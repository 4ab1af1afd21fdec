// Components without behaviour, which only templates name.

#include "engine/ui/scroll_view.h"

namespace vorn {
namespace {

class UIState : public Component {
  Ref<ScrollView> logScroller;
  OPTIONAL_FIELDS(logScroller)
};

class InputSystemWarning : public Component {};

}  // namespace

REGISTER_COMPONENT(UIState)
REGISTER_COMPONENT(InputSystemWarning)

}  // namespace vorn
