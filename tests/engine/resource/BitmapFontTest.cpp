// Bitmap fonts: the two real .fnt exports in the shared fixtures, and the format's corners.
#include "support/SharedFixtures.h"
#include "support/TempDataFolder.h"

#include "engine/core/Log.h"
#include "engine/resource/BitmapFont.h"

#include <gtest/gtest.h>

using engine::BitmapFont;
using engine::Rect;
using engine::Vec2;

namespace {

// Compares parsed bitmap fonts with values written out by hand. The fixture fonts are loaded
// through the data folder and checked for face, metrics, pages, sample glyphs and kerning; a small
// font held in a string covers the format's odd corners through parseBitmapFont() directly. The
// last test follows BitmapFontCache through a failed read, a successful one and a repeat.
struct GlyphCase {
    char32_t codePoint;
    Rect rect;
    Vec2 offset;
    float xAdvance;
    int page;
};

struct FontCase {
    const char* path;
    const char* face;
    float lineHeight;
    float base;
    std::vector<std::string> pages;
    std::size_t glyphCount; // lines present, not the declared count
    std::size_t kerningCount;
    std::vector<GlyphCase> glyphs;
    // First code point, second code point, expected amount; the order of the two matters.
    std::tuple<char32_t, char32_t, float> kerning;
};

TEST(BitmapFont, ReadsTheFixtureFontsAsWritten)
{
    // Page names are expected with the font's own folder in front. The space in the first font has
    // an empty rectangle but still counts as a glyph, with an advance of 15. That font has no
    // kerning pairs, so A followed by V must give 0.
    const FontCase cases[] = {
        {"fonts/bitmapFontChinese.fnt", "\u534e\u5eb7\u6d77\u62a5\u4f53W12(P)", 37, 28, {"fonts/bitmapFontChinese.png"}, 205, 0,
         {{35937, {0, 0, 33, 36}, {0, -1}, 36, 0}, {65306, {205, 330, 13, 24}, {2, 8}, 36, 0}, {U'A', {160, 302, 30, 28}, {-2, 4}, 29, 0},
          {U' ', {0, 0, 0, 0}, {0, 28}, 15, 0}},
         {U'A', U'V', 0}},
        {"fonts/multipagefont.fnt", "ArialMT", 37, 29, {"fonts/multipagefont1.png", "fonts/multipagefont2.png"}, 189, 87,
         {{255, {0, 0, 17, 32}, {1, 5}, 16, 0}, {U'A', {225, 0, 24, 24}, {0, 6}, 21, 1}, {U'R', {0, 0, 22, 24}, {3, 6}, 23, 1}},
         {121, 44, -2}},
    };
    SHARED_FIXTURES_OR_SKIP(fixtures);
    // Has to be a named object: a temporary would be destroyed at the end of this statement,
    // before the fonts are loaded.
    const support::DataRoot data(fixtures);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.path);
        // Starts before the load, so the check below shows that a good font logs nothing.
        engine::log::Capture capture;
        const auto font = engine::loadBitmapFont(c.path);
        ASSERT_TRUE(font);
        EXPECT_TRUE(capture.lines().empty());
        EXPECT_EQ(font->face, c.face);
        EXPECT_EQ(font->lineHeight, c.lineHeight);
        EXPECT_EQ(font->base, c.base);
        EXPECT_EQ(font->pages, c.pages);
        EXPECT_EQ(font->glyphs.size(), c.glyphCount);
        EXPECT_EQ(font->kerningCount(), c.kerningCount);
        for (const auto& expected : c.glyphs) {
            // Converted to an integer because C++20 has no stream output for char32_t.
            SCOPED_TRACE(std::uint32_t{expected.codePoint});
            const auto* glyph = font->glyph(expected.codePoint);
            ASSERT_NE(glyph, nullptr);
            EXPECT_EQ(glyph->rect, expected.rect);
            EXPECT_EQ(glyph->offset, expected.offset);
            EXPECT_EQ(glyph->xAdvance, expected.xAdvance);
            EXPECT_EQ(glyph->page, expected.page);
        }
        const auto [first, second, amount] = c.kerning;
        EXPECT_EQ(font->kerning(first, second), amount);
        // Kerning depends on order: in the second font "y" then "," gives -2, and "," then "y"
        // gives 0.
        EXPECT_EQ(font->kerning(second, first), 0.0f);
        // A code point that the font lacks gives a null pointer, not a substitute glyph.
        EXPECT_EQ(font->glyph(0x1F600), nullptr);
    }
}

