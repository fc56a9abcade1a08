// The generated fonts: TrueType files in both language folders with their licences, and the
// two number fonts that the stage interface and the pickup countdown draw with.
#include "support/DataRoot.h"
#include "support/TempFolder.h"

#include "engine/resource/BitmapFont.h"
#include "engine/resource/DataFolder.h"
#include "engine/resource/PngInfo.h"
#include "fonts/Fonts.h"

#include <gtest/gtest.h>

#include <ft2build.h>
#include FT_FREETYPE_H

#include <vector>

namespace {

// Checks the built fonts at three levels: raw bytes and licences, glyph coverage through FreeType,
// and the number fonts through the engine's own loader. The TrueType tests use full paths made
// from this folder. The number font tests use names relative to the engine's data root, so they
// need the DataFolderTest fixture. The last test leaves the build's data alone and runs the
// generator twice to compare its output.
std::filesystem::path dataFolder()
{
    return BRUSHTRAIL_TEST_DATA;
}

class DataFolderTest : public ::testing::Test {
protected:
    // The font cache is shared by the whole process, so it is emptied to keep one test's fonts out
    // of the next.
    void SetUp() override { engine::BitmapFontCache::instance().clear(); }

private:
    // Built with the fixture, before SetUp, and kept until the test body has ended.
    support::DataRoot m_root { dataFolder() };
};

const char* const kTrueTypeFiles[] = {
    "locale/fonts/en/fontr1.ttf",
    "locale/fonts/en/fontb1.ttf",
    "locale/fonts/kr/fontr1.ttf",
    "locale/fonts/kr/fontb1.ttf",
};

TEST(GeneratedFonts, TrueTypeFilesAreRealFontsWithALicenceBeside)
{
    for (const char* file : kTrueTypeFiles) {
        const auto path = dataFolder() / file;
        const auto bytes = support::readFile(path);
        ASSERT_GT(bytes.size(), 10000u) << file;
        // The sfnt version of a TrueType outline font.
        EXPECT_EQ(bytes.substr(0, 4), std::string("\x00\x01\x00\x00", 4)) << file;
        // Any file beside the font will do if its name starts with LICENSE and it holds more than
        // 100 bytes, which rules out an empty placeholder. Calling rfind with position 0 tests the
        // prefix only.
        bool licence = false;
        for (const auto& entry : std::filesystem::directory_iterator(path.parent_path()))
            licence = licence || (entry.path().filename().string().rfind("LICENSE", 0) == 0 && entry.file_size() > 100);
        EXPECT_TRUE(licence) << "no licence beside " << file;
    }
}

struct Coverage {
    const char* file;
    std::u32string characters;
};

// Each language folder's fonts draw the texts shown with them: English and Russian from
// "en", Korean from "kr" (with digits and Latin letters for mixed texts).
const Coverage kCoverage[] = {
    { "locale/fonts/en/fontr1.ttf", U"Az09!?\u0416\u044f\u0401" },
    { "locale/fonts/en/fontb1.ttf", U"Az09!?\u0416\u044f\u0401" },
    { "locale/fonts/kr/fontr1.ttf", U"Az09!?\uac00\ud55c\uae00" },
    { "locale/fonts/kr/fontb1.ttf", U"Az09!?\uac00\ud55c\uae00" },
};

TEST(GeneratedFonts, EachFolderCoversItsLanguages)
{
    FT_Library library = nullptr;
    ASSERT_EQ(FT_Init_FreeType(&library), 0);
    for (const auto& font : kCoverage) {
        FT_Face face = nullptr;
        ASSERT_EQ(FT_New_Face(library, (dataFolder() / font.file).c_str(), 0, &face), 0) << font.file;
        // FreeType returns glyph index 0 for a character the font does not map, which would be
        // drawn as the missing-glyph box.
        for (char32_t c : font.characters)
            EXPECT_NE(FT_Get_Char_Index(face, FT_ULong(c)), 0u)
                << font.file << " lacks U+" << std::hex << std::uint32_t(c);
        // Each face is closed before the next one opens, and the library goes last because faces
        // belong to it.
        FT_Done_Face(face);
    }
    FT_Done_FreeType(library);
}

// Adds the font file name as a parameter to the plain data folder fixture, so each test below runs
// once per number font.
class NumberFont : public DataFolderTest, public ::testing::WithParamInterface<const char*> { };

TEST_P(NumberFont, HasEveryDigitAndTheColonOnItsPage)
{
    const auto font = engine::loadBitmapFont(GetParam());
    ASSERT_TRUE(font.has_value());
    ASSERT_EQ(font->pages.size(), 1u);
    // Only the first bytes of the page are read. They hold the picture's width and height, which
    // is all the bounds checks need, so no pixels are decoded.
    const auto header = engine::DataFolder::readPrefix(font->pages[0], engine::kPngHeaderSize);
    ASSERT_TRUE(header.has_value()) << font->pages[0];
    const auto page = engine::readPngInfo(*header);
    ASSERT_TRUE(page.has_value());
    EXPECT_GT(font->lineHeight, 0);
    for (char32_t c : std::u32string(U"0123456789:")) {
        // Each glyph's rectangle must end within the page, and its offset plus height within the
        // line: an offset of 4 and a height of 30 need a line height of at least 34.
        const auto* glyph = font->glyph(c);
        ASSERT_NE(glyph, nullptr) << char(c);
        EXPECT_GT(glyph->rect.size.width, 0) << char(c);
        EXPECT_GT(glyph->rect.size.height, 0) << char(c);
        EXPECT_LE(glyph->rect.origin.x + glyph->rect.size.width, float(page->width)) << char(c);
        EXPECT_LE(glyph->rect.origin.y + glyph->rect.size.height, float(page->height)) << char(c);
        // The glyph sits inside the line, so labels of it line up.
        EXPECT_GE(glyph->offset.y, 0) << char(c);
        EXPECT_LE(glyph->offset.y + glyph->rect.size.height, font->lineHeight) << char(c);
    }
}

// A countdown must not shift sideways as its digits change.
TEST_P(NumberFont, DigitsShareOneAdvance)
{
    const auto font = engine::loadBitmapFont(GetParam());
    ASSERT_TRUE(font.has_value());
    // The zero sets the width that 1 to 9 must match exactly. The colon is left out and may have
    // its own advance.
    const float advance = font->glyph(U'0')->xAdvance;
    EXPECT_GT(advance, 0);
    for (char32_t c = U'1'; c <= U'9'; ++c)
        EXPECT_EQ(font->glyph(c)->xAdvance, advance) << char(c);
}

INSTANTIATE_TEST_SUITE_P(BothNumberFonts, NumberFont, ::testing::Values("level_numbers.fnt", "duration_numbers.fnt"),
    [](const ::testing::TestParamInfo<const char*>& param) {
        // Test names may not contain a dot, so "level_numbers.fnt" becomes "level_numbers".
        return std::string(param.param).substr(0, std::string(param.param).find('.'));
    });

TEST(GeneratedFonts, SameBytesOnEveryRun)
{
    const support::TempFolder root("brushtrail_fonts");
    ASSERT_TRUE(assetgen::generateFonts(root.path() / "a"));
    ASSERT_TRUE(assetgen::generateFonts(root.path() / "b"));
    // Paths are kept relative to the first output folder so that the same path can be looked up in
    // the second.
    std::vector<std::filesystem::path> files;
    for (const auto& entry : std::filesystem::recursive_directory_iterator(root.path() / "a"))
        if (entry.is_regular_file())
            files.push_back(std::filesystem::relative(entry.path(), root.path() / "a"));
    // The sum is 4 + 2 + 2 x 2 = 10. Checking it also keeps the comparison below from passing on
    // an empty list.
    EXPECT_EQ(files.size(), 10u) << "four fonts, two licences, two number fonts with their pages";
    for (const auto& file : files)
        EXPECT_TRUE(support::readFile(root.path() / "a" / file) == support::readFile(root.path() / "b" / file)) << file;
}

} // namespace
