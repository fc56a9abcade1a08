// Sprite sheets: the real TexturePacker exports in the shared fixtures, then aliases, the older
// formats and the cache's loading and removing of lists.
#include "support/DataRoot.h"
#include "support/SharedFixtures.h"

#include "engine/core/Log.h"
#include "engine/resource/SpriteFrameCache.h"

#include <gtest/gtest.h>

using engine::Rect;
using engine::Size;
using engine::SpriteFrameCache;
using engine::Vec2;

namespace {

// Checks how sprite sheet lists become named frames in the one shared cache. Tests on the fixture
// class load real exports through the data root; the others build small lists as text and hand
// them over with a made-up list path, which serves as the key for removal and as the base for
// texture names. Since the cache is a singleton, tests clear it before they load, and a frame left
// by an earlier test cannot satisfy a later lookup. Pointers returned by the cache are compared
// directly where a test needs to know that two names, or two loads, give the same frame.
constexpr const char* kTcc = "atlas/tcc_issue_1.plist";
constexpr const char* kGrossini = "atlas/grossini_anchors.plist";

// One expected frame. The list also decides which texture path is expected, and an empty anchor
// means the frame must report that it has none.
struct FrameCase {
    const char* list;
    const char* name;
    Rect rect;
    bool rotated;
    Vec2 offset;
    Size originalSize;
    std::optional<Vec2> anchor;
};

class SpriteSheetFixtures : public ::testing::Test {
protected:
    void SetUp() override
    {
        // A skip in SetUp keeps the test body from running, though TearDown still runs.
        SHARED_FIXTURES_OR_SKIP(fixtures);
        SpriteFrameCache::instance().clear();
    }
    void TearDown() override { SpriteFrameCache::instance().clear(); }
    // As a member it is constructed before SetUp and destroyed after TearDown, so it covers the
    // whole test body.
    support::DataRoot m_data { support::sharedFixtures() };
};

TEST_F(SpriteSheetFixtures, FramesOfBothFormatsReadAsExported)
{
    // Width and height are those of the upright picture even for rotated frames: dance_05 is 75 x
    // 109 here although it lies as 109 x 75 in the texture.
    const FrameCase cases[] = {
        {kTcc, "tcc_grossini_dance_01.png", {2, 79, 51, 109}, true, {0, -1}, {85, 121}, std::nullopt},
        {kTcc, "tcc_grossini_dance_05.png", {2, 2, 75, 109}, true, {-1, -1}, {85, 121}, std::nullopt},
        {kTcc, "tcc_grossini_dance_08.png", {2, 132, 51, 109}, false, {0, -1}, {85, 121}, std::nullopt},
        {kGrossini, "grossini_dance_01.png", {561, 1, 53, 111}, false, {0, -1}, {85, 121}, Vec2{0, 1}},
        {kGrossini, "grossini_dance_02.png", {159, 1, 65, 111}, false, {-6, -1}, {85, 121}, Vec2{0.5f, 1}},
        {kGrossini, "grossini_dance_04.png", {1, 1, 77, 111}, false, {-1, -1}, {85, 121}, Vec2{0, 0.5f}},
        {kGrossini, "grossini_dance_10.png", {427, 1, 65, 111}, false, {5, -1}, {85, 121}, Vec2{0.5f, 0.6f}},
        {kGrossini, "grossini_dance_12.png", {781, 1, 53, 109}, false, {0, -2}, {85, 121}, Vec2{0.5f, 0.6f}},
        {kGrossini, "grossini_dance_14.png", {836, 1, 53, 109}, false, {0, -2}, {85, 121}, Vec2{0.5f, 0.6f}},
    };
    auto& cache = SpriteFrameCache::instance();
    // Both lists stay loaded together; their frame names differ by prefix, so neither replaces the
    // other's frames.
    ASSERT_TRUE(cache.addFrames(kTcc));
    ASSERT_TRUE(cache.addFrames(kGrossini));
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const auto* frame = cache.frame(c.name);
        ASSERT_NE(frame, nullptr);
        EXPECT_EQ(frame->rect, c.rect);
        EXPECT_EQ(frame->rotated, c.rotated);
        EXPECT_EQ(frame->offset, c.offset);
        EXPECT_EQ(frame->originalSize, c.originalSize);
        EXPECT_EQ(frame->hasAnchor, c.anchor.has_value());
        if (c.anchor) {
            EXPECT_FLOAT_EQ(frame->anchor.x, c.anchor->x);
            EXPECT_FLOAT_EQ(frame->anchor.y, c.anchor->y);
        }
        EXPECT_EQ(frame->textureFile, std::string(c.list) == kTcc ? "atlas/tcc_issue_1.png" : "atlas/grossini_anchors.png");
        EXPECT_TRUE(frame->isValid());
    }
}

