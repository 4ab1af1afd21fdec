#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace vorn {

/// The answer to the first command that a screen of the newer features sends when it opens, given to the real client
/// at home; the first byte chooses the screen.
void FuzzScreenAnswers(std::string_view input);
/// The sandbox's own answers to those commands.
std::vector<std::string> ScreenAnswerSamples();

}  // namespace vorn
