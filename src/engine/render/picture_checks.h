#pragma once

// What a picture file claims about itself, checked before it reaches a decoder: a few bytes of header can make one
// loop, read out of bounds or ask for gigabytes.

#include <optional>
#include <string>
#include <string_view>

namespace vorn {

/// A PNG whose chunks lead to its end marker, of at most 4096 x 4096 pixels.
bool IsDecodablePng(std::string_view bytes);
/// A JPEG whose frame header claims at most 4096 x 4096 pixels.
bool IsDecodableJpeg(std::string_view bytes);

/// An SVG document as its decoder is to be given it, and the size in pixels to draw it at.
struct CheckedSvg {
  std::string document;
  int width = 0;
  int height = 0;
};

// The system's decoder reads SVG markup in its own way: it takes the size of any document inside for its own, and
// reads out of bounds when a gradient holds anything but stops, or a single stop. It is given only markup written out
// again from what this reader made of it, and told the size to draw it at.

/// A well-formed SVG document whose root gives its size in pixels or absolute units, or a view box, of at most
/// 4096 x 4096 pixels, and drawable; none for any other bytes.
std::optional<CheckedSvg> CheckSvg(std::string_view bytes);
/// Well-formed and drawable SVG elements; none for any others.
std::optional<std::string> DrawableSvg(std::string_view elements);

}  // namespace vorn
