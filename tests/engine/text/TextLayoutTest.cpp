// Text layout: line breaks, box size, alignment, line height and spacing, kerning.
#include "TextTestData.h"

#include "engine/text/Font.h"
#include "engine/text/TextLayout.h"
#include "engine/text/Utf8.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

using namespace engine::text;

// Lays out short strings with a real font and compares boxes, pens and baselines with values
// worked out from that same font's metrics, so the expectations follow the font rather than fixed
// pixel numbers. The fixture asks for the font at size 24 for each test, and the assertion in
// SetUp keeps the test body from running without it. Tests go through one helper that decodes the
// UTF-8 and applies a style, the default one unless given.
class TextLayoutTest : public testing::Test {
protected:
    void SetUp() override { ASSERT_TRUE(font) << texttest::kDejaVu; }
    TextLayout layout(std::string_view utf8, LayoutStyle style = {}) { return layoutText(*font, decodeUtf8(utf8), style); }
    // The baseline of the first glyph of each line.
    static std::vector<int> baselines(const TextLayout& l)
    {
        // Only neighbouring repeats are merged, so this relies on glyphs coming line by line. A
        // line without glyphs leaves no entry.
        std::vector<int> out;
        for (const PlacedGlyph& g : l.glyphs)
            if (out.empty() || out.back() != g.baseline)
                out.push_back(g.baseline);
        return out;
    }

    engine::Ref<Font> font = Font::loadFile(texttest::kDejaVu, 24);
};

TEST_F(TextLayoutTest, EachLineAddsOneLineHeight)
{
    std::string text = "Ag";
    int previousHeight = 0;
    for (int lines = 1; lines <= 4; ++lines, text += "\nAg") {
        const TextLayout l = layout(text);
        EXPECT_EQ(l.lineCount, lines);
        // There is one step fewer than there are lines: three lines need the ascender, two line
        // heights and the descender. Only the finished sum is rounded up.
        const float expected = font->ascender() + float(lines - 1) * font->lineHeight() + font->descender();
        EXPECT_EQ(l.height, int(std::ceil(expected))) << lines << " lines";
        EXPECT_GT(l.height, previousHeight);
        previousHeight = l.height;
    }
}

TEST_F(TextLayoutTest, TheBoxIsAsWideAsTheWidestLine)
{
    EXPECT_EQ(layout("i\nWWWW\nii").width, layout("WWWW").width);
    EXPECT_GT(layout("WWWW").width, layout("WW").width);
}

TEST_F(TextLayoutTest, EmptyTextHasNoBoxButABreakMakesTwoLines)
{
    const TextLayout empty = layout("");
    EXPECT_EQ(empty.lineCount, 0);
    EXPECT_EQ(empty.width, 0);
    EXPECT_EQ(empty.height, 0);
    // A lone break has an empty line on each side of it, while empty text counts no line at all.
    EXPECT_EQ(layout("\n").lineCount, 2);
    EXPECT_TRUE(layout("\n").glyphs.empty());
}

TEST_F(TextLayoutTest, CarriageReturnLineFeedBreaksOnce)
{
    const TextLayout l = layout("a\r\nb");
    EXPECT_EQ(l.lineCount, 2);
    ASSERT_EQ(l.glyphs.size(), 2u);
    // The second glyph being b shows that the carriage return left no glyph of its own, and pen 0
    // that b starts a line.
    EXPECT_EQ(l.glyphs[1].codepoint, U'b');
    EXPECT_EQ(l.glyphs[1].penX, 0);
}

struct AlignCase {
    TextAlign align;
    float shareOfSpare;  // how much of the short line's spare width lies left of it
};

class TextAlignment : public TextLayoutTest, public testing::WithParamInterface<AlignCase> {};

TEST_P(TextAlignment, PlacesTheShortLineInTheBox)
{
    LayoutStyle style;
    style.align = GetParam().align;
    const TextLayout l = layout("WWWW\nii", style);
    const float lineWidth = 2 * font->glyph(U'i').advance + font->kerning(font->glyph(U'i').index, font->glyph(U'i').index);
    const float expected = (float(l.width) - lineWidth) * GetParam().shareOfSpare;
    ASSERT_EQ(l.glyphs.size(), 6u);
    // The break has no glyph, so index 4 is the first i after four W.
    EXPECT_NEAR(l.glyphs[4].penX, expected, 1.0f);
    EXPECT_EQ(l.glyphs[0].penX, 0) << "the widest line fills the box whatever the alignment";
}

INSTANTIATE_TEST_SUITE_P(Aligns, TextAlignment,
                         testing::Values(AlignCase{TextAlign::Left, 0}, AlignCase{TextAlign::Center, 0.5f},
                                         AlignCase{TextAlign::Right, 1}));

TEST_F(TextLayoutTest, LineHeightAndSpacingSetTheBaselineStep)
{
    struct Case {
        float lineHeight;
        float lineSpacing;
        float step;
    };
    // A line height of 0 means the font's own, and spacing is added to either: 40 and 4 step by
    // 44. The 18 case is smaller than the font size and must still be obeyed.
    for (const Case c : {Case{0, 0, font->lineHeight()}, Case{40, 0, 40}, Case{40, 4, 44}, Case{0, 4, font->lineHeight() + 4},
                         Case{18, 0, 18}}) {
        LayoutStyle style;
        style.lineHeight = c.lineHeight;
        style.lineSpacing = c.lineSpacing;
        const std::vector<int> lines = baselines(layout("A\nB\nC", style));
        ASSERT_EQ(lines.size(), 3u);
        EXPECT_NEAR(lines[1] - lines[0], c.step, 1.0f) << c.lineHeight << " + " << c.lineSpacing;
        // Two steps get the same one-pixel tolerance as one, so rounding must not add up from line
        // to line.
        EXPECT_NEAR(lines[2] - lines[0], 2 * c.step, 1.0f) << c.lineHeight << " + " << c.lineSpacing;
        EXPECT_NEAR(lines[0], font->ascender(), 1.0f);
    }
}

TEST_F(TextLayoutTest, KerningPullsPairsTogether)
{
    const Glyph& a = font->glyph(U'A');
    const Glyph& v = font->glyph(U'V');
    const float kern = font->kerning(a.index, v.index);
    // Without negative kerning for this pair the checks below would prove nothing.
    ASSERT_LT(kern, 0) << "the test font kerns A and V";
    const TextLayout l = layout("AV");
    ASSERT_EQ(l.glyphs.size(), 2u);
    EXPECT_EQ(l.glyphs[1].penX, int(std::lround(a.advance + kern)));
    EXPECT_LT(l.width, layout("A").width + layout("V").width);
}

} // namespace
