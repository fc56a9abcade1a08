// A picture of stage 1-1 as the game draws it in a real window: many colours, and the board
// laid out over the middle of the stage's background; and the run's frame statistics.
#include "PlayerTestSupport.h"

#if defined(BRUSHTRAIL_GAME_EXE) && defined(BRUSHTRAIL_GAME_HAS_WINDOW)

#include "engine/resource/PngDecoder.h"
#include "engine/resource/SpriteFrameCache.h"

#include <cstdlib>
#include <cstring>
#include <fstream>
#include <iterator>
#include <set>
#include <utility>
#include <vector>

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

bool displayTestsSkipped()
{
    const char* skip = std::getenv("BRUSHTRAIL_NO_DISPLAY_TESTS");
    return skip && std::strcmp(skip, "1") == 0;
}

std::size_t colourCount(const engine::DecodedImage& shot)
{
    std::set<std::uint32_t> colours;
    for (std::size_t i = 0; i + 3 < shot.rgba.size(); i += 4)
        colours.insert(std::uint32_t(shot.rgba[i]) << 16 | std::uint32_t(shot.rgba[i + 1]) << 8 | shot.rgba[i + 2]);
    return colours.size();
}

// Takes the picture in the display that the environment names (SDL's offscreen driver under
// with-display.sh), else under a virtual X server, without the leak check.
// `arguments` pick the scene and the frames; `environment` is given to env before the game
// ("-u NAME ... NAME=VALUE ...").
playertest::RunResult takeScreenshot(
    const std::filesystem::path& file, const std::string& arguments, const std::string& environment = {})
{
    std::string game = "env " + environment + " ASAN_OPTIONS=" + shellQuoted(playertest::windowedSanitizerOptions());
    game += " " + shellQuoted(BRUSHTRAIL_GAME_EXE) + " " + arguments + " --screenshot " + shellQuoted(file.string());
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
    const playertest::RunResult run = takeScreenshot(file, "--stage 1:1 --frames 240 --stats");
    if (run.status != 0) {
        if (displayTestsSkipped())
            GTEST_SKIP() << "no display (BRUSHTRAIL_NO_DISPLAY_TESTS=1)";
        FAIL() << "the game took no screenshot:\n" << run.output;
    }
    // The frame statistics of the whole run come last; a real stage takes few draw calls.
    const std::size_t stats = run.output.rfind("stats frames=240 frame_ms=");
    ASSERT_NE(stats, std::string::npos) << run.output;
    const std::size_t calls = run.output.find("draw_calls=", stats);
    ASSERT_NE(calls, std::string::npos) << run.output;
    EXPECT_LT(std::strtod(run.output.c_str() + calls + 11, nullptr), 20.0) << run.output.substr(stats);

    const engine::DecodedImage shot = readPicture(file);
    ASSERT_EQ(shot.width, kWidth);
    ASSERT_EQ(shot.height, kHeight);
    EXPECT_GT(colourCount(shot), 2000u) << "a nearly blank picture";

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

// The share of the patch's pixels that are nearly white.
double whitePart(const engine::DecodedImage& shot, Patch patch)
{
    int white = 0;
    for (int y = patch.y; y < patch.y + patch.height; ++y)
        for (int x = patch.x; x < patch.x + patch.width; ++x) {
            const std::uint8_t* p = pixel(shot, x, y);
            white += p[0] > 220 && p[1] > 220 && p[2] > 220 ? 1 : 0;
        }
    return double(white) / (patch.width * patch.height);
}

// The share of the patch's pixels that are the black of an empty window.
double blackPart(const engine::DecodedImage& shot, Patch patch)
{
    int black = 0;
    for (int y = patch.y; y < patch.y + patch.height; ++y)
        for (int x = patch.x; x < patch.x + patch.width; ++x) {
            const std::uint8_t* p = pixel(shot, x, y);
            black += p[0] < 8 && p[1] < 8 && p[2] < 8 ? 1 : 0;
        }
    return double(black) / (patch.width * patch.height);
}

// The share of the patch's pixels that differ between two pictures.
double differingPart(const engine::DecodedImage& a, const engine::DecodedImage& b, Patch patch)
{
    int differing = 0;
    for (int y = patch.y; y < patch.y + patch.height; ++y)
        for (int x = patch.x; x < patch.x + patch.width; ++x) {
            const std::uint8_t* p = pixel(a, x, y);
            const std::uint8_t* q = pixel(b, x, y);
            differing += std::abs(int(p[0]) - int(q[0])) + std::abs(int(p[1]) - int(q[1])) > 60 ? 1 : 0;
        }
    return double(differing) / (patch.width * patch.height);
}

// A fresh folder under the test home for one test's scripts and pictures.
std::filesystem::path freshFolder(const char* name)
{
    const std::filesystem::path folder = std::filesystem::path(BRUSHTRAIL_BINARY_DIR) / "test-home" / name;
    std::filesystem::remove_all(folder);
    std::filesystem::create_directories(folder);
    return folder;
}

// One picture to take: the file it is saved as (in the test's folder) and the game's arguments.
struct Shot {
    std::string file;
    std::string arguments;
};

// Takes each picture in turn and reads it back, checking it has the window's size. Skips the test
// when there is no display; a run that takes no picture fails it. The caller returns when
// IsSkipped() or HasFatalFailure() tells it the pictures are not all there.
void takeScreenshots(
    const std::filesystem::path& folder, const std::vector<Shot>& wanted, std::vector<engine::DecodedImage>& shots)
{
    for (const Shot& want : wanted) {
        SCOPED_TRACE(want.file);
        const std::filesystem::path file = folder / want.file;
        const playertest::RunResult run = takeScreenshot(file, want.arguments);
        if (run.status != 0 && displayTestsSkipped())
            GTEST_SKIP() << "no display (BRUSHTRAIL_NO_DISPLAY_TESTS=1)";
        ASSERT_EQ(run.status, 0) << "the game took no screenshot:\n" << run.output;
        engine::DecodedImage shot = readPicture(file);
        ASSERT_EQ(shot.width, kWidth);
        ASSERT_EQ(shot.height, kHeight);
        shots.push_back(std::move(shot));
    }
}

// True when takeScreenshots() left the test without all its pictures.
bool screenshotsMissing()
{
    return ::testing::Test::IsSkipped() || ::testing::Test::HasFatalFailure();
}

// The front end on a fresh install in each language the device may ask for: the title once its
// logo and button have faded in, and the first intro page with its caption.
TEST(Screenshot, TitleAndIntroInEachLanguage)
{
    const std::pair<const char*, const char*> languages[] = { { "en", "C" }, { "kr", "ko_KR.UTF-8" },
        { "ru", "ru_RU.UTF-8" } };
    // The caption's lines, in pixels from the top-left, and the window's left edge.
    constexpr Patch kCaption { 168, 540, 800, 70 };
    constexpr Patch kLeftEdge { 0, 0, 4, kHeight };
    const std::filesystem::path folder = std::filesystem::path(BRUSHTRAIL_BINARY_DIR) / "test-home" / "front-end";
    std::vector<engine::DecodedImage> intros;
    for (const auto& [folderName, locale] : languages) {
        SCOPED_TRACE(folderName);
        const std::filesystem::path home = folder / folderName;
        std::filesystem::remove_all(home);
        std::filesystem::create_directories(home);
        const std::string environment = "-u LC_ALL -u LC_MESSAGES LANG=" + std::string(locale)
            + " XDG_DATA_HOME=" + shellQuoted((home / "data").string());
        const std::filesystem::path title = home / "title.png";
        const std::filesystem::path intro = home / "intro.png";
        const playertest::RunResult titleRun = takeScreenshot(title, "--frames 240", environment);
        if (titleRun.status != 0 && displayTestsSkipped())
            GTEST_SKIP() << "no display (BRUSHTRAIL_NO_DISPLAY_TESTS=1)";
        ASSERT_EQ(titleRun.status, 0) << "the game took no screenshot of the title:\n" << titleRun.output;
        const playertest::RunResult introRun = takeScreenshot(intro, "--scene intro --frames 120", environment);
        ASSERT_EQ(introRun.status, 0) << "the game took no screenshot of the intro:\n" << introRun.output;

        const engine::DecodedImage titleShot = readPicture(title);
        ASSERT_EQ(titleShot.width, kWidth);
        ASSERT_EQ(titleShot.height, kHeight);
        EXPECT_GT(colourCount(titleShot), 2000u) << "a nearly blank title";
        // The landscape still covers the left edge after its drift to the right.
        EXPECT_LT(blackPart(titleShot, kLeftEdge), 0.05);

        engine::DecodedImage introShot = readPicture(intro);
        ASSERT_EQ(introShot.width, kWidth);
        ASSERT_EQ(introShot.height, kHeight);
        EXPECT_GT(colourCount(introShot), 500u) << "a nearly blank intro page";
        EXPECT_GT(whitePart(introShot, kCaption), 0.02) << "no caption under the picture";
        intros.push_back(std::move(introShot));
    }
    // Each language writes its own caption.
    ASSERT_EQ(intros.size(), 3u);
    EXPECT_GT(differingPart(intros[0], intros[1], kCaption), 0.02);
    EXPECT_GT(differingPart(intros[0], intros[2], kCaption), 0.02);
    EXPECT_GT(differingPart(intros[1], intros[2], kCaption), 0.02);
}

// The chapter map with the skip question open, in English, Korean and Russian: the main
// chapter's colour around a dark window whose question each language writes in its own letters.
TEST(Screenshot, MapWithTheSkipQuestionInEachLanguage)
{
    // The question's lines and a corner of the dark window, in pixels from the top-left.
    constexpr Patch kQuestion { 330, 200, 476, 140 };
    constexpr Patch kWindow { 310, 400, 60, 40 };
    const std::filesystem::path folder = freshFolder("map");
    const std::filesystem::path script = folder / "skip.txt";
    std::ofstream(script) << "press skip\nidle\n";
    std::vector<Shot> wanted;
    for (const int language : { 1, 2, 3 }) {
        const std::filesystem::path progress = folder / ("progress" + std::to_string(language) + ".txt");
        std::ofstream(progress) << "current_language = " << language << "\nclear_level = 3\n";
        wanted.push_back({ "map" + std::to_string(language) + ".png",
            "--scene map --frames 10 --progress " + shellQuoted(progress.string()) + " --play "
                + shellQuoted(script.string()) });
    }
    std::vector<engine::DecodedImage> shots;
    takeScreenshots(folder, wanted, shots);
    if (screenshotsMissing())
        return;
    for (std::size_t i = 0; i < shots.size(); ++i) {
        SCOPED_TRACE(wanted[i].file);
        const engine::DecodedImage& shot = shots[i];
        const std::uint8_t* beside = pixel(shot, 600, 600);
        EXPECT_NEAR(beside[0], 210, 8);
        EXPECT_NEAR(beside[1], 152, 8);
        EXPECT_NEAR(beside[2], 40, 8);
        EXPECT_LT(whitePart(shot, kWindow), 0.01) << "the window's dark inside";
        EXPECT_GT(whitePart(shot, kQuestion), 0.02) << "no question in the window";
    }
    EXPECT_GT(differingPart(shots[0], shots[1], kQuestion), 0.02);
    EXPECT_GT(differingPart(shots[0], shots[2], kQuestion), 0.02);
    EXPECT_GT(differingPart(shots[1], shots[2], kQuestion), 0.02);
}

// Stage 1-1 with the options view open: the panel over the window's middle, the rest of the
// stage dimmed.
TEST(Screenshot, OptionsViewOverTheDimmedStage)
{
    // The panel's middle and a corner of the board's background, in pixels from the top-left.
    constexpr Patch kPanel { 368, 170, 400, 300 };
    constexpr Patch kCorner { 0, 420, 40, 40 };
    const std::filesystem::path folder = freshFolder("options");
    const std::filesystem::path open = folder / "open.txt";
    const std::filesystem::path plain = folder / "plain.txt";
    std::ofstream(open) << "idle\npress option\nidle\n";
    std::ofstream(plain) << "idle\n";
    std::vector<engine::DecodedImage> shots;
    takeScreenshots(folder,
        { { "plain.png", "--stage 1:1 --frames 10 --play " + shellQuoted(plain.string()) },
            { "open.png", "--stage 1:1 --frames 10 --play " + shellQuoted(open.string()) } },
        shots);
    if (screenshotsMissing())
        return;
    EXPECT_GT(differingPart(shots[0], shots[1], kPanel), 0.5) << "no panel over the board";
    // The dimming darkens what the panel leaves uncovered.
    const auto brightness = [](const engine::DecodedImage& shot, Patch patch) {
        long sum = 0;
        for (int y = patch.y; y < patch.y + patch.height; ++y)
            for (int x = patch.x; x < patch.x + patch.width; ++x)
                sum += pixel(shot, x, y)[0] + pixel(shot, x, y)[1] + pixel(shot, x, y)[2];
        return double(sum) / (patch.width * patch.height);
    };
    EXPECT_LT(brightness(shots[1], kCorner), brightness(shots[0], kCorner) * 0.8);
}

// A stage's advice: the presenter fox on the left and the balloon with its picture and text, over
// the veil that darkens the stage.
TEST(Screenshot, AdviceBalloonWithThePresenter)
{
    // The balloon's first page and the presenter, in pixels from the top-left.
    constexpr Patch kBalloon { 200, 260, 500, 200 };
    constexpr Patch kPresenter { 10, 450, 120, 150 };
    const std::filesystem::path folder = freshFolder("advice");
    const std::filesystem::path script = folder / "idle.txt";
    std::ofstream(script) << "idle\n";
    std::vector<Shot> wanted;
    for (const char* stage : { "player_walk.json", "advice_mattress.json" })
        wanted.push_back({ std::string(stage) + ".png",
            "--stage-file " + shellQuoted(playertest::fixture(stage)) + " --frames 10 --play "
                + shellQuoted(script.string()) });
    std::vector<engine::DecodedImage> shots;
    takeScreenshots(folder, wanted, shots);
    if (screenshotsMissing())
        return;
    EXPECT_GT(whitePart(shots[1], kBalloon), 0.3) << "no white balloon";
    EXPECT_GT(differingPart(shots[0], shots[1], kPresenter), 0.3) << "no presenter fox";
}

// The tutorial's first balloon with the presenter over the veil, and the stage without them once
// it is closed.
TEST(Screenshot, TutorialBalloonWithThePresenter)
{
    // Inside the first balloon, below its text, and the presenter, in pixels from the top-left.
    constexpr Patch kBalloon { 150, 470, 700, 60 };
    constexpr Patch kPresenter { 10, 450, 120, 150 };
    const std::filesystem::path folder = freshFolder("tutorial");
    const std::filesystem::path open = folder / "open.txt";
    const std::filesystem::path closed = folder / "closed.txt";
    std::ofstream(open) << "idle\n";
    std::ofstream(closed) << "idle\npress next\nidle\npress next\nidle\npress close\nidle\n";
    std::vector<engine::DecodedImage> shots;
    takeScreenshots(folder,
        { { "open.png", "--scene tutorial --frames 10 --play " + shellQuoted(open.string()) },
            { "closed.png", "--scene tutorial --frames 10 --play " + shellQuoted(closed.string()) } },
        shots);
    if (screenshotsMissing())
        return;
    EXPECT_GT(whitePart(shots[0], kBalloon), 0.5) << "no white balloon";
    EXPECT_LT(whitePart(shots[1], kBalloon), 0.2) << "the balloon stayed after its close";
    EXPECT_GT(differingPart(shots[0], shots[1], kPresenter), 0.3) << "no presenter fox";
}

} // namespace

#endif
