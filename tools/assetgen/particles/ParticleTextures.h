// The particle pictures, drawn white or light grey so each particle's colour tints them.
#pragma once

#include "Picture.h"

namespace assetgen::particles {

// A round glow that fades smoothly to nothing: the body of a torch flame.
[[nodiscard]] Picture glowDot();
// A soft teardrop, brighter at its round foot: a tongue of flame.
[[nodiscard]] Picture flameTongue();
// A tiny bright star with four rays and a halo: a fuse spark.
[[nodiscard]] Picture spark();
// An irregular chunk with a lit face, a shaded side and an ink outline: a bit of debris.
[[nodiscard]] Picture fragment();

} // namespace assetgen::particles
