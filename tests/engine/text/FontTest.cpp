// Fonts: loading by data path and by file, sharing, size, and files that are missing or not fonts.
#include "TextTestData.h"

#include "engine/core/Log.h"
#include "engine/text/Font.h"

#include <gtest/gtest.h>

namespace {

using engine::text::Font;

// Loads fonts by data path and by plain file path, and checks sharing, metrics, glyph boxes and
// failures. Tests that use data paths first set up a scratch folder to resolve them against; the
// others open the test font directly. Comparisons between two fonts or two glyphs use loose
// bounds, because rasterising rounds to whole pixels.
TEST(Font, DataPathLoadsTheFileBelowTheDataFolder)
{
    const texttest::ScratchDataFolder data;
    data.copy(texttest::kDejaVu, "locale/fonts/en/fontr1.ttf");
    const auto font = Font::load("locale/fonts/en/fontr1.ttf", 18);
    ASSERT_TRUE(font);
    EXPECT_NE(font->glyph(U'A').index, 0u);
    EXPECT_EQ(Font::load("locale/fonts/en/fontr1.ttf", 18), font) << "the same file and size are shared";
    EXPECT_NE(Font::load("locale/fonts/en/fontr1.ttf", 24), font);
}

TEST(Font, MetricsAndGlyphsGrowWithTheSize)
{
    const auto small = Font::loadFile(texttest::kDejaVu, 12);
    const auto large = Font::loadFile(texttest::kDejaVu, 48);
    ASSERT_TRUE(small && large);
    // The size grows fourfold from 12 to 48; asking for more than threefold leaves room for
    // rounding at the small size.
    EXPECT_GT(large->ascender(), 3 * small->ascender());
    EXPECT_GT(large->lineHeight(), 3 * small->lineHeight());
    EXPECT_GT(large->glyph(U'M').height, 3 * small->glyph(U'M').height);
    EXPECT_GE(small->lineHeight(), small->ascender() + small->descender() - 1);
}

TEST(Font, AnOutlineGlyphCoversMoreThanItsFill)
{
    const auto font = Font::loadFile(texttest::kDejaVu, 32);
    ASSERT_TRUE(font);
    const auto& fill = font->glyph(U'O');
    const auto& band = font->glyph(U'O', 3);
    // Three pixels on both sides would add 6. Asking for 5, and for 2 on the left, allows one
    // pixel of rounding. The advance must not change, or outlined text would be spaced
    // differently.
    EXPECT_GE(band.width, fill.width + 5);
    EXPECT_GE(band.height, fill.height + 5);
    EXPECT_LE(band.left, fill.left - 2);
    EXPECT_FLOAT_EQ(band.advance, fill.advance);
}

TEST(Font, MissingOrBrokenFilesGiveNoFontAndLogOncePerFile)
{
    const texttest::ScratchDataFolder data;
    data.write("locale/fonts/en/broken.ttf", "this is not a font");
    engine::log::Capture capture;
    EXPECT_FALSE(Font::load("locale/fonts/en/nowhere.ttf", 18));
    EXPECT_FALSE(Font::load("locale/fonts/en/nowhere.ttf", 18));
    EXPECT_FALSE(Font::load("locale/fonts/en/broken.ttf", 18));
    EXPECT_FALSE(Font::loadFile("/nonexistent/brushtrail/font.ttf", 18));
    // Four loads fail but only three lines appear, since the second request for "nowhere.ttf"
    // repeats a file already reported.
    ASSERT_EQ(capture.lines().size(), 3u);
    EXPECT_TRUE(capture.contains("nowhere.ttf"));
    EXPECT_TRUE(capture.contains("broken.ttf"));
    EXPECT_TRUE(capture.contains("/nonexistent/brushtrail/font.ttf"));
}

} // namespace
