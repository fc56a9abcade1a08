// One picture inside a texture: the values an atlas stores for a frame.
#pragma once

#include "engine/core/Math.h"

#include <string>

namespace engine {

struct SpriteFrame {
    // Texture file, relative to the data folder (for atlases, the plist's texture file).
    std::string textureFile;
    // Region in texture pixels, with the frame's own (unrotated) width and height. A rotated
    // frame occupies rect.size.height x rect.size.width in the texture, turned 90 degrees.
    Rect rect;
    bool rotated = false;
    // Centre of the trimmed picture relative to the centre of the untrimmed one, in pixels.
    Vec2 offset;
    // Size of the untrimmed picture; a sprite's content size.
    Size originalSize;
    // Anchor stored with the frame by some atlas formats; used when hasAnchor.
    Vec2 anchor{0.5f, 0.5f};
    bool hasAnchor = false;

    // The pixels the frame covers in the texture: rect, with width and height swapped when rotated.
    [[nodiscard]] constexpr Rect textureRegion() const noexcept
    {
        return rotated ? Rect(rect.origin, Size(rect.size.height, rect.size.width)) : rect;
    }
    [[nodiscard]] bool isValid() const noexcept { return !textureFile.empty() && rect.size.width > 0 && rect.size.height > 0; }
};

} // namespace engine
