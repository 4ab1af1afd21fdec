/*
 * Deactivates itself on a click, whatever the pointer event carries.
 */
#include "ui/lists/mask_handle_click.h"

namespace vorn {

REGISTER_COMPONENT(MaskHandleClick)

void MaskHandleClick::OnPointerClick(const PointerEvent& event) { SetActive(false); }

}  // namespace vorn
