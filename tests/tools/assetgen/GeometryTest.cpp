// The sizes, slices and shapes the game relies on when it places or cuts generated pictures.
#include "GeneratedData.h"

#include "engine/resource/DataFolder.h"
#include "engine/resource/SpriteFrameCache.h"

#include <gtest/gtest.h>

#include <string>

namespace {

using assettest::findFrame;
using assettest::frameAlpha;
using assettest::picture;

// Checks the generated pictures against the sizes and solid or empty spots that drawing code
// depends on. Atlas frames are looked up by name in the cache that the suite's setup fills, and
// frameAlpha reads them in untrimmed coordinates. Standalone pictures come from picture and are
// read directly by pixel index. In both cases rows count downwards from the top. Null frames and
// empty pictures end a test with ASSERT before a pixel is read, while EXPECT lets the other checks
// of a table go on.
class AssetGeometry : public ::testing::Test {
protected:
    // Runs once for the whole suite, since the frame cache outlives each single test.
    static void SetUpTestSuite() { ASSERT_TRUE(assettest::loadAllAtlases()); }
};

struct FrameSize {
    const char* name;
    int width; // 0: any
    int height; // 0: any
};

TEST_F(AssetGeometry, FramesHaveTheSizesTheirPlacementAssumes)
{
    const FrameSize sizes[] = {
        { "stage_exit_door1.png", 60, 140 }, // slides inside the gate's 60 x 140 window
        { "stage_exit_in1.png", 60, 140 },
        { "obstacle_laser_linker1.png", 159, 0 }, // cap centred at x 79.5
        { "obstacle_laser_linker2.png", 159, 0 },
        { "obstacle_laser_linker3.png", 159, 0 },
        { "obstacle_laser_linker4.png", 159, 0 },
        { "obstacle_prism1.png", 94, 0 }, // laser flame at x 47
        { "item_icetank.png", 90, 0 }, // cap at x 45
        { "lower_mask.png", 256, 128 },
    };
    for (const FrameSize& s : sizes) {
        // Sizes are compared on originalSize, the untrimmed picture, because trimming clear
        // borders must not change where a frame is placed.
        const engine::SpriteFrame* frame = findFrame(s.name);
        ASSERT_NE(frame, nullptr) << s.name;
        if (s.width != 0) {
            EXPECT_EQ(frame->originalSize.width, s.width) << s.name;
        }
        if (s.height != 0) {
            EXPECT_EQ(frame->originalSize.height, s.height) << s.name;
        }
    }
}

TEST_F(AssetGeometry, TheWindowIconIsASquareBadgeWithClearCorners)
{
    const engine::DecodedImage& icon = picture("window_icon.png");
    ASSERT_FALSE(icon.empty());
    EXPECT_EQ(icon.width, icon.height);
    EXPECT_GE(icon.width, 64);
    auto alpha = [&](int x, int y) { return icon.rgba[(static_cast<std::size_t>(y) * icon.width + x) * 4 + 3]; };
    // One index serves both axes because the icon is square.
    const int last = icon.width - 1;
    for (const auto& [x, y] : { std::pair { 0, 0 }, std::pair { last, 0 }, std::pair { 0, last }, std::pair { last, last } })
        EXPECT_EQ(alpha(x, y), 0) << x << ", " << y;
    EXPECT_EQ(alpha(icon.width / 2, icon.height / 2), 255);
}

// Characters, obstacles and effects are drawn whole inside their frames: no leg, tail or flame
// is cut flat where the frame ends.
TEST_F(AssetGeometry, FramesHoldTheirWholeDrawing)
{
    for (const std::string atlas : { "fox_action", "effect_explosion" }) {
        // The plist is parsed here directly because the test walks all frames of one atlas, while
        // the frame cache is asked for one name at a time.
        const auto text = engine::DataFolder::readText(atlas + ".plist");
        ASSERT_TRUE(text.has_value()) << atlas;
        const auto sheet = engine::parseSpriteSheet(*text, atlas + ".plist");
        ASSERT_TRUE(sheet.has_value()) << atlas;
        for (const auto& [name, frame] : sheet->frames) {
            const int w = static_cast<int>(frame.originalSize.width), h = static_cast<int>(frame.originalSize.height);
            // Counts edge pixels that are at least half opaque, so a faint soft border may still
            // reach the edge. Corner pixels are counted twice, which does no harm as the expected
            // total is 0.
            int touching = 0;
            for (int x = 0; x < w; ++x)
                touching += (frameAlpha(frame, x, 0) >= 128) + (frameAlpha(frame, x, h - 1) >= 128);
            for (int y = 0; y < h; ++y)
                touching += (frameAlpha(frame, 0, y) >= 128) + (frameAlpha(frame, w - 1, y) >= 128);
            EXPECT_EQ(touching, 0) << atlas << ": " << name << " is cut at its frame's edge";
        }
    }
}

// A point is inside the top diamond when |x - 128| / 128 + |y - 64| / 64 is below 1. For (6, 64)
// that is 122 / 128, just inside. For (20, 8) it is 108 / 128 + 56 / 64, about 1.7, so the pixel
// must be clear. The extra height over 128 is the floor's thickness.
TEST_F(AssetGeometry, FloorsAreDiamondsOf256By128WithThicknessBelow)
{
    const char* stems[] = { "lower_normal", "lower_hole", "lower_ice", "lower_teleport", "lower_flame",
        "lower_switch_off", "lower_switch_on", "lower_switch_link" };
    for (const char* stem : stems) {
        for (int v = 1; v <= 4; ++v) {
            const std::string name = stem + std::to_string(v) + ".png";
            const engine::SpriteFrame* frame = findFrame(name);
            ASSERT_NE(frame, nullptr) << name;
            EXPECT_EQ(frame->originalSize.width, 256) << name;
            EXPECT_GT(frame->originalSize.height, 128) << name;
            // Solid at the diamond's middle and its side corners, empty beyond its top corners.
            EXPECT_EQ(frameAlpha(*frame, 128, 64), 255) << name;
            EXPECT_GT(frameAlpha(*frame, 6, 64), 0) << name;
            EXPECT_GT(frameAlpha(*frame, 250, 64), 0) << name;
            EXPECT_EQ(frameAlpha(*frame, 20, 8), 0) << name;
            EXPECT_EQ(frameAlpha(*frame, 236, 8), 0) << name;
        }
    }
}

TEST_F(AssetGeometry, LinkerCapSitsOnTheLinkerColumn)
{
    // The cap is placed at (79.5, 82) from the linker's bottom-left corner: the linker is solid there.
    for (int v = 1; v <= 4; ++v) {
        const engine::SpriteFrame* linker = findFrame("obstacle_laser_linker" + std::to_string(v) + ".png");
        ASSERT_NE(linker, nullptr);
        // Turns the height above the bottom edge into a row from the top: a linker 200 pixels high
        // would be read at row 118. Column 79 is the pixel that contains x 79.5.
        EXPECT_GT(frameAlpha(*linker, 79, static_cast<int>(linker->originalSize.height) - 82), 0) << v;
    }
}

// Unlike FrameSize, both numbers are exact here and 0 has no special meaning.
struct FileSize {
    const char* file;
    int width;
    int height;
};

TEST_F(AssetGeometry, SlicedPicturesHaveTheirSliceSizes)
{
    // The sizes are sums of the slices: the balloon is 48 + 29 wide and 3 x 16 high, the tutorial
    // box 35 + 2 + 35 by 33 + 2 + 33, the alert background 20 + 10 + 20 wide and the laser 21 + 10
    // + 21 wide.
    const FileSize files[] = {
        { "msg_balloon.png", 77, 48 }, // nine 16 x 16 slices and the 29 x 21 tail at x 48
        { "tutorial_balloon_box.png", 72, 68 }, // 35 x 33 corners around 2-pixel edges
        { "map_black_alertbg.png", 50, 273 }, // caps 0..20 and 30..50
        { "trap_laser.png", 52, 23 }, // caps 0..21 and 31..52, body 21..31
        { "trophy_alram_bkgnd.png", 5, 64 }, // stretched by (notice width) / 5
    };
    for (const FileSize& f : files) {
        // These are whole files outside the atlases, so they are decoded by path and have no
        // trimming or offset to account for.
        const engine::DecodedImage& image = picture(f.file);
        ASSERT_FALSE(image.empty()) << f.file;
        EXPECT_EQ(image.width, f.width) << f.file;
        EXPECT_EQ(image.height, f.height) << f.file;
    }
}

// Takes coordinates inside the picture and does not check them, so callers first make sure that
// the picture is not empty.
std::uint8_t alphaAt(const engine::DecodedImage& image, int x, int y)
{
    return image.rgba[(static_cast<std::size_t>(y) * image.width + x) * 4 + 3];
}

TEST_F(AssetGeometry, BalloonSlicesAreSolidWhereTheyAreStretched)
{
    const engine::DecodedImage& balloon = picture("msg_balloon.png");
    ASSERT_FALSE(balloon.empty());
    // With 16-pixel slices, (24, 24) falls in the middle of the centre slice, 16 to 31 both ways,
    // and (20, 2) in the top row's middle slice.
    EXPECT_EQ(alphaAt(balloon, 24, 24), 255); // centre slice
    EXPECT_EQ(alphaAt(balloon, 20, 2), 255); // top edge
    EXPECT_EQ(alphaAt(balloon, 0, 0), 0); // outside the rounded corner
    const engine::DecodedImage& box = picture("tutorial_balloon_box.png");
    ASSERT_FALSE(box.empty());
    // The stretched centre sample (27, 20, 5, 3) is one flat opaque colour.
    const std::uint8_t* first = &box.rgba[(20u * box.width + 27) * 4];
    for (int y = 20; y < 23; ++y) {
        for (int x = 27; x < 32; ++x) {
            const std::uint8_t* p = &box.rgba[(static_cast<std::size_t>(y) * box.width + x) * 4];
            EXPECT_EQ(p[3], 255) << x << "," << y;
            EXPECT_TRUE(p[0] == first[0] && p[1] == first[1] && p[2] == first[2]) << x << "," << y;
        }
    }
    const engine::DecodedImage& alert = picture("map_black_alertbg.png");
    ASSERT_FALSE(alert.empty());
    // Reads rows 30, 60 and so on to 210, at x 25 in the middle of the 20 to 30 slice.
    for (int y = 30; y < 240; y += 30) {
        EXPECT_GT(alphaAt(alert, 25, y), 0) << y; // the middle slice, stretched 50 times
    }
}

TEST_F(AssetGeometry, RedNumbersAreSixtySquareCellsFromTwoUp)
{
    const engine::DecodedImage& numbers = picture("red_number.png");
    ASSERT_FALSE(numbers.empty());
    EXPECT_EQ(numbers.height, 60);
    // The cell count is width / 60, so a remainder would leave a partial cell at the end. Eight
    // cells, for 2 to 9, need a width of at least 480.
    EXPECT_EQ(numbers.width % 60, 0);
    EXPECT_GE(numbers.width / 60, 8) << "cells for the counts 2 to 9 at least";
    for (int cell = 0; cell < numbers.width / 60; ++cell) {
        // Samples the middle of each cell: cell 3 is read at x 210.
        EXPECT_GT(alphaAt(numbers, cell * 60 + 30, 30), 0) << "cell " << cell << " is empty";
    }
}

TEST_F(AssetGeometry, LaserStripIsABeamAcrossItsWholeLength)
{
    const engine::DecodedImage& laser = picture("trap_laser.png");
    ASSERT_FALSE(laser.empty());
    // Columns 10 to 42 run from inside the left cap, across the body, into the right cap, so a gap
    // at either joint shows up. Row 11 is the middle one of 23.
    for (int x = 10; x <= 42; ++x) {
        EXPECT_GT(alphaAt(laser, x, 11), 200) << x;
    }
    EXPECT_LT(alphaAt(laser, 26, 0), alphaAt(laser, 26, 11)); // brightest along the middle
}

} // namespace
