// Bitmap-font labels: glyph quads from the .fnt metrics, kerning, lines, pages, missing files.
#include "TextTestData.h"
#include "support/SharedFixtures.h"

#include "engine/core/Log.h"
#include "engine/render/DrawList.h"
#include "engine/scene/BitmapLabel.h"

#include <gtest/gtest.h>

#include <string>

namespace {

using engine::BitmapLabel;
using engine::Rect;

// Lays out and draws labels with a tiny three-glyph font whose metrics are written out here, so
// the expected numbers can be worked out by hand. The fixture puts this text and a matching page
// picture into a scratch data folder, and the tests create labels from it, then compare sizes,
// quads, draw commands and log lines. Fonts and textures go through process-wide caches, which the
// fixture empties on both sides of each test.
constexpr const char* kNumbersFnt =
    "info face=\"Numbers\" size=32 bold=0 italic=0 charset=\"\" unicode=1 stretchH=100 smooth=1 aa=1 "
    "padding=0,0,0,0 spacing=1,1\n"
    "common lineHeight=40 base=32 scaleW=128 scaleH=64 pages=1 packed=0\n"
    "page id=0 file=\"numbers.png\"\n"
    "chars count=3\n"
    "char id=48 x=0 y=0 width=20 height=30 xoffset=1 yoffset=5 xadvance=22 page=0 chnl=15\n"
    "char id=49 x=20 y=0 width=12 height=30 xoffset=2 yoffset=5 xadvance=16 page=0 chnl=15\n"
    "char id=58 x=32 y=0 width=6 height=20 xoffset=0 yoffset=12 xadvance=8 page=0 chnl=15\n"
    "kernings count=1\n"
    "kerning first=48 second=49 amount=-3\n";

class BitmapLabelTest : public testing::Test {
protected:
    BitmapLabelTest()
    {
        // Both caches are emptied before the files are written, so a font or page cached under the
        // same path by an earlier test cannot stand in for the new one.
        engine::BitmapFontCache::instance().clear();
        engine::TextureCache::instance().clear();
        data.write("fonts/numbers.fnt", kNumbersFnt);
        data.writePng("fonts/numbers.png", 128, 64);
    }
    ~BitmapLabelTest() override
    {
        // Emptied again so that later tests in this process do not find entries whose files
        // belonged to this test's folder.
        engine::BitmapFontCache::instance().clear();
        engine::TextureCache::instance().clear();
    }