// A rotated frame lies on its side: the three frames only fit the 128 x 256 texture side by side
// without overlapping when rotated ones take h x w.
TEST_F(SpriteSheetFixtures, RotatedFramesOccupyHeightByWidth)
{
    auto& cache = SpriteFrameCache::instance();
    ASSERT_TRUE(cache.addFrames(kTcc));
    std::vector<Rect> regions;
    for (const char* name : {"tcc_grossini_dance_01.png", "tcc_grossini_dance_05.png", "tcc_grossini_dance_08.png"})
        regions.push_back(cache.frame(name)->textureRegion());
    // The origin stays at (2, 2) and only the sides swap, 75 x 109 becoming 109 x 75.
    EXPECT_EQ(regions[1], Rect(2, 2, 109, 75));
    const Rect texture(0, 0, 128, 256);
    // With sides swapped, dance_05 spans y 2 to 77, dance_01 spans 79 to 130 and dance_08, which
    // is upright, 132 to 241. Unswapped, dance_05 would reach y 111 and run into dance_01.
    for (std::size_t i = 0; i < regions.size(); ++i) {
        EXPECT_TRUE(texture.contains({regions[i].maxX(), regions[i].maxY()})) << i;
        // Starting at i + 1 compares each pair once and never a region with itself.
        for (std::size_t j = i + 1; j < regions.size(); ++j) {
            // The comparisons are strict, so regions that merely share an edge do not count as
            // overlapping.
            const bool overlap = regions[i].minX() < regions[j].maxX() && regions[j].minX() < regions[i].maxX() &&
                                 regions[i].minY() < regions[j].maxY() && regions[j].minY() < regions[i].maxY();
            EXPECT_FALSE(overlap) << i << " and " << j;
        }
    }
}

// Three frames reach past the size the metadata declares ({725,113}); they are kept as they are,
// since the texture's own size is what counts.
TEST_F(SpriteSheetFixtures, FramesPastTheDeclaredSizeAreKept)
{
    ASSERT_TRUE(SpriteFrameCache::instance().addFrames(kGrossini));
    // dance_14 is one that lies outside: its x of 836 is already past the declared width of 725.
    for (int i = 1; i <= 14; ++i) {
        // Numbers below 10 get a leading zero, so 1 gives grossini_dance_01.png and 14 stays as it
        // is.
        const std::string name = "grossini_dance_" + std::string(i < 10 ? "0" : "") + std::to_string(i) + ".png";
        EXPECT_NE(SpriteFrameCache::instance().frame(name), nullptr) << name;
    }
}

// Builds a whole list around the given frame entries. The extra text lands inside the metadata
// dictionary, after the format number, and is where tests name a texture; both strings are pasted
// in unescaped.
std::string sheet(const std::string& frames, int format, const std::string& metadataExtra = "")
{
    return R"(<?xml version="1.0" encoding="UTF-8"?><plist version="1.0"><dict><key>frames</key><dict>)" + frames +
           "</dict><key>metadata</key><dict><key>format</key><integer>" + std::to_string(format) + "</integer>" +
           metadataExtra + "</dict></dict></plist>";
}

