#pragma once

#include <string_view>
#include <vector>

#include "engine/render/text_layout.h"

namespace vorn {

/// The visible characters of a text with their sizes and colours, not yet measured or placed. What is not a well-formed
/// tag stays text, and a byte that is not UTF-8 becomes the replacement character.
std::vector<TextLayout::Glyph> ParseRichText(std::string_view text, const TextStyle& style);

}  // namespace vorn
