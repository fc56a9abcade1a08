// Line breaking and glyph placement for TrueType text.
#include "engine/text/TextLayout.h"

#include "engine/text/Font.h"

#include <algorithm>
#include <cmath>

namespace engine::text {
namespace {

// Breaks text into lines and gives each character in them a whole-pixel pen position. layoutText()
// runs placeLine() twice over each line: first for the width alone, since alignment needs the
// widest line before a glyph can be placed, then to collect the pens. Pens stay fractional until
// the final rounding. Measuring goes through font.glyph(), so the plain glyphs are already cached
// when the text is drawn.
struct Line {
    std::u32string_view text;
    float width = 0;
};

std::vector<std::u32string_view> splitLines(std::u32string_view text)
{
    std::vector<std::u32string_view> lines;
    std::size_t start = 0;
    // Running one step past the end closes the last line as a break would, so "a\n" gives "a" and
    // an empty line.
    for (std::size_t i = 0; i <= text.size(); ++i) {
        if (i == text.size() || text[i] == U'\n') {
            std::u32string_view line = text.substr(start, i - start);
            if (!line.empty() && line.back() == U'\r')
                line.remove_suffix(1);
            lines.push_back(line);
            start = i + 1;
        }
    }
    return lines;
}

// Pen positions of one line from x = 0, kerning applied between neighbours.
float placeLine(Font& font, std::u32string_view line, std::vector<float>* pens)
{
    float x = 0;
    unsigned previous = 0;
    for (char32_t c : line) {
        const Glyph& glyph = font.glyph(c);
        // Kerning moves the pen before it is stored: advances 10 and 8 with kerning -1 give pens 0
        // and 9 and width 17. A previous index of 0, as at the line's start, adds none.
        x += font.kerning(previous, glyph.index);
        if (pens)
            pens->push_back(x);
        x += glyph.advance;
        previous = glyph.index;
    }
    return x;
}

float alignOffset(TextAlign align, float boxWidth, float lineWidth)
{
    switch (align) {
    case TextAlign::Left: return 0;
    case TextAlign::Center: return (boxWidth - lineWidth) / 2;
    case TextAlign::Right: return boxWidth - lineWidth;
    }
    return 0;
}

} // namespace

TextLayout layoutText(Font& font, std::u32string_view text, const LayoutStyle& style)
{
    TextLayout layout;
    if (text.empty())
        return layout;
    std::vector<Line> lines;
    float maxWidth = 0;
    for (std::u32string_view line : splitLines(text)) {
        lines.push_back({line, placeLine(font, line, nullptr)});
        maxWidth = std::max(maxWidth, lines.back().width);
    }
    const float step = (style.lineHeight > 0 ? style.lineHeight : font.lineHeight()) + style.lineSpacing;
    layout.lineCount = static_cast<int>(lines.size());
    layout.width = static_cast<int>(std::ceil(maxWidth));
    const float lastBaseline = font.ascender() + step * float(layout.lineCount - 1);
    layout.height = std::max(0, static_cast<int>(std::ceil(lastBaseline + font.descender())));

    std::vector<float> pens;
    for (std::size_t i = 0; i < lines.size(); ++i) {
        pens.clear();
        placeLine(font, lines[i].text, &pens);
        const float offset = alignOffset(style.align, float(layout.width), lines[i].width);
        // Each baseline is rounded from the unrounded product, so rounding errors do not add up:
        // ascender 14 and step 20.5 give 14, 35 and 55.
        const int baseline = static_cast<int>(std::lround(font.ascender() + step * float(i)));
        for (std::size_t k = 0; k < pens.size(); ++k)
            layout.glyphs.push_back({lines[i].text[k], static_cast<int>(std::lround(offset + pens[k])), baseline});
    }
    return layout;
}

} // namespace engine::text
