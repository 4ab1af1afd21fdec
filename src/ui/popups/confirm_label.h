#pragma once

#include <string>

namespace vorn {

class Button;

/// Writes the label on a popup's confirm button; an empty one reads "OK".
void SetConfirmLabel(const Button& button, const std::string& label);

}  // namespace vorn