// A format 3 entry with two aliases. It is rotated and not square, so that a missing swap of width
// and height would show.
const std::string kHero = R"(<key>hero.png</key><dict>
    <key>aliases</key><array><string>hero_idle.png</string><string>hero_0.png</string></array>
    <key>spriteOffset</key><string>{1,2}</string><key>spriteSize</key><string>{10,20}</string>
    <key>spriteSourceSize</key><string>{12,24}</string><key>textureRect</key><string>{{3,4},{10,20}}</string>
    <key>textureRotated</key><true/></dict>)";

TEST(SpriteFrameCache, AliasesResolveToTheirFrame)
{
    auto& cache = SpriteFrameCache::instance();
    cache.clear();
    // The texture name is relative to the list's folder: hero.png beside chars/hero.plist must
    // become chars/hero.png.
    ASSERT_TRUE(cache.addFramesFromText(sheet(kHero, 3, "<key>textureFileName</key><string>hero.png</string>"), "chars/hero.plist"));
    const auto* frame = cache.frame("hero.png");
    ASSERT_NE(frame, nullptr);
    // Compares addresses: an alias leads to the very same frame, not to an equal copy.
    EXPECT_EQ(cache.frame("hero_idle.png"), frame);
    EXPECT_EQ(cache.frame("hero_0.png"), frame);
    EXPECT_TRUE(frame->rotated);
    // textureRect gives 10 x 20 for the upright picture, and the rotated region takes 20 x 10 at
    // the same origin.
    EXPECT_EQ(frame->textureRegion(), Rect(3, 4, 20, 10));
    EXPECT_EQ(frame->textureFile, "chars/hero.png");
    EXPECT_FALSE(frame->hasAnchor);

    // Removal goes by list path and has to take the aliases along with the frame. The pointer
    // obtained above must not be used from here on.
    cache.removeFrames("chars/hero.plist");
    EXPECT_FALSE(cache.hasFrames("chars/hero.plist"));
    for (const char* name : {"hero.png", "hero_idle.png", "hero_0.png"})
        EXPECT_EQ(cache.frame(name), nullptr) << name;
}

TEST(SpriteFrameCache, OlderFormatsAndTextureNames)
{
    // An empty texturePath stands for a caller that names no texture.
    struct Case {
        const char* name;
        std::string text;
        const char* texturePath;
        Rect rect;
        Vec2 offset;
        Size originalSize;
        const char* textureFile;
    };
    // The rows fix the order in which the texture is chosen: the caller's path as given, then
    // realTextureFileName, then textureFileName, and last the list's own name with .png. Names
    // from the metadata are joined to the list's folder, so sub/named.png becomes
    // ui/sub/named.png. Where a frame states no source size, the size of its rect is expected, as
    // with {4, 4}.
    const Case cases[] = {
        {"format 0", sheet(R"(<key>f</key><dict><key>x</key><real>1</real><key>y</key><integer>2</integer>
            <key>width</key><real>3</real><key>height</key><real>4</real><key>offsetX</key><real>0.5</real>
            <key>offsetY</key><real>-1</real><key>originalWidth</key><real>5</real><key>originalHeight</key><real>6</real></dict>)", 0),
         "", {1, 2, 3, 4}, {0.5f, -1}, {5, 6}, "ui/list.png"},
        {"format 1", sheet(R"(<key>f</key><dict><key>frame</key><string>{{ 7, 8 }, { 9, 10 }}</string>
            <key>offset</key><string>{0,0}</string><key>sourceSize</key><string>{9,10}</string></dict>)", 1,
                           "<key>realTextureFileName</key><string>real.png</string><key>textureFileName</key><string>named.png</string>"),
         "", {7, 8, 9, 10}, {0, 0}, {9, 10}, "ui/real.png"},
        {"format 2, untrimmed, no source size", sheet(R"(<key>f</key><dict><key>frame</key><string>{{0,0},{4,4}}</string></dict>)", 2,
                                                      "<key>textureFileName</key><string>sub/named.png</string>"),
         "", {0, 0, 4, 4}, {0, 0}, {4, 4}, "ui/sub/named.png"},
        {"no metadata: format told by the keys",
         R"(<plist><dict><key>frames</key><dict><key>f</key><dict><key>frame</key><string>{{1,1},{2,3}}</string>
            <key>rotated</key><false/></dict></dict></dict></plist>)",
         "", {1, 1, 2, 3}, {0, 0}, {2, 3}, "ui/list.png"},
        {"texture given by the caller", sheet(R"(<key>f</key><dict><key>frame</key><string>{{0,0},{4,4}}</string></dict>)", 2,
                                              "<key>textureFileName</key><string>named.png</string>"),
         "other/override.png", {0, 0, 4, 4}, {0, 0}, {4, 4}, "other/override.png"},
    };
    auto& cache = SpriteFrameCache::instance();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Rows share one list path and one frame name, so without this the previous row's frame
        // could answer the lookup.
        cache.clear();
        ASSERT_TRUE(cache.addFramesFromText(c.text, "ui/list.plist", c.texturePath));
        const auto* frame = cache.frame("f");
        ASSERT_NE(frame, nullptr);
        EXPECT_EQ(frame->rect, c.rect);
        EXPECT_EQ(frame->offset, c.offset);
        EXPECT_EQ(frame->originalSize, c.originalSize);
        EXPECT_EQ(frame->textureFile, c.textureFile);
    }
    cache.clear();
}

