/*
 * Inactive children are searched too, so the label can be set while it is hidden.
 */
#include "ui/popups/confirm_label.h"

#include "engine/ui/button.h"
#include "engine/ui/text.h"

namespace vorn {

void SetConfirmLabel(const Button& button, const std::string& label) {
  button.GetNode()->GetInChildren<Text>(/*includeInactive=*/true)->SetText(label.empty() ? "OK" : label);
}

}  // namespace vorn
