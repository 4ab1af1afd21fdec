#pragma once

// What a picture file claims about itself, checked before it reaches a decoder: a few bytes of header can make one
// loop, read out of bounds or ask for gigabytes.

#include <string_view>

namespace vorn {

/// A PNG whose chunks lead to its end marker, of at most 4096 x 4096 pixels.
bool IsDecodablePng(std::string_view bytes);
/// A JPEG whose frame header claims at most 4096 x 4096 pixels.
bool IsDecodableJpeg(std::string_view bytes);
/// An SVG document whose root gives its size in pixels or absolute units, or a view box, of at most 4096 x 4096
/// pixels, and which is drawable.
bool IsDecodableSvg(std::string_view bytes);
/// Whether SVG elements, or a document, are well-formed and safe to draw: the system's decoder reads out of bounds
/// when a gradient holds anything but stops, or a single stop.
bool IsDrawableSvg(std::string_view markup);

}  // namespace vorn
