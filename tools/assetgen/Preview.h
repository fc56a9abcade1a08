// A review picture of a small stage of one chapter, put together from the generated frames with
// the game's own placement rules (anchors, lifts, wall and door positions, depth order), so that
// sizes and offsets can be judged together.
#pragma once

#include "Picture.h"

namespace assetgen {

[[nodiscard]] Picture stagePreview(int chapter);

} // namespace assetgen
