// Text pictures: Hangul and Cyrillic ink inside the box, fill colour, outline and drop shadow.
#include "TextTestData.h"

#include "engine/text/Font.h"
#include "engine/text/TextRaster.h"
#include "engine/text/Utf8.h"

#include <gtest/gtest.h>

namespace {

using namespace engine::text;
using engine::Color4B;

// Renders short strings and reads the pixels back to check where ink falls and what colour it has.
// The bitmap can be larger than the text box, and boxX and boxY say where the box starts in it, so
// the helpers take box coordinates and add that offset. Layout and picture are kept together so
// that ink can be looked up at each glyph's pen position. The style tests compare a styled picture
// with a plain one of the same text.
struct Rendered {
    TextLayout layout;
    TextImage image;
};

// The style reaches only the drawing step; the layout is made with default settings, so outline
// and shadow cannot move the pens.
Rendered render(Font& font, std::string_view utf8, const TextStyle& style = {})
{
    Rendered r;
    r.layout = layoutText(font, decodeUtf8(utf8), {});
    r.image = renderText(font, r.layout, style);
    return r;
}

// Alpha of the pixel at box coordinates (x, y), 0 outside the bitmap.
int alphaInBox(const TextImage& image, int x, int y)
{
    // Coordinates may be negative or past the box: with boxX 3, x = -2 reads bitmap column 1.
    // Answering 0 beyond the bitmap lets callers probe around the letters without bounds of their
    // own.
    const int px = x + image.boxX, py = y + image.boxY;
    if (px < 0 || py < 0 || px >= image.width || py >= image.height)
        return 0;
    return image.alphaAt(px, py);
}

Color4B pixelInBox(const TextImage& image, int x, int y)
{
    // The caller must pass a place inside the bitmap, as there is no bounds check here. Rows are
    // packed at four bytes a pixel: in a bitmap 10 wide, bitmap pixel (3, 2) starts at byte (2 *
    // 10 + 3) * 4 = 92.
    const auto* p = &image.rgba[(std::size_t(y + image.boxY) * image.width + x + image.boxX) * 4];
    return {p[0], p[1], p[2], p[3]};
}

struct ScriptCase {
    const char* name;
    const std::string* fontFile;
    const char* text;
};

class ScriptInk : public testing::TestWithParam<ScriptCase> {};

TEST_P(ScriptInk, EveryLetterPutsInkInsideItsBox)
{
    const auto font = Font::loadFile(*GetParam().fontFile, 28);
    ASSERT_TRUE(font);
    const Rendered r = render(*font, GetParam().text);
    ASSERT_GT(r.image.width, 0);
    EXPECT_EQ(r.image.boxWidth, r.layout.width);
    EXPECT_EQ(r.image.boxHeight, r.layout.height);

    long inside = 0, total = 0;
    for (int y = 0; y < r.image.height; ++y)
        for (int x = 0; x < r.image.width; ++x) {
            const int a = r.image.alphaAt(x, y);
            // Summing alpha instead of counting pixels gives faint edge pixels little weight in
            // the share below.
            total += a;
            const int bx = x - r.image.boxX, by = y - r.image.boxY;
            if (bx >= 0 && by >= 0 && bx < r.image.boxWidth && by < r.image.boxHeight)
                inside += a;
        }
    ASSERT_GT(total, 0);
    EXPECT_GE(double(inside) / double(total), 0.99) << "ink belongs inside the text box";

    for (const PlacedGlyph& g : r.layout.glyphs) {
        if (g.codepoint == U' ' || g.codepoint == U',')
            continue;
        const Glyph& glyph = font->glyph(g.codepoint);
        // Glyph index 0 is the font's missing-glyph shape, which may have ink too, so the ink
        // count alone would not notice an uncovered letter.
        EXPECT_NE(glyph.index, 0u) << "the font covers U+" << std::hex << unsigned(g.codepoint);
        int ink = 0;
        // Searches the full box height over the glyph's own columns: pen 20 and advance 15.6 cover
        // columns 20 to 34.
        for (int y = 0; y < r.image.boxHeight; ++y)
            for (int x = g.penX; x < g.penX + int(glyph.advance); ++x)
                ink += alphaInBox(r.image, x, y) > 0;
        EXPECT_GT(ink, 10) << "ink where U+" << std::hex << unsigned(g.codepoint) << " goes";
    }
}

INSTANTIATE_TEST_SUITE_P(
    Scripts, ScriptInk,
    testing::Values(ScriptCase{"Hangul", &texttest::kNanum, "\xED\x95\x9C\xEA\xB5\xAD\xEC\x96\xB4 \xEB\xAC\xB8\xEC\x9E\xA5"},
                    ScriptCase{"Cyrillic", &texttest::kDejaVu, "\xD0\x9F\xD1\x80\xD0\xB8\xD0\xB2\xD0\xB5\xD1\x82, \xD0\xBC\xD0\xB8\xD1\x80"},
                    ScriptCase{"CyrillicInNanum", &texttest::kNanum, "\xD0\x96\xD0\xB4\xD1\x83"},
                    ScriptCase{"Latin", &texttest::kDejaVu, "Quick fox"}),
    [](const testing::TestParamInfo<ScriptCase>& tested) { return std::string(tested.param.name); });

TEST(TextRaster, FullyCoveredPixelsHaveTheFillColourAndEdgesArePremultiplied)
{
    const auto font = Font::loadFile(texttest::kDejaVu, 40);
    ASSERT_TRUE(font);
    TextStyle style;
    // Red and blue differ, so swapped channels would fail the checks below.
    style.fill = {56, 44, 23, 255};
    const TextImage image = render(*font, "H", style).image;
    int solid = 0, partial = 0;
    for (std::size_t i = 0; i < image.rgba.size(); i += 4) {
        const int a = image.rgba[i + 3];
        if (a == 255) {
            ++solid;
            EXPECT_EQ(image.rgba[i], 56);
            EXPECT_EQ(image.rgba[i + 2], 23);
        } else if (a > 0) {
            ++partial;
            // Colour is scaled by coverage: at alpha 128 red should be 56 * 128 / 255, about 28.
            EXPECT_NEAR(image.rgba[i], 56 * a / 255.0, 1.0);
        }
    }
    // These counts keep the test from passing on a picture where neither branch above was reached.
    EXPECT_GT(solid, 50);
    EXPECT_GT(partial, 0);
}

TEST(TextRaster, AnOutlineGrowsTheBoxAndInksAroundTheLetters)
{
    const auto font = Font::loadFile(texttest::kDejaVu, 32);
    ASSERT_TRUE(font);
    TextStyle outlined;
    outlined.outlineWidth = 2;
    outlined.outlineColor = {255, 0, 0, 255};
    const TextImage plain = render(*font, "Ol\xC3\xA9").image;
    const TextImage ringed = render(*font, "Ol\xC3\xA9", outlined).image;
    // An outline of 2 adds 2 pixels on each side, hence 4 in both directions.
    EXPECT_EQ(ringed.boxWidth, plain.boxWidth + 4);
    EXPECT_EQ(ringed.boxHeight, plain.boxHeight + 4);

    int ringOnly = 0;
    // Starting at -2 in the plain picture's coordinates maps to 0 in the outlined one, so the
    // loops cover the whole outlined box.
    for (int y = -2; y < ringed.boxHeight - 2; ++y)
        for (int x = -2; x < ringed.boxWidth - 2; ++x) {
            // The same place in both pictures: the outlined letters sit 2 pixels further in.
            if (alphaInBox(ringed, x + 2, y + 2) == 255 && alphaInBox(plain, x, y) == 0) {
                ++ringOnly;
                const Color4B c = pixelInBox(ringed, x + 2, y + 2);
                EXPECT_EQ(c, (Color4B{255, 0, 0, 255}));
            }
        }
    EXPECT_GT(ringOnly, 40) << "solid outline pixels where the plain text has no ink";
}

TEST(TextRaster, AShadowLiesUnderTheTextAtItsOffset)
{
    const auto font = Font::loadFile(texttest::kDejaVu, 32);
    ASSERT_TRUE(font);
    TextStyle shadowed;
    shadowed.shadow = true;
    // The offset's y axis points up while pixel rows count down, so -3 here becomes y + 3 in the
    // checks.
    shadowed.shadowOffset = {3, -3};  // right and down
    shadowed.shadowColor = {0, 0, 0, 255};
    const TextImage plain = render(*font, "IT").image;
    const TextImage image = render(*font, "IT", shadowed).image;
    EXPECT_EQ(image.boxWidth, plain.boxWidth) << "the shadow does not change the text's own size";
    EXPECT_EQ(image.boxHeight, plain.boxHeight);

    int checked = 0;
    for (int y = 0; y < plain.boxHeight; ++y)
        for (int x = 0; x < plain.boxWidth; ++x) {
            // Picks solid text pixels whose shadow lands where the text has no ink, so the
            // shadow's colour is seen unmixed.
            if (alphaInBox(plain, x, y) != 255 || alphaInBox(plain, x + 3, y + 3) != 0)
                continue;
            ++checked;
            EXPECT_EQ(pixelInBox(image, x + 3, y + 3), (Color4B{0, 0, 0, 255}));
            EXPECT_EQ(pixelInBox(image, x, y), (Color4B{255, 255, 255, 255})) << "the text stays on top";
        }
    EXPECT_GT(checked, 10);
    EXPECT_GE(image.width - image.boxX, plain.width - plain.boxX + 3) << "the picture reaches out for the shadow";
}

TEST(TextRaster, EmptyTextMakesNoPicture)
{
    const auto font = Font::loadFile(texttest::kDejaVu, 20);
    ASSERT_TRUE(font);
    TextStyle style;
    // Outline and shadow are both on to show that their margins alone do not make a picture.
    style.outlineWidth = 2;
    style.shadow = true;
    const TextImage image = render(*font, "", style).image;
    EXPECT_EQ(image.width, 0);
    EXPECT_TRUE(image.rgba.empty());
}

} // namespace