    texttest::ScratchDataFolder data;
};

TEST_F(BitmapLabelTest, LaysGlyphsOutFromTheFontMetricsWithKerning)
{
    const auto label = BitmapLabel::create("01", "fonts/numbers.fnt");
    ASSERT_TRUE(label);
    EXPECT_EQ(label->fontFile(), "fonts/numbers.fnt");
    // The width adds up advances, not glyph boxes: 22 for "0", -3 for the pair "01" and 16 for "1"
    // make 35. The height is one lineHeight.
    EXPECT_EQ(label->contentSize(), (engine::Size{22 - 3 + 16, 40}));
    ASSERT_EQ(label->glyphQuads().size(), 2u);
    // Offsets are measured down from the line's top; node space runs up.
    EXPECT_EQ(label->glyphQuads()[0].rect, (Rect{1, 40 - 5 - 30, 20, 30}));
    // The pen stands at 22 - 3 = 19 after kerning, and the xoffset of 2 puts the left edge at 21.
    // The bottom edge is 40 - 5 - 30 = 5.
    EXPECT_EQ(label->glyphQuads()[1].rect, (Rect{22 - 3 + 2, 40 - 5 - 30, 12, 30}));
    EXPECT_EQ(label->glyphQuads()[1].source, (Rect{20, 0, 12, 30}));
}

TEST_F(BitmapLabelTest, BreaksLinesAndSkipsCharactersTheFontLacks)
{
    struct Case {
        const char* text;
        engine::Size size;
        std::size_t quads;
    };
    // The widest line sets the width: "10" gives 16 + 22 = 38, with no kerning because the pair is
    // listed only as 0 then 1. The unknown "x" adds neither a quad nor an advance, so "0x0" is 22
    // + 22 = 44. A lone line break has no width but counts as two lines, 80 high.
    for (const Case c : {Case{"0\n10", {38, 80}, 3}, Case{"0x0", {44, 40}, 2}, Case{"1:0", {46, 40}, 3},
                         Case{"", {0, 0}, 0}, Case{"\n", {0, 80}, 0}}) {
        const auto label = BitmapLabel::create(c.text, "fonts/numbers.fnt");
        ASSERT_TRUE(label);
        EXPECT_EQ(label->contentSize(), c.size) << '"' << c.text << '"';
        EXPECT_EQ(label->glyphQuads().size(), c.quads) << '"' << c.text << '"';
    }
    const auto twoLines = BitmapLabel::create("0\n10", "fonts/numbers.fnt");
    EXPECT_EQ(twoLines->glyphQuads()[0].rect.minY(), 80 - 5 - 30) << "the first line is on top";
    EXPECT_EQ(twoLines->glyphQuads()[1].rect.minY(), 40 - 5 - 30);
}

TEST_F(BitmapLabelTest, SetStringLaysOutTheNewText)
{
    const auto label = BitmapLabel::create("0", "fonts/numbers.fnt");
    ASSERT_TRUE(label);
    label->setString("0:11");
    EXPECT_EQ(label->string(), "0:11");
    // The colon stands between "0" and the first "1", so the kerning pair does not apply and the
    // advances simply add up to 62.
    EXPECT_EQ(label->contentSize().width, 22 + 8 + 16 + 16);
    EXPECT_EQ(label->glyphQuads().size(), 4u);
}

TEST_F(BitmapLabelTest, DrawsOneQuadPerGlyphFromItsPage)
{
    const auto label = BitmapLabel::create("10", "fonts/numbers.fnt");
    ASSERT_TRUE(label);
    engine::DrawList list;
    engine::DrawState state;
    state.transform = engine::AffineTransform::scaling(0.5f, 0.5f);
    state.color = {247, 136, 6};
    label->draw(list, state);
    ASSERT_EQ(list.commands().size(), 1u) << "glyphs of one page batch together";
    // Two glyphs with two triangles each take 12 indices, while their corners are shared, which
    // leaves 8 vertices.
    EXPECT_EQ(list.commands()[0].indexCount, 12u);
    const auto page = engine::TextureCache::instance().get("fonts/numbers.png");
    EXPECT_EQ(list.commands()[0].texture, page.get());
    ASSERT_EQ(list.vertices().size(), 8u);
    // Each quad stores its top left corner at index 3 and its bottom right at index 1. For "1" the
    // top left is at x = 2 and y = 40 - 5 = 35 before the transform, so scaling by 0.5 gives (1,
    // 17.5).
    const engine::Vertex& topLeftOfOne = list.vertices()[3];
    EXPECT_EQ(topLeftOfOne.uv, (engine::Vec2{20.0f / 128, 0}));
    EXPECT_EQ(list.vertices()[1].uv, (engine::Vec2{32.0f / 128, 30.0f / 64}));
    EXPECT_EQ(topLeftOfOne.position, (engine::Vec2{1, 35 * 0.5f}));
    EXPECT_EQ(topLeftOfOne.color, state.vertexColor());
}

TEST_F(BitmapLabelTest, GlyphsOfASecondPageUseThatPage)
{
    SHARED_FIXTURES_OR_SKIP(fixtures);
    data.copy(fixtures / "fonts/multipagefont.fnt", "fonts/multipagefont.fnt");
    data.writePng("fonts/multipagefont1.png", 256, 256);
    data.writePng("fonts/multipagefont2.png", 256, 256);
    const auto label = BitmapLabel::create("R", "fonts/multipagefont.fnt");
    ASSERT_TRUE(label);
    ASSERT_EQ(label->glyphQuads().size(), 1u);
    // Pages count from 0, so page 1 is the second picture, which the draw command below has to
    // use.
    EXPECT_EQ(label->glyphQuads()[0].page, 1);
    engine::DrawList list;
    label->draw(list, {});
    ASSERT_EQ(list.commands().size(), 1u);
    EXPECT_EQ(list.commands()[0].texture, engine::TextureCache::instance().get("fonts/multipagefont2.png").get());
}

TEST_F(BitmapLabelTest, AMissingFontOrPageGivesNoLabel)
{
    // The 11 replaced characters are the length of "numbers.png". The font file itself is valid;
    // only the page it names was never written.
    data.write("fonts/nopage.fnt", std::string(kNumbersFnt).replace(std::string(kNumbersFnt).find("numbers.png"), 11, "absent.png"));
    engine::log::Capture capture;
    EXPECT_FALSE(BitmapLabel::create("1", "fonts/level_numbers.fnt"));
    EXPECT_TRUE(capture.contains("level_numbers.fnt"));
    EXPECT_FALSE(BitmapLabel::create("1", "fonts/nopage.fnt"));
    EXPECT_TRUE(capture.contains("absent.png"));
}

} // namespace
