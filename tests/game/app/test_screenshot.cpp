// A picture of stage 1-1 as the game draws it in a real window: many colours, and the board
// laid out over the middle of the stage's background.
#include "PlayerTestSupport.h"

#if defined(BRUSHTRAIL_GAME_EXE) && defined(BRUSHTRAIL_GAME_HAS_WINDOW)

#include "engine/resource/PngDecoder.h"
#include "engine/resource/SpriteFrameCache.h"

#include <cstdlib>
#include <cstring>
#include <fstream>
#include <iterator>
#include <set>

namespace {

using playertest::shellQuoted;

constexpr int kWidth = 1136;
constexpr int kHeight = 640;
// The stage's background picture is centred on the window.
constexpr const char* kBackgroundAtlas = "stage_bkgnd1.plist";
constexpr const char* kBackgroundTexture = "stage_bkgnd1.png";
constexpr const char* kBackgroundFrame = "stage_bg1.png";

// A rectangle of the screenshot, in pixels from the top-left.
struct Patch {
    int x, y, width, height;
};

engine::DecodedImage readPicture(const std::filesystem::path& file)
{
    std::ifstream in(file, std::ios::binary);
    const std::vector<std::uint8_t> bytes { std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>() };
    return engine::decodePng(bytes, file.string());
}

const std::uint8_t* pixel(const engine::DecodedImage& image, int x, int y)
{
    return &image.rgba[(static_cast<std::size_t>(y) * static_cast<std::size_t>(image.width)
                           + static_cast<std::size_t>(x))
        * 4];
}

// The part of the patch's pixels that are not the background's.
double coveredPart(
    const engine::DecodedImage& shot, const engine::DecodedImage& background, engine::Vec2 origin, Patch patch)
{
    int covered = 0;
    for (int y = patch.y; y < patch.y + patch.height; ++y) {
        for (int x = patch.x; x < patch.x + patch.width; ++x) {
            const std::uint8_t* a = pixel(shot, x, y);
            const std::uint8_t* b = pixel(background, static_cast<int>(origin.x) + x, static_cast<int>(origin.y) + y);
            int difference = 0;
            for (int c = 0; c < 3; ++c)
                difference = std::max(difference, std::abs(int(a[c]) - int(b[c])));
            covered += difference > 24 ? 1 : 0;
        }
    }
    return double(covered) / (patch.width * patch.height);
}

// Takes the picture in the display that the environment names (SDL's offscreen driver under
// with-display.sh), else under a virtual X server. The GL drivers keep allocations that the
// sanitizer build cannot tell from leaks once they are unloaded at exit, so the windowed game
// is not leak-checked here; the headless runs check the game's own memory.
playertest::RunResult takeScreenshot(const std::filesystem::path& file)
{
    std::string sanitizer;
    if (const char* options = std::getenv("ASAN_OPTIONS"))
        sanitizer = options;
    sanitizer += ":detect_leaks=0";
    std::string game = "env ASAN_OPTIONS=" + shellQuoted(sanitizer);
    game += " " + shellQuoted(BRUSHTRAIL_GAME_EXE) + " --stage 1:1 --screenshot " + shellQuoted(file.string())
        + " --frames 240";
    playertest::RunResult result = playertest::runCommand(game);
    if (result.status != 0 && std::system("command -v xvfb-run >/dev/null 2>&1") == 0)
        result = playertest::runCommand("env -u SDL_VIDEODRIVER xvfb-run -a -s '-screen 0 1280x1024x24' " + game);
    return result;
}

TEST(Screenshot, StageOneOneIsLaidOutOverTheBackground)
{
    const std::filesystem::path file = std::filesystem::path(BRUSHTRAIL_BINARY_DIR) / "test-home" / "stage1_1.png";
    std::filesystem::create_directories(file.parent_path());
    std::filesystem::remove(file);
    const playertest::RunResult run = takeScreenshot(file);
    if (run.status != 0) {
        const char* skip = std::getenv("BRUSHTRAIL_NO_DISPLAY_TESTS");
        if (skip && std::strcmp(skip, "1") == 0)
            GTEST_SKIP() << "no display (BRUSHTRAIL_NO_DISPLAY_TESTS=1)";
        FAIL() << "the game took no screenshot:\n" << run.output;
    }
    const engine::DecodedImage shot = readPicture(file);
    ASSERT_EQ(shot.width, kWidth);
    ASSERT_EQ(shot.height, kHeight);

    std::set<std::uint32_t> colours;
    for (std::size_t i = 0; i + 3 < shot.rgba.size(); i += 4)
        colours.insert(std::uint32_t(shot.rgba[i]) << 16 | std::uint32_t(shot.rgba[i + 1]) << 8 | shot.rgba[i + 2]);
    EXPECT_GT(colours.size(), 2000u) << "a nearly blank picture";

    engine::DataFolder::setRoot(BRUSHTRAIL_TEST_DATA);
    ASSERT_TRUE(engine::SpriteFrameCache::instance().addFrames(kBackgroundAtlas));
    const engine::SpriteFrame* frame = engine::SpriteFrameCache::instance().frame(kBackgroundFrame);
    ASSERT_TRUE(frame);
    const engine::DecodedImage background = engine::decodePngFile(kBackgroundTexture);
    ASSERT_FALSE(background.empty());
    const engine::Vec2 origin = frame->rect.origin
        + engine::Vec2 { (frame->rect.size.width - kWidth) / 2, (frame->rect.size.height - kHeight) / 2 };
    // Left of the board's left corner the background shows as it is: the two pictures line up.
    EXPECT_LT(coveredPart(shot, background, origin, { 0, 420, 40, 40 }), 0.1);
    // The board fills the middle of the window.
    EXPECT_GT(coveredPart(shot, background, origin, { 468, 260, 200, 120 }), 0.6);
    engine::SpriteFrameCache::instance().clear();
}

} // namespace

#endif
