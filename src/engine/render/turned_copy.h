#pragma once

#include <cstdint>

#include "engine/render/bitmap.h"

namespace vorn {

/// An affine map from a target's pixels to a source's, in 16.16 fixed point: the source point of the target point
/// (x, y) is (xx x + xy y + x0, yx x + yy y + y0).
struct FixedMap {
  int32_t xx = 0, xy = 0, x0 = 0;
  int32_t yx = 0, yy = 0, y0 = 0;
};

/// Lays `part` of a premultiplied source over `reach` of a premultiplied target (or adds it) through the map, filtered
/// bilinearly with nothing beyond the part's edges and faded by `fade`, exactly as pixman composites it. Only the
/// pixels that the part reaches are visited, and flat areas skip the mixing, so that a turned picture costs about
/// what its own pixels do rather than its bounding box.
void DrawTurned(const Bitmap& source, PixelArea part, const FixedMap& map, uint8_t fade, bool adds, Bitmap& target,
                PixelArea reach);

}  // namespace vorn
