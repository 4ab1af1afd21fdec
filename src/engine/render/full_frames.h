#pragma once

namespace vorn {

/// Makes the software device draw every frame whole, even where it is the same as the last one; for measuring what
/// drawing a frame costs, since an unchanged frame otherwise draws nothing.
void DrawEveryFrameInFull(bool inFull);

}  // namespace vorn
