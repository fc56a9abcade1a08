// Placing a text's glyphs in lines: explicit line breaks, alignment, line height, kerning.
#pragma once

#include <string_view>
#include <vector>

namespace engine::text {

class Font;

enum class TextAlign { Left, Center, Right };

struct LayoutStyle {
    TextAlign align = TextAlign::Left;
    // Distance between baselines in pixels; 0 uses the font's own.
    float lineHeight = 0;
    // Added to the line height (may be negative).
    float lineSpacing = 0;
};

// A glyph's pen position: x from the box's left edge, baseline y down from the box's top.
struct PlacedGlyph {
    char32_t codepoint = 0;
    int penX = 0;
    int baseline = 0;
};

// The text box is as wide as the widest line; its height spans the first line's ascender to
// the last line's descender. Empty text has no lines and a 0 x 0 box.
struct TextLayout {
    std::vector<PlacedGlyph> glyphs;  // in reading order, without the line breaks
    int width = 0;
    int height = 0;
    int lineCount = 0;
};

// Lines break only at "\n" (a "\r\n" pair counts once).
[[nodiscard]] TextLayout layoutText(Font& font, std::u32string_view text, const LayoutStyle& style = {});

} // namespace engine::text
