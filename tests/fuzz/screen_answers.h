#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace vorn {

/// The answer to the first command that a screen sends when its declared route opens it, given to the real client at
/// home; the first byte chooses the route.
void FuzzScreenAnswers(std::string_view input);
/// The sandbox's own answers to those commands.
std::vector<std::string> ScreenAnswerSamples();

}  // namespace vorn
