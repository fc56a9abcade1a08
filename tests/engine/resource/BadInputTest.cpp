// Missing, truncated and malformed sprite sheets, fonts and particle files: each gives no result
// and exactly one log line naming the file, never a crash.
#include "support/Files.h"
#include "support/SharedFixtures.h"
#include "support/TempDataFolder.h"

#include "engine/core/Log.h"
#include "engine/resource/BitmapFont.h"
#include "engine/resource/ParticleDescription.h"
#include "engine/resource/SpriteFrameCache.h"

#include <gtest/gtest.h>

namespace {

// Feeds broken sprite sheets, bitmap fonts and particle files to their loaders and expects no
// result and one log line with the path. Small builder functions supply the surrounding text, so a
// case spells out little more than its own defect, and load() reduces the three loaders to one
// bool. expectNoResultAndOneLogLine() writes the cases into a temporary data folder and runs them
// in turn. Sheets go through the shared SpriteFrameCache, which is why the tests clear it before
// loading.
enum class Kind { Sheet, Font, Particle };

// The name is used only in failure traces, so it may contain spaces and repeat between kinds, as
// "missing" does.
struct BadCase {
    Kind kind;
    std::string name;
    std::optional<std::string> content; // nullopt: the file does not exist
};

// Fonts and particle descriptions are dropped once loaded, while a sheet that loads stays in the
// shared cache.
bool load(Kind kind, const std::string& path)
{
    switch (kind) {
    case Kind::Sheet: {
        auto& cache = engine::SpriteFrameCache::instance();
        const bool loaded = cache.addFrames(path);
        // A list that failed must not be remembered as loaded, nor a loaded one forgotten, so the
        // cache's two answers are compared for each sheet.
        if (cache.hasFrames(path) != loaded)
            ADD_FAILURE() << "hasFrames disagrees with addFrames";
        return loaded;
    }
    case Kind::Font: return engine::loadBitmapFont(path).has_value();
    case Kind::Particle: return engine::loadParticleDescription(path).has_value();
    }
    return false;
}

// Keeps the text before the marker plus the first keep characters of the marker itself; 0 drops
// the marker and what follows it.
std::string cutAfter(const std::string& text, const std::string& marker, std::size_t keep)
{
    const auto at = text.find(marker);
    // If a fixture no longer contains the marker, npos + 0 would return the whole text and npos +
    // 12 would wrap round to 11 characters, so the case would no longer test its cut.
    EXPECT_NE(at, std::string::npos) << marker;
    return text.substr(0, at + keep);
}

std::string plist(const std::string& body) { return "<?xml version=\"1.0\"?><plist version=\"1.0\">" + body + "</plist>"; }

// The default metadata declares format 2, the layout frame2() writes. Cases about other formats
// pass their own metadata.
std::string sheet(const std::string& frames, const std::string& metadata = "<key>format</key><integer>2</integer>")
{
    return plist("<dict><key>frames</key><dict>" + frames + "</dict><key>metadata</key><dict>" + metadata + "</dict></dict>");
}

// A frame rectangle is all that a format 2 entry needs: ABadSheetLeavesLoadedFramesAlone loads
// such a sheet with success.
std::string frame2(const std::string& rect) { return "<key>f.png</key><dict><key>frame</key><string>" + rect + "</string></dict>"; }

// Together with kGlyph this gives one line of each sort that the "no common line", "no page" and
// "no glyph" cases leave out. Both are plain char pointers, so one operand has to become a
// std::string before they can be joined with +.
const char* kFontHead = "common lineHeight=10 base=8\npage id=0 file=\"p.png\"\n";
const char* kGlyph = "char id=65 x=0 y=0 width=4 height=4 xoffset=0 yoffset=0 xadvance=5 page=0\n";

// The extra keys come after the defaults, so some cases repeat a key: "no particles" has
// maxParticles 10 and then 0. Such a case relies on the loader using the later value or refusing
// the repeat.
std::string particle(const std::string& keys)
{
    return plist("<dict><key>maxParticles</key><integer>10</integer><key>particleLifespan</key><real>1</real>"
                 "<key>textureFileName</key><string>p.png</string>" + keys + "</dict>");
}

// Third-party files cut short.
std::vector<BadCase> truncatedFixtures(const std::filesystem::path& fixtures)
{
    const std::string tcc = support::readFile(fixtures / "atlas/tcc_issue_1.plist");
    const std::string chinese = support::readFile(fixtures / "fonts/bitmapFontChinese.fnt");
    const std::string multipage = support::readFile(fixtures / "fonts/multipagefont.fnt");
    const std::string butterfly = support::readFile(fixtures / "particles/ButterFlyYFlipped.plist");
    using K = Kind;
    // The cuts before the end tag keep the content and lose only the closing </plist>. In the
    // multi-page font, 22 characters of the kerning marker end in "sec", inside the key second,
    // and 12 characters of the page marker end in file="multip, inside an open quote.
    return {
        {K::Sheet, "truncated at half", tcc.substr(0, tcc.size() / 2)},
        {K::Sheet, "truncated before the end tag", cutAfter(tcc, "</plist>", 0)},
        {K::Font, "truncated before the glyphs", cutAfter(chinese, "chars count", 0)},
        {K::Font, "truncated inside a key", cutAfter(multipage, "kerning first=121  second=44", 22)},
        {K::Font, "truncated inside a quote", cutAfter(multipage, "file=\"multipagefont2", 12)},
        {K::Particle, "truncated at half", butterfly.substr(0, butterfly.size() / 2)},
        {K::Particle, "truncated before the end tag", cutAfter(butterfly, "</plist>", 0)},
    };
}

// "missing" has no content and "empty" has an empty one, so an absent file and a file of zero
// length are separate cases for each kind. Among the sheets, 1e30 and nan parse as floating-point
// numbers but cannot serve as a pixel size, so checking the syntax alone is not enough.
std::vector<BadCase> badCases()
{
    using K = Kind;
    // The binary font needs its explicit length of 16, because a string built from the pointer
    // alone would end at the first zero byte, after 8. Id 1114112 is 0x110000, one past the last
    // Unicode code point, and "gap in the pages" lists pages 0 and 2 without 1.
    return {
        {K::Sheet, "missing", std::nullopt},
        {K::Sheet, "empty", ""},
        {K::Sheet, "not xml", "frames: none"},
        {K::Sheet, "root is an array", plist("<array/>")},
        {K::Sheet, "no frames key", plist("<dict><key>metadata</key><dict/></dict>")},
        {K::Sheet, "frames is an array", plist("<dict><key>frames</key><array/></dict>")},
        {K::Sheet, "no frame at all", sheet("")},
        {K::Sheet, "frame is a string", sheet("<key>f.png</key><string>{{0,0},{1,1}}</string>")},
        {K::Sheet, "rect with three numbers", sheet(frame2("{{1,2},{3}}"))},
        {K::Sheet, "rect with a word", sheet(frame2("{{1,2},{3,four}}"))},
        {K::Sheet, "negative width", sheet(frame2("{{0,0},{-4,4}}"))},
        {K::Sheet, "zero height", sheet(frame2("{{0,0},{4,0}}"))},
        {K::Sheet, "huge width", sheet(frame2("{{0,0},{1e30,4}}"))},
        {K::Sheet, "not a number", sheet(frame2("{{0,0},{nan,4}}"))},
        {K::Sheet, "unreadable offset", sheet("<key>f.png</key><dict><key>frame</key><string>{{0,0},{4,4}}</string>"
                                               "<key>offset</key><string>{left,0}</string></dict>")},
        {K::Sheet, "rotated is a string", sheet("<key>f.png</key><dict><key>frame</key><string>{{0,0},{4,4}}</string>"
                                                 "<key>rotated</key><string>yes</string></dict>")},
        {K::Sheet, "unreadable anchor", sheet("<key>f.png</key><dict><key>frame</key><string>{{0,0},{4,4}}</string>"
                                               "<key>anchor</key><string>{0.5}</string></dict>")},
        {K::Sheet, "unknown format", sheet(frame2("{{0,0},{4,4}}"), "<key>format</key><integer>7</integer>")},
        {K::Sheet, "format 3 without textureRect", sheet("<key>f.png</key><dict><key>spriteSize</key><string>{1,1}</string></dict>",
                                                          "<key>format</key><integer>3</integer>")},
        {K::Sheet, "format 0 without width", sheet("<key>f.png</key><dict><key>x</key><real>0</real></dict>",
                                                    "<key>format</key><integer>0</integer>")},

        {K::Font, "missing", std::nullopt},
        {K::Font, "empty", ""},
        {K::Font, "binary", std::string("\x89PNG\r\n\x1a\n\0\0\0\rIHDR", 16)},
        {K::Font, "no common line", std::string("page id=0 file=\"p.png\"\n") + kGlyph},
        {K::Font, "no page", std::string("common lineHeight=10 base=8\n") + kGlyph},
        {K::Font, "no glyph", kFontHead},
        {K::Font, "glyph on an unlisted page", std::string(kFontHead) + "char id=65 x=0 y=0 width=4 height=4 xoffset=0 yoffset=0 xadvance=5 page=3\n"},
        {K::Font, "gap in the pages", std::string(kFontHead) + "page id=2 file=\"q.png\"\n" + kGlyph},
        {K::Font, "huge page id", std::string(kFontHead) + "page id=5000000 file=\"q.png\"\n" + kGlyph},
        {K::Font, "page without file", std::string("common lineHeight=10\npage id=0\n") + kGlyph},
        {K::Font, "id is a word", std::string(kFontHead) + "char id=abc x=0 y=0 width=4 height=4 xoffset=0 yoffset=0 xadvance=5\n"},
        {K::Font, "id past unicode", std::string(kFontHead) + "char id=1114112 x=0 y=0 width=4 height=4 xoffset=0 yoffset=0 xadvance=5\n"},
        {K::Font, "negative width", std::string(kFontHead) + "char id=65 x=0 y=0 width=-4 height=4 xoffset=0 yoffset=0 xadvance=5\n"},
        {K::Font, "glyph without advance", std::string(kFontHead) + "char id=65 x=0 y=0 width=4 height=4 xoffset=0 yoffset=0\n"},
        {K::Font, "empty value", std::string(kFontHead) + "char id= x=0 y=0 width=4 height=4 xoffset=0 yoffset=0 xadvance=5\n"},
        {K::Font, "lineHeight is a word", std::string("common lineHeight=tall\npage id=0 file=\"p.png\"\n") + kGlyph},
        {K::Font, "kerning without amount", std::string(kFontHead) + kGlyph + "kerning first=65 second=65\n"},

        {K::Particle, "missing", std::nullopt},
        {K::Particle, "empty", ""},
        {K::Particle, "not xml", "maxParticles = 10"},
        {K::Particle, "root is an array", plist("<array/>")},
        {K::Particle, "no particles", particle("<key>maxParticles</key><integer>0</integer>")},
        {K::Particle, "too many particles", particle("<key>maxParticles</key><integer>5000000</integer>")},
        {K::Particle, "unknown emitter", particle("<key>emitterType</key><integer>3</integer>")},
        {K::Particle, "unknown blend factor", particle("<key>blendFuncSource</key><integer>12345</integer>")},
        {K::Particle, "angle is a word", particle("<key>angle</key><string>up</string>")},
        {K::Particle, "speed is a bool", particle("<key>speed</key><true/>")},
        {K::Particle, "speed is infinite", particle("<key>speed</key><real>inf</real>")},
        {K::Particle, "negative lifespan", particle("<key>particleLifespan</key><real>-2</real>")},
        {K::Particle, "no picture", plist("<dict><key>maxParticles</key><integer>10</integer></dict>")},
    };
}

// Loads each case from a file of its own in a fresh data folder.
void expectNoResultAndOneLogLine(const std::vector<BadCase>& cases)
{
    support::TempDataFolder data;
    // Both callers number their files from 0, so bad/case0.plist occurs in each run; clearing
    // keeps one run's cache from answering for the other.
    engine::SpriteFrameCache::instance().clear();
    int index = 0;
    for (const auto& c : cases) {
        const char* extension = c.kind == Kind::Font ? ".fnt" : ".plist";
        // A path of its own per case means that neither the cache nor the log check can mistake
        // one case for another. The number advances for missing files too, so it equals the
        // position in the list.
        const std::string path = "bad/case" + std::to_string(index++) + extension;
        SCOPED_TRACE(path + ": " + c.name);
        // Without content nothing is written, and the loader meets a path that does not exist.
        if (c.content)
            data.write(path, *c.content);
        // Created after the file is written and destroyed with the iteration, so it counts the
        // lines of this one load.
        engine::log::Capture capture;
        EXPECT_FALSE(load(c.kind, path));
        // Stops here when the count is wrong, because the message of the next check reads the
        // first line.
        ASSERT_EQ(capture.lines().size(), 1u);
        EXPECT_TRUE(capture.contains(path)) << capture.lines()[0];
    }
}

// These cases are built from strings in this file, so they run without the shared fixtures.
TEST(BadInput, GivesNoResultAndOneLogLine)
{
    expectNoResultAndOneLogLine(badCases());
}

// Kept apart from the test above because only these cases need the third-party files.
TEST(BadInput, TruncatedFixturesGiveNoResultAndOneLogLine)
{
    SHARED_FIXTURES_OR_SKIP(fixtures);
    expectNoResultAndOneLogLine(truncatedFixtures(fixtures));
}

// A bad list does not disturb the frames of lists already loaded.
TEST(BadInput, ABadSheetLeavesLoadedFramesAlone)
{
    support::TempDataFolder data;
    auto& cache = engine::SpriteFrameCache::instance();
    cache.clear();
    data.write("good.plist", sheet(frame2("{{0,0},{4,4}}")));
    // The bad list repeats f.png with a valid entry before the broken g.png. A loader that stored
    // frames while still reading would already have replaced the good f.png when it reached the
    // error.
    data.write("bad.plist", sheet(frame2("{{0,0},{4,4}}") + "<key>g.png</key><string>oops</string>"));
    ASSERT_TRUE(cache.addFrames("good.plist"));
    engine::log::Capture capture;
    EXPECT_FALSE(cache.addFrames("bad.plist"));
    ASSERT_NE(cache.frame("f.png"), nullptr);
    // The sheets name no texture, so the name comes from the list file: good.plist gives good.png.
    // Finding bad.png here would mean that the failed list had overwritten the frame.
    EXPECT_EQ(cache.frame("f.png")->textureFile, "good.png");
    EXPECT_EQ(cache.frame("g.png"), nullptr);
    // The cache outlives this test, so the frames loaded here must not stay behind for others.
    cache.clear();
}

} // namespace