// The multi-page fixture has CRLF line ends; the same text with LF reads the same.
TEST(BitmapFont, LineEndsDoNotMatter)
{
    SHARED_FIXTURES_OR_SKIP(fixtures);
    const support::DataRoot data(fixtures);
    const auto crlf = engine::DataFolder::readText("fonts/multipagefont.fnt");
    ASSERT_TRUE(crlf);
    // If the fixture lost its CRLF line ends, both parses would read the same text and the test
    // would prove nothing.
    ASSERT_NE(crlf->find("\r\n"), std::string::npos);
    std::string lf;
    for (char ch : *crlf)
        if (ch != '\r')
            lf.push_back(ch);
    // Both calls get the same path, since page names are built from it and would otherwise differ.
    const auto a = engine::parseBitmapFont(*crlf, "fonts/multipagefont.fnt");
    const auto b = engine::parseBitmapFont(lf, "fonts/multipagefont.fnt");
    ASSERT_TRUE(a && b);
    EXPECT_EQ(a->pages, b->pages);
    EXPECT_EQ(a->glyphs.size(), b->glyphs.size());
    EXPECT_EQ(a->kerningCount(), b->kerningCount());
    // Equal counts would not reveal a misread number, so one amount is compared by value in both
    // results.
    EXPECT_EQ(a->kerning(114, 46), -2.0f);
    EXPECT_EQ(b->kerning(114, 46), -2.0f);
}

// Packs several corners into one font: spaces inside quoted values, a glyph with id -1, a quote
// character inside quotes, a glyph without a page key, and a last line without a newline.
const char* kSmallFont = "info face=\"Small Face\" size=-20 padding=0,0,0,0\n"
                         "common lineHeight=20 base=16 scaleW=64 scaleH=64 pages=1\n"
                         "page id=0 file=\"small pics/page 0.png\"\n"
                         "char id=-1 x=0 y=0 width=4 height=4 xoffset=0 yoffset=0 xadvance=4 page=0\n"
                         "char id=34 x=1 y=2 width=3 height=4 xoffset=0 yoffset=1 xadvance=5 page=0 letter=\"\"\"\n"
                         "char id=128512 x=8 y=0 width=16 height=16 xoffset=0 yoffset=0 xadvance=17\n"
                         "kerning first=34 second=128512 amount=1.5";

TEST(BitmapFont, QuotesSpacesMissingGlyphAndLastLineWithoutNewline)
{
    const auto font = engine::parseBitmapFont(kSmallFont, "fonts/small.fnt");
    ASSERT_TRUE(font);
    EXPECT_EQ(font->face, "Small Face");
    EXPECT_EQ(font->pages, std::vector<std::string>{"fonts/small pics/page 0.png"});
    // Three char lines give two glyphs, because the one with id -1 is not kept among them.
    EXPECT_EQ(font->glyphs.size(), 2u);
    ASSERT_NE(font->glyph(U'"'), nullptr);
    EXPECT_EQ(font->glyph(U'"')->xAdvance, 5);
    ASSERT_NE(font->glyph(0x1F600), nullptr);
    // The line for this glyph has no page key, which must read as page 0.
    EXPECT_EQ(font->glyph(0x1F600)->page, 0);
    // This pair stands on the unterminated last line, and its fraction must survive.
    EXPECT_EQ(font->kerning(U'"', 0x1F600), 1.5f);
}

TEST(BitmapFontCache, ReadsEachFontOnceAndRetriesFailures)
{
    support::TempDataFolder data;
    auto& cache = engine::BitmapFontCache::instance();
    cache.clear();
    {
        engine::log::Capture capture;
        // The file is not written yet, so this read fails and logs once. The same path is asked
        // for again below, which shows that the failure was not remembered.
        EXPECT_EQ(cache.get("fonts/small.fnt"), nullptr);
        EXPECT_EQ(capture.lines().size(), 1u);
    }
    data.write("fonts/small.fnt", kSmallFont);
    const auto* font = cache.get("fonts/small.fnt");
    ASSERT_NE(font, nullptr);
    // The same pointer means that the second call returned the stored font instead of building
    // another.
    EXPECT_EQ(cache.get("fonts/small.fnt"), font);
    cache.clear();
}

} // namespace