TEST(SpriteFrameCache, RemovingAListKeepsFramesANewerListTookOver)
{
    auto& cache = SpriteFrameCache::instance();
    cache.clear();
    // The x of the rect marks which list a frame came from: 1 for a.plist, 2 for b.plist.
    const auto frameAt = [](int x) {
        return "<key>shared.png</key><dict><key>frame</key><string>{{" + std::to_string(x) + ",0},{4,4}}</string></dict>";
    };
    ASSERT_TRUE(cache.addFramesFromText(sheet(frameAt(1) + "<key>only_a.png</key><dict><key>frame</key><string>{{9,9},{1,1}}</string></dict>", 2), "a.plist"));
    ASSERT_TRUE(cache.addFramesFromText(sheet(frameAt(2), 2), "b.plist"));
    // The list loaded last wins a name that both define.
    EXPECT_EQ(cache.frame("shared.png")->rect.origin.x, 2);

    // Only frames still belonging to a.plist may go. only_a.png does, while shared.png passed to
    // b.plist when that was loaded.
    cache.removeFrames("a.plist");
    EXPECT_EQ(cache.frame("only_a.png"), nullptr);
    ASSERT_NE(cache.frame("shared.png"), nullptr);
    // Neither list names a texture, so b.png, taken from b.plist, shows who owns the frame now.
    EXPECT_EQ(cache.frame("shared.png")->textureFile, "b.png");
    EXPECT_TRUE(cache.hasFrames("b.plist"));
    cache.clear();
}

// Uses a real file without the fixture class, so it sets up the data root and clears the cache
// itself.
TEST(SpriteFrameCache, LoadingAListTwiceKeepsTheFirstLoad)
{
    SHARED_FIXTURES_OR_SKIP(fixtures);
    const support::DataRoot data(fixtures);
    auto& cache = SpriteFrameCache::instance();
    cache.clear();
    ASSERT_TRUE(cache.addFrames(kTcc));
    const auto* frame = cache.frame("tcc_grossini_dance_01.png");
    // Created after the first load, so the empty log speaks for the repeated one.
    engine::log::Capture capture;
    EXPECT_TRUE(cache.addFrames(kTcc));
    // The same address means the second call did not rebuild the frame, and pointers taken earlier
    // still hold.
    EXPECT_EQ(cache.frame("tcc_grossini_dance_01.png"), frame);
    EXPECT_TRUE(capture.lines().empty());
    cache.clear();
}

} // namespace
