// Compositing glyph coverage into a premultiplied RGBA picture: shadow, outline, then fill.
#include "engine/text/TextRaster.h"

#include "engine/text/Font.h"

#include <algorithm>
#include <cmath>

namespace engine::text {
namespace {

// Draws a layout's glyphs into a premultiplied RGBA bitmap just large enough for the box and the
// ink. renderText() first turns each placed glyph into a stamp in box coordinates and gathers the
// bounds, because the bitmap's size and the box's place in it are known only afterwards. The
// stamps then go into one mask for fills and one for outlines, shifted by boxX and boxY, and
// composite() colours each pixel from the two masks. Box coordinates have y down and may be
// negative.
struct PixelRect {
    int x0 = 0, y0 = 0, x1 = 0, y1 = 0;  // half-open

    void include(const PixelRect& r)
    {
        if (r.empty())
            return;
        // An empty rectangle adopts the other whole; taking minimums would drag in its own 0, 0
        // corner.
        if (empty()) {
            *this = r;
            return;
        }
        x0 = std::min(x0, r.x0);
        y0 = std::min(y0, r.y0);
        x1 = std::max(x1, r.x1);
        y1 = std::max(y1, r.y1);
    }
    [[nodiscard]] bool empty() const { return x0 >= x1 || y0 >= y1; }
    [[nodiscard]] PixelRect moved(int dx, int dy) const { return {x0 + dx, y0 + dy, x1 + dx, y1 + dy}; }
};

// A glyph bitmap at its place, in box coordinates.
struct Stamp {
    // Not owned: points into the font's glyph cache, whose elements keep their address as more
    // glyphs are added.
    const Glyph* glyph;
    int x;
    int y;
    [[nodiscard]] PixelRect rect() const { return {x, y, x + glyph->width, y + glyph->height}; }
};

// One 8-bit coverage layer over the whole picture; overlapping glyphs keep the larger value.
class Mask {
public:
    Mask(int width, int height) : m_width(width), m_height(height), m_values(std::size_t(width) * height) {}

    // Does no clipping: the mask must hold the whole stamp once the origin is added, which
    // renderText() arranges by sizing it from the same rectangles.
    void stamp(const Stamp& s, int originX, int originY)
    {
        for (int row = 0; row < s.glyph->height; ++row) {
            const int y = s.y + row + originY;
            std::uint8_t* dst = &m_values[std::size_t(y) * m_width + s.x + originX];
            const std::uint8_t* src = &s.glyph->coverage[std::size_t(row) * s.glyph->width];
            for (int col = 0; col < s.glyph->width; ++col)
                dst[col] = std::max(dst[col], src[col]);
        }
    }
    [[nodiscard]] std::uint8_t at(int x, int y) const
    {
        // The shadow reads at shifted positions that can fall outside the picture; those count as
        // uncovered.
        if (x < 0 || y < 0 || x >= m_width || y >= m_height)
            return 0;
        return m_values[std::size_t(y) * m_width + x];
    }

private:
    int m_width;
    int m_height;
    std::vector<std::uint8_t> m_values;
};

// Premultiplied source-over of a colour at the given coverage.
void over(Color4F& dst, Color4B color, std::uint8_t coverage)
{
    if (coverage == 0 || color.a == 0)
        return;
    const float a = color.a / 255.0f * (coverage / 255.0f);
    const float keep = 1 - a;
    dst.r = color.r / 255.0f * a + dst.r * keep;
    dst.g = color.g / 255.0f * a + dst.g * keep;
    dst.b = color.b / 255.0f * a + dst.b * keep;
    dst.a = a + dst.a * keep;
}

std::uint8_t toByte(float v) { return static_cast<std::uint8_t>(std::lround(std::clamp(v, 0.0f, 1.0f) * 255)); }

// Fills the picture's pixels from the two coverage layers; the shadow is both layers, moved.
void composite(TextImage& image, const Mask& fillMask, const Mask& outlineMask, const TextStyle& style, int shadowDx,
               int shadowDy)
{
    image.rgba.resize(std::size_t(image.width) * image.height * 4);
    std::uint8_t* out = image.rgba.data();
    for (int y = 0; y < image.height; ++y) {
        for (int x = 0; x < image.width; ++x, out += 4) {
            Color4F pixel{0, 0, 0, 0};
            if (style.shadow) {
                // Looks backwards: with a shadow 2 pixels to the right, pixel 5 takes its coverage
                // from column 3.
                const int sx = x - shadowDx, sy = y - shadowDy;
                // The larger of the two in a single pass, so a translucent shadow is not darker
                // where fill and outline overlap.
                over(pixel, style.shadowColor, std::max(fillMask.at(sx, sy), outlineMask.at(sx, sy)));
            }
            over(pixel, style.outlineColor, outlineMask.at(x, y));
            over(pixel, style.fill, fillMask.at(x, y));
            out[0] = toByte(pixel.r);
            out[1] = toByte(pixel.g);
            out[2] = toByte(pixel.b);
            out[3] = toByte(pixel.a);
        }
    }
}

} // namespace

TextImage renderText(Font& font, const TextLayout& layout, const TextStyle& style)
{
    TextImage image;
    if (layout.lineCount == 0)
        return image;
    const bool outlined = style.outlineWidth > 0;
    // Rounded up to whole pixels: a width of 1.5 gives a pad of 2 and a box 4 larger each way.
    const int pad = outlined ? static_cast<int>(std::ceil(style.outlineWidth)) : 0;
    image.boxWidth = layout.width + 2 * pad;
    image.boxHeight = layout.height + 2 * pad;

    std::vector<Stamp> fills;
    std::vector<Stamp> outlines;
    PixelRect ink;
    for (const PlacedGlyph& placed : layout.glyphs) {
        const int penX = placed.penX + pad;
        const int baseline = placed.baseline + pad;
        const Glyph& fill = font.glyph(placed.codepoint);
        // `top` counts up from the baseline while y runs down: baseline 16 and top 12 put the
        // first row at y 4.
        fills.push_back({&fill, penX + fill.left, baseline - fill.top});
        ink.include(fills.back().rect());
        if (outlined) {
            const Glyph& band = font.glyph(placed.codepoint, style.outlineWidth);
            outlines.push_back({&band, penX + band.left, baseline - band.top});
            ink.include(outlines.back().rect());
        }
    }
    const int shadowDx = static_cast<int>(std::lround(style.shadowOffset.x));
    // The offset has y up and the picture y down, so -2 becomes 2 rows lower.
    const int shadowDy = -static_cast<int>(std::lround(style.shadowOffset.y));
    PixelRect bounds{0, 0, image.boxWidth, image.boxHeight};
    bounds.include(ink);
    if (style.shadow)
        bounds.include(ink.moved(shadowDx, shadowDy));

    image.width = bounds.x1 - bounds.x0;
    image.height = bounds.y1 - bounds.y0;
    // Ink starting at x -3 gives boxX 3, which moves that ink to column 0.
    image.boxX = -bounds.x0;
    image.boxY = -bounds.y0;
    Mask fillMask(image.width, image.height);
    Mask outlineMask(image.width, image.height);
    for (const Stamp& s : fills)
        fillMask.stamp(s, image.boxX, image.boxY);
    for (const Stamp& s : outlines)
        outlineMask.stamp(s, image.boxX, image.boxY);
    composite(image, fillMask, outlineMask, style, shadowDx, shadowDy);
    return image;
}

} // namespace engine::text
