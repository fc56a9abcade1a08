// Rendering laid-out text into an RGBA8 premultiplied bitmap: fill, outline and drop shadow.
#pragma once

#include "engine/core/Math.h"
#include "engine/text/TextLayout.h"

#include <cstdint>
#include <vector>

namespace engine::text {

struct TextStyle {
    Color4B fill{255, 255, 255, 255};
    // Width in pixels of a band around every glyph; 0 draws none.
    float outlineWidth = 0;
    Color4B outlineColor{0, 0, 0, 255};
    // A copy of the text and its outline under it, moved by the offset (y up).
    bool shadow = false;
    Vec2 shadowOffset{2, -2};
    Color4B shadowColor{0, 0, 0, 255};
};

// The picture of a text. The box is the text's own rectangle (the layout box grown by the
// outline on every side); the bitmap is the smallest one holding the box and every drawn
// pixel, so ink that reaches out of the box (a shadow, a deep descender) is kept.
struct TextImage {
    int width = 0;
    int height = 0;
    int boxX = 0;  // box's top-left corner in the bitmap
    int boxY = 0;
    int boxWidth = 0;
    int boxHeight = 0;
    std::vector<std::uint8_t> rgba;  // width * height * 4, premultiplied, rows top-down

    [[nodiscard]] std::uint8_t alphaAt(int x, int y) const { return rgba[(std::size_t(y) * width + x) * 4 + 3]; }
};

[[nodiscard]] TextImage renderText(Font& font, const TextLayout& layout, const TextStyle& style);

} // namespace engine::text
